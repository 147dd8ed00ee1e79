#include "untCorpEMTexto.h"

#include <cmath>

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

QString SoNumeros(const QString& texto) { return SoDigitos(texto); }

QString FormataData(const QString& data) { return data.mid(0, 2) + data.mid(3, 2) + data.mid(6, 4); }

QString DataArquivo(const QDate& data) {
  if (!data.isValid()) return QString(8, QLatin1Char(' '));
  return FormataData(data.toString(QStringLiteral("dd/MM/yyyy")));
}

QString NumeroInteiro(double valor) {
  // nearbyint follows the default rounding mode, ties to even.
  return SoNumeros(QString::number(std::nearbyint(valor), 'f', 0));
}

QString NumeroDigitos(double valor) { return SoNumeros(FloatToStrPonto(valor)); }

QString NumeroDuasCasas(double valor) {
  const double arredondado = std::round(valor * 100.0) / 100.0;
  QString texto = FloatToStrPonto(arredondado == 0.0 ? 0.0 : arredondado);
  texto.replace(QLatin1Char('.'), Estacao().SeparadorDecimal);
  return texto;
}
