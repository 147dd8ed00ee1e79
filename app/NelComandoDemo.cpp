#include <cstdio>

#include "NelComandos.h"
#include "NelDemo.h"

int ComandoDemo(const QStringList& args) {
  TOpcoesDemo opcoes;
  QString pasta;
  for (qsizetype i = 0; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--pedidos") && i + 1 < args.size()) {
      bool ok = false;
      opcoes.Pedidos = args[++i].toInt(&ok);
      if (!ok || opcoes.Pedidos < 0) return ErroDeUso(QStringLiteral("--pedidos espera um número."));
    } else if (args[i] == QLatin1String("--servidor") && i + 1 < args.size()) {
      opcoes.Servidor = args[++i];
    } else if (pasta.isEmpty() && !args[i].startsWith(QLatin1String("--"))) {
      pasta = args[i];
    } else {
      return ErroDeUso(QStringLiteral(
          "uso: nel-edi demo PASTA [--pedidos N | --servidor postgresql://usuario[:senha]@servidor[:porta]/base]"));
    }
  }
  if (pasta.isEmpty())
    return ErroDeUso(QStringLiteral(
        "uso: nel-edi demo PASTA [--pedidos N | --servidor postgresql://usuario[:senha]@servidor[:porta]/base]"));
  std::printf("%s\n", CriaBaseDemo(pasta, opcoes).toLocal8Bit().constData());
  return 0;
}
