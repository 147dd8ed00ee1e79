#include "untCorpEMTexto.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "NelEstacao.h"
#include "untDocumentos.h"
#include "untFuncoes.h"

QString PreencheDireita(const QString& texto, const QString& preenche, int tamanho) {
  if (texto.size() > tamanho) return texto.left(tamanho);
  return texto + preenche.repeated(tamanho - texto.size());
}

QString PreencheEsquerda(const QString& texto, const QString& preenche, int tamanho) {
  if (texto.size() > tamanho) return texto.right(tamanho);
  return preenche.repeated(tamanho - texto.size()) + texto;
}

namespace {
// Below this a whole double is exact, and its hundredths print with every
// digit in plain (not exponent) form.
constexpr double kLimiteExato = 1e15;

// The decimal digits of n written at p; how many.
int EscreveDigitos(unsigned long long n, char16_t* p) {
  char16_t texto[20];
  int i = 20;
  do texto[--i] = static_cast<char16_t>(u'0' + n % 10);
  while (n /= 10);
  std::copy(texto + i, texto + 20, p);
  return 20 - i;
}

QString Digitos(unsigned long long n) {
  char16_t texto[20];
  return QString(reinterpret_cast<const QChar*>(texto), EscreveDigitos(n, texto));
}
}  // namespace

QString SoNumeros(const QString& texto) { return SoDigitos(texto); }

QString FormataData(const QString& data) { return data.mid(0, 2) + data.mid(3, 2) + data.mid(6, 4); }

QString DataArquivo(const QDate& data) {
  if (!data.isValid()) return QString(8, QLatin1Char(' '));
  int ano, mes, dia;
  data.getDate(&ano, &mes, &dia);
  if (ano < 1000 || ano > 9999) return FormataData(data.toString(QStringLiteral("dd/MM/yyyy")));
  const char texto[8] = {char('0' + dia / 10),      char('0' + dia % 10),   char('0' + mes / 10),
                         char('0' + mes % 10),      char('0' + ano / 1000), char('0' + ano / 100 % 10),
                         char('0' + ano / 10 % 10), char('0' + ano % 10)};
  return QString::fromLatin1(texto, 8);
}

QString NumeroInteiro(double valor) {
  // nearbyint follows the default rounding mode, ties to even.
  const double inteiro = std::nearbyint(valor);
  if (std::fabs(inteiro) < kLimiteExato) return Digitos(static_cast<unsigned long long>(std::fabs(inteiro)));
  return SoNumeros(QString::number(inteiro, 'f', 0));
}

QString NumeroDigitos(double valor) { return SoNumeros(FloatToStrPonto(valor)); }

QString NumeroDuasCasas(double valor) {
  const double centesimos = std::round(valor * 100.0);
  if (std::fabs(centesimos) < kLimiteExato) {
    // The digits of the hundredths, the separator before the last two and
    // the zeros at the end dropped: the shortest form, without printing a
    // double, in one string.
    const auto n = static_cast<unsigned long long>(std::fabs(centesimos));
    char16_t texto[24];
    int i = 0;
    if (centesimos < 0) texto[i++] = u'-';
    i += EscreveDigitos(n / 100, texto + i);
    const int fracao = static_cast<int>(n % 100);
    if (fracao != 0) {
      texto[i++] = Estacao().SeparadorDecimal.unicode();
      texto[i++] = static_cast<char16_t>(u'0' + fracao / 10);
      if (fracao % 10 != 0) texto[i++] = static_cast<char16_t>(u'0' + fracao % 10);
    }
    return QString(reinterpret_cast<const QChar*>(texto), i);
  }
  QString texto = FloatToStrPonto(centesimos / 100.0);
  texto.replace(QLatin1Char('.'), Estacao().SeparadorDecimal);
  return texto;
}
