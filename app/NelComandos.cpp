#include "NelComandos.h"

#include <QFile>
#include <QTextStream>
#include <cstdio>

#include "NelSegredo.h"

int ErroDeUso(const QString& mensagem) {
  std::fprintf(stderr, "%s\n", mensagem.toLocal8Bit().constData());
  return 2;
}

int ComandoProtege(const QStringList& args) {
  if (!args.isEmpty()) return ErroDeUso(QStringLiteral("uso: nel-edi protege < segredo"));
  QFile entrada;
  if (!entrada.open(stdin, QIODevice::ReadOnly)) return 1;
  QString segredo = QString::fromUtf8(entrada.readAll());
  // One trailing line break is the terminal's, not the secret's.
  if (segredo.endsWith(QLatin1Char('\n'))) segredo.chop(1);
  if (segredo.endsWith(QLatin1Char('\r'))) segredo.chop(1);
  std::printf("%s\n", ProtegeSegredo(segredo).toLatin1().constData());
  return 0;
}
