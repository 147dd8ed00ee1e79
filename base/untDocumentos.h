#pragma once
// Brazilian document numbers as partners receive them and as the system
// checks them. Since July 2026 a CNPJ may carry letters A-Z in its first 12
// characters (the two check digits stay digits), so a CNPJ is never reduced
// to its digits: only the punctuation goes. A CPF and a CEP stay digits only.
#include <QString>

// The digits "0" to "9" of the text, in their order (CPF, CEP, counts).
QString SoDigitos(const QString& texto);
// A CNPJ without its punctuation: the digits and the letters A-Z (upper-cased)
// in their order; ".", "/", "-", blanks and anything else dropped.
QString ReduzCNPJ(const QString& texto);

// Check digits of a CNPJ, numeric or alphanumeric, given with or without
// punctuation: 14 characters, the first 12 digits or letters, the last two
// digits; each character counts as its code minus 48, weights and modulus 11
// as for the numeric form. All-equal characters are refused.
bool ValidaCNPJ(const QString& texto);
// Check digits of a CPF (11 digits, with or without punctuation); all-equal refused.
bool ValidaCPF(const QString& texto);
// A CNPJ or a CPF, told apart by the length of the reduced text.
bool ValidaDocumento(const QString& texto);
