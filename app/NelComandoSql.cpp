// nel-edi sql -e "STATEMENT": runs one statement through the start-up
// connection exactly as the window would, and prints a result set as the
// text export writes it.
#include <cstdio>

#include "NelComandos.h"
#include "NelDialogos.h"
#include "NelIniFile.h"
#include "NelQuery.h"
#include "NelSaidaExportacao.h"
#include "untDMEDI.h"

namespace {
const char* kUsoSql =
    "uso: nel-edi sql -e \"INSTRUCAO\" [--formato txt|html|xml|doc|xlsx|pdf|pdf-paisagem --saida ARQUIVO] | nel-edi "
    "sql --traduzir "
    "--driver FB|Ora|PG";

}  // namespace

int ComandoSql(const QStringList& argumentos) {
  if (argumentos.value(0) == QLatin1String("--traduzir")) return ComandoTraduzir(argumentos);
  QStringList args = argumentos;
  TSaidaComando saida;
  try {
    saida = RetiraOpcoesSaida(args);
  } catch (const ENelErro& e) {
    return ErroDeUso(e.Mensagem());
  }
  if (args.size() != 2 || args[0] != QLatin1String("-e") || args[1].trimmed().isEmpty())
    return ErroDeUso(QString::fromUtf8(kUsoSql));

  TDMEDI dados;
  // The message boxes of the connection go to standard error.
  if (!dados.ConectaBase(CaminhoEDIIni())) return 1;
  TNelQuery consulta;
  consulta.SetDatabase(dados.NelDatabase);
  consulta.SQL().Clear();
  consulta.SQL().Add(args[1]);
  try {
    consulta.Open();
    int resultado = 0;
    if (consulta.Active()) {
      resultado = EntregaRecordSet(consulta, saida);
    } else {
      // A change: committed as the program commits after every change.
      dados.NelDatabase->CommitRetaining();
      if (consulta.RowsAffected() >= 0)
        std::fprintf(stderr, "%lld linha(s) afetada(s).\n", static_cast<long long>(consulta.RowsAffected()));
    }
    consulta.Close();
    dados.NelDatabase->Commit();
    return resultado;
  } catch (const ENelErro& e) {
    std::fprintf(stderr, "%s\n", e.Mensagem().toLocal8Bit().constData());
    return 1;
  }
}
