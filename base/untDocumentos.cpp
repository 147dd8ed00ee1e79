/*
 * Reduces a document number to the characters that count, then compares its last two digits with
 * ones computed by a weighted sum modulo 11. The checks work on the reduced text, so punctuation
 * in the input changes nothing. The first check digit is itself part of the sum that gives the
 * second.
 */
#include "untDocumentos.h"

namespace {
bool Digito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool LetraMaiuscula(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); }

bool TodosIguais(const QString& texto) {
  for (QChar c : texto)
    if (c != texto.front()) return false;
  return true;
}

// The check digit of the first n characters, weights running from peso
// down to 2 and starting again at 9 (the CNPJ's 5..2, 9..2; the CPF's 10..2).
int DigitoVerificador(const QString& texto, int n, int pesoInicial, int pesoMaximo) {
  // For 11222333000181 the first 12 characters sum to 102 with weights 5..2 and 9..2; 102 % 11 is
  // 3, so the digit is 8. A letter enters the same way, "A" counting as 17.
  int soma = 0;
  int peso = pesoInicial;
  for (int i = 0; i < n; ++i) {
    soma += (texto[i].unicode() - '0') * peso;
    peso = peso == 2 ? pesoMaximo : peso - 1;
  }
  const int resto = soma % 11;
  return resto < 2 ? 0 : 11 - resto;
}
}  // namespace

QString SoDigitos(const QString& texto) {
  QString saida;
  saida.reserve(texto.size());
  for (QChar c : texto)
    if (Digito(c)) saida += c;
  return saida;
}

QString ReduzCNPJ(const QString& texto) {
  QString saida;
  saida.reserve(texto.size());
  for (QChar c : texto) {
    const char16_t u = c.unicode();
    const QChar maiuscula = u >= u'a' && u <= u'z' ? QChar(u - (u'a' - u'A')) : c;  // ASCII letters only
    if (Digito(maiuscula) || LetraMaiuscula(maiuscula)) saida += maiuscula;
  }
  return saida;
}

bool ValidaCNPJ(const QString& texto) {
  const QString cnpj = ReduzCNPJ(texto);
  // The length is tested first because the indexing that follows needs all 14 characters.
  if (cnpj.size() != 14 || !Digito(cnpj[12]) || !Digito(cnpj[13]) || TodosIguais(cnpj)) return false;
  return DigitoVerificador(cnpj, 12, 5, 9) == cnpj[12].unicode() - '0' &&
         DigitoVerificador(cnpj, 13, 6, 9) == cnpj[13].unicode() - '0';
}

bool ValidaCPF(const QString& texto) {
  const QString cpf = SoDigitos(texto);
  if (cpf.size() != 11 || TodosIguais(cpf)) return false;
  return DigitoVerificador(cpf, 9, 10, 10) == cpf[9].unicode() - '0' &&
         DigitoVerificador(cpf, 10, 11, 11) == cpf[10].unicode() - '0';
}

bool ValidaDocumento(const QString& texto) {
  // Any other length goes to ValidaCPF, which refuses whatever does not hold 11 digits.
  return ReduzCNPJ(texto).size() == 14 ? ValidaCNPJ(texto) : ValidaCPF(texto);
}
