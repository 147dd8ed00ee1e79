#include "NelSaidaTexto.h"

#include <cstdio>

#include "NelRecordSet.h"

namespace {
void Escreve(const QString& linha) {
  const QByteArray bytes = linha.toLocal8Bit();
  std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
  std::fputc('\n', stdout);
}
}  // namespace

void ImprimeRecordSet(TNelRecordSet& dados) {
  QString cabecalho;
  for (int i = 0; i < dados.FieldCount(); ++i) cabecalho += dados.Fields()[i].FieldName() + QLatin1Char(';');
  Escreve(cabecalho);
  for (dados.First(); !dados.Eof(); dados.Next()) {
    QString linha;
    for (int i = 0; i < dados.FieldCount(); ++i) linha += dados.Fields()[i].DisplayText() + QLatin1Char(';');
    Escreve(linha);
  }
}
