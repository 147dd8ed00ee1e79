// nel-edi sql --traduzir --driver FB|Ora|PG: shows what a statement of the
// application's dialect becomes on a server, without connecting to one (so
// the alias expansion, which asks the data dictionary, is skipped).
#include <QFile>
#include <cstdio>

#include "NelComandos.h"
#include "NelExcecao.h"
#include "NelTraducao.h"
#include "NelTraducaoTexto.h"

namespace {
const char* kUsoTraduzir = "uso: nel-edi sql --traduzir --driver FB|Ora|PG < instrucao.sql";
}

int ComandoTraduzir(const QStringList& args) {
  QString driver;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == QLatin1String("--traduzir")) continue;
    if (a == QLatin1String("--driver") && i + 1 < args.size()) {
      driver = args[++i];
    } else if (a.startsWith(QLatin1String("--driver="))) {
      driver = a.mid(9);
    } else {
      return ErroDeUso(QString::fromLatin1(kUsoTraduzir));
    }
  }
  if (driver != QLatin1String("FB") && driver != QLatin1String("Ora") && driver != QLatin1String("PG"))
    return ErroDeUso(QString::fromLatin1(kUsoTraduzir));

  QFile entrada;
  if (!entrada.open(stdin, QIODevice::ReadOnly)) return 1;
  // The statement as the query's SQL lines hold it: CR LF between lines and after the last.
  const QString sql = NelTexto::TextoComoLinhas(QString::fromUtf8(entrada.readAll()));
  QString traduzido;
  try {
    traduzido = TraduzDialeto(sql, driver);
  } catch (const ENelErro& e) {
    std::fprintf(stderr, "%s\n", e.Mensagem().toLocal8Bit().constData());
    return 1;
  }
  const QByteArray saida = traduzido.toUtf8();
  std::fwrite(saida.constData(), 1, saida.size(), stdout);
  std::fflush(stdout);
  return 0;
}
