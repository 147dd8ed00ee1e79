#pragma once
// The pieces the operator's fixed-width records are built from: padded
// fields, digits, dates and the number forms of the layouts.
#include <QDate>
#include <QString>

// A left-aligned field: the first `tamanho` characters, or the text followed by copies of the fill.
QString PreencheDireita(const QString& texto, const QString& preenche, int tamanho);
// A right-aligned field: the last `tamanho` characters, or copies of the fill followed by the text.
QString PreencheEsquerda(const QString& texto, const QString& preenche, int tamanho);
// The characters "0" to "9" of the text.
QString SoNumeros(const QString& texto);
// "DD/MM/YYYY" without its separators: characters 1-2, 4-5 and 7-10.
QString FormataData(const QString& data);

// The layouts' conversions.
// DDMMYYYY; an empty date is eight blanks, so the record keeps its length.
QString DataArquivo(const QDate& data);
// Rounded to the nearest whole number (halves to the even neighbour), digits only.
QString NumeroInteiro(double valor);
// The shortest decimal form (up to 15 significant digits), digits only: 12.5 gives 125.
QString NumeroDigitos(double valor);
// Rounded to two decimals, shortest form with the workstation's decimal
// separator: 12.5 gives "12,5", 10 gives "10", 0.999 gives "1".
QString NumeroDuasCasas(double valor);
