#include "NelLinhaComando.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>
#include <QTextStream>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>

#include "NelAplicacao.h"
#include "NelComandos.h"
#include "NelDriversNativos.h"
#include "NelExcecao.h"
#include "NelFuncoesDB.h"
#include "NelNumerosC.h"
#include "NelPastas.h"
#include "NelSaidaExportacao.h"
#include "NelSinaisTermino.h"
#include "untFuncoes.h"

namespace {
const char* kUso =
    "uso: nel-edi [--home PASTA] [COMANDO]\n"
    "  --version                           imprime a versão\n"
    "  (sem comando)                       abre a janela\n"
    "  demo PASTA [--pedidos N]            cria o ERP de demonstração e o EDI.ini em PASTA\n"
    "  demo PASTA --servidor postgresql://usuario:senha@servidor:porta/base\n"
    "                                      o mesmo numa base PostgreSQL vazia\n"
    "  protege                             lê um segredo da entrada e imprime a forma protegida\n"
    "  sql --traduzir --driver FB|Ora|PG   traduz a instrução lida da entrada\n"
    "  sql -e \"INSTRUCAO\"                  executa a instrução na base do EDI.ini\n"
    "  pier8 consultar|transmitir [...]    consulta e transmissão Pier8 sem janela\n"
    "  armazem consultar|gerar|enviar|sincronizar|inspecionar [...] o armazém sem janela\n"
    "  armazem estado                      a última troca boa de cada parceiro (sai 1 se uma está atrasada)\n"
    "  servico [--uma-vez]                 as trocas com os parceiros na agenda de [Agenda] do EDI.ini\n"
    "  estado                              a saúde do serviço (sai 1 se atrasado, com erros ou nunca executado)\n"
    "  (sql -e e pier8 consultar aceitam --formato txt|html|xml|doc|xlsx|pdf|pdf-paisagem --saida ARQUIVO:\n"
    "   a lista num arquivo)\n";

// Takes "--home DIR" out of the arguments wherever it stands.
QStringList TiraHome(QStringList args) {
  for (qsizetype i = 0; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--home") && i + 1 < args.size()) {
      DefinePastaHome(args[i + 1]);
      args.remove(i, 2);
      --i;
    } else if (args[i].startsWith(QLatin1String("--home="))) {
      DefinePastaHome(args[i].mid(7));
      args.remove(i);
      --i;
    }
  }
  return args;
}
}  // namespace

int ExecutaLinhaComando(int argc, char** argv) {
  RegistraDriversNativos();
  QStringList brutos;
  for (int i = 1; i < argc; ++i) brutos << QString::fromLocal8Bit(argv[i]);
  const QStringList args = TiraHome(brutos);
  const QString comando = args.value(0);
  const QStringList resto = args.mid(1);

  const std::map<QString, std::function<int(const QStringList&)>> comandos = {
      {QStringLiteral("demo"), ComandoDemo},       {QStringLiteral("protege"), ComandoProtege},
      {QStringLiteral("sql"), ComandoSql},         {QStringLiteral("pier8"), ComandoPier8},
      {QStringLiteral("armazem"), ComandoArmazem}, {QStringLiteral("servico"), ComandoServico},
      {QStringLiteral("estado"), ComandoEstado},
  };

  // An SQL log line that cannot be written is an error of the application's own log.
  DefineAvisoFalhaLogSQL(
      [](const QString& mensagem) { RegistraLog(mensagem, QStringLiteral("Log SQL"), QStringLiteral("E")); });
  if (comando.isEmpty()) {
    TNelAplicacao app(argc, argv);
    try {
      return AbreJanela();
    } catch (...) {
      MostraErroGeral();
      return 1;
    }
  }
  if (comando == QLatin1String("--version")) {
    std::puts("nel-edi " NELEDI_VERSAO);
    return 0;
  }
  if (comando == QLatin1String("--help") || comando == QLatin1String("-h")) {
    std::fputs(kUso, stdout);
    return 0;
  }
  const auto it = comandos.find(comando);
  if (it == comandos.end()) {
    std::fputs(kUso, stderr);
    return 2;
  }
  // SIGTERM and SIGINT end a command with exit status 1, as kill -9 ends it;
  // the service asks its running step to stop instead (ComandoServico).
  SaiNoSinalTermino();
  // The PDF report draws text: it needs the GUI application object, on the
  // offscreen platform when there is no display.
  std::unique_ptr<QCoreApplication> app;
  if (PedePDF(resto)) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
      qputenv("QT_QPA_PLATFORM", "offscreen");
    app = std::make_unique<TComNumerosC<QGuiApplication>>(argc, argv);
  } else {
    app = std::make_unique<TComNumerosC<QCoreApplication>>(argc, argv);
  }
  // Without a window, the SQL log names the command where the window's name would stand.
  DefineJanelaAtiva([comando] { return QStringLiteral("nel-edi ") + comando; });
  try {
    return it->second(resto);
  } catch (const ENelErro& e) {
    std::fprintf(stderr, "%s\n", e.Mensagem().toLocal8Bit().constData());
    return 1;
  } catch (const ENelConexaoPerdida& e) {
    // The run ended where the connection went: its one line and message.
    RegistraConexaoPerdida(e.Mensagem());
    std::fprintf(stderr, "%s\n", e.Mensagem().toLocal8Bit().constData());
    return 1;
  }
}
