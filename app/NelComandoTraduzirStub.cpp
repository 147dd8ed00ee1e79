#include <cstdio>

#include "NelComandos.h"

// Replaced when the translation lands.
int ComandoTraduzir(const QStringList&) {
  std::fprintf(stderr, "%s\n", QStringLiteral("sql --traduzir: ainda não disponível.").toLocal8Bit().constData());
  return 2;
}
