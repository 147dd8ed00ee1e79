// The demo ERP made on PostgreSQL from the same schema and seed as the
// Firebird demo, and the Pier8 flow run on it end to end through the command
// line (--home with Banco=POSTGRESQL): the same lists as on Firebird for every
// choice of "Consultar", "Transmitir" to the simulator, STATUS_EDI committed.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include "LeituraExportacao.h"
#include "NelDemo.h"
#include "NelExcecao.h"
#include "NelLeituraDeFora.h"
#include "NelPostgresTeste.h"
#include "NelTestSupport.h"
#include "Pier8Servidores.h"
#include "SimuladorArmazem.h"

namespace {

struct TSaida {
  int status;
  QString saida, erro;
};

TSaida NelEdi(const QString& home, const QStringList& args) {
  QProcess p;
  p.start(NEL_EDI_EXE, QStringList{"--home", home} + args);
  p.closeWriteChannel();
  p.waitForFinished(120000);
  return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()),
          QString::fromLocal8Bit(p.readAllStandardError())};
}

class ErpPostgres : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int n = 0;
    gBase = "erp_demo_" + QString::number(++n);
    PostgresCompartilhado().CriaBase(gBase);
  }
  void SetUp() override {
    ASSERT_TRUE(simulador.Pronto());
    TOpcoesDemo opcoes;
    opcoes.Servidor = QString("postgresql://nel:%1@127.0.0.1:%2/%3")
                          .arg(PostgresCompartilhado().Senha())
                          .arg(PostgresCompartilhado().Porta())
                          .arg(gBase);
    descricao = CriaBaseDemo(pg.Caminho(), opcoes);
    CriaBaseDemo(fb.Caminho());
    for (TPastaTeste* home : {&pg, &fb}) {
      QString ini = QString::fromUtf8(home->LeArquivo("EDI.ini"));
      ini.replace(QRegularExpression("URL=[^\r\n]*"), "URL=" + simulador.URL);
      ini.replace(QRegularExpression("CertificadoCA=[^\r\n]*"), "CertificadoCA=" + simulador.CertificadoCA);
      home->EscreveArquivo("EDI.ini", ini.toUtf8());
    }
  }
  void TearDown() override {
    // The next test makes the demo again in a database of its own.
    SetUpTestSuite();
  }
  QString StatusNoErp() {
    return LeDeForaPorProcesso(NEL_EDI_EXE, pg.Caminho(),
                               "SELECT NUMERO, STATUS_EDI FROM PEDIDO_001 WHERE STATUS_EDI IS NOT NULL "
                               "ORDER BY NUMERO");
  }

  static QString gBase;
  TSimuladorPier8 simulador;
  TPastaTeste pg, fb;
  QString descricao;
};
QString ErpPostgres::gBase;

TEST_F(ErpPostgres, DemoIsMadeWithItsSettingsAndRefusedASecondTime) {
  EXPECT_TRUE(descricao.contains("(empresas _001, _002; 22 pedidos)")) << descricao.toStdString();
  const QString ini = QString::fromUtf8(pg.LeArquivo("EDI.ini"));
  EXPECT_TRUE(ini.contains("Banco=POSTGRESQL\r\nServidor=127.0.0.1\r\nPorta=")) << ini.toStdString();
  EXPECT_TRUE(ini.contains("senha=NELSEC1:"));
  EXPECT_FALSE(ini.contains(PostgresCompartilhado().Senha()));
  TOpcoesDemo opcoes;
  opcoes.Servidor = QString("postgresql://nel:%1@127.0.0.1:%2/%3")
                        .arg(PostgresCompartilhado().Senha())
                        .arg(PostgresCompartilhado().Porta())
                        .arg(gBase);
  try {
    CriaBaseDemo(pg.Caminho(), opcoes);
    FAIL();
  } catch (const ENelErro& e) {
    EXPECT_TRUE(e.Mensagem().endsWith("a base já tem as tabelas do ERP. Use uma base vazia."))
        << e.Mensagem().toStdString();
    EXPECT_FALSE(e.Mensagem().contains(PostgresCompartilhado().Senha()));
  }
}

// The window's start-up adds STATUS_EDI reading PostgreSQL's catalogue; then
// every radio choice lists what the Firebird demo lists.
TEST_F(ErpPostgres, ConsultarListsTheSameAsOnFirebirdForEveryChoice) {
  for (const char* pedidos : {"todos", "pendentes", "faturados"}) {
    for (const char* envio : {"todos", "enviados", "nao-enviados"}) {
      const QStringList args{"pier8", "consultar", "--pedidos",  pedidos, "--envio",
                             envio,   "--de",      "01/11/2026", "--ate", "30/11/2026"};
      const TSaida p = NelEdi(pg.Caminho(), args);
      const TSaida f = NelEdi(fb.Caminho(), args);
      ASSERT_EQ(p.status, 0) << p.erro.toStdString();
      ASSERT_EQ(f.status, 0) << f.erro.toStdString();
      EXPECT_EQ(p.saida, f.saida) << pedidos << " " << envio;
      if (QString(envio) != "enviados") EXPECT_GT(p.saida.count('\n'), 1) << pedidos << " " << envio;
    }
  }
}

// The warehouse pages' gathering statements on PostgreSQL: each page (and its
// detail sets) lists what it lists on Firebird, pending items included.
TEST_F(ErpPostgres, WarehousePagesListTheSameAsOnFirebird) {
  const QList<QStringList> paginas = {{"mercadorias"}, {"notas-compra"},       {"notas-compra", "--itens"},
                                      {"pedidos"},     {"pedidos", "--itens"}, {"pedidos", "--notas"}};
  for (const QStringList& pagina : paginas) {
    const QStringList args = QStringList{"armazem", "consultar"} + pagina;
    const TSaida p = NelEdi(pg.Caminho(), args);
    const TSaida f = NelEdi(fb.Caminho(), args);
    ASSERT_EQ(p.status, 0) << p.erro.toStdString();
    ASSERT_EQ(f.status, 0) << f.erro.toStdString();
    // Items come in no stated order within their order or invoice: compare the rows as sets.
    QStringList linhasPg = p.saida.split('\n'), linhasFb = f.saida.split('\n');
    linhasPg.sort();
    linhasFb.sort();
    EXPECT_EQ(linhasPg.join('\n').toStdString(), linhasFb.join('\n').toStdString()) << pagina.join(' ').toStdString();
    EXPECT_GT(p.saida.count('\n'), 1) << pagina.join(' ').toStdString();
  }
}

// The same statement names its columns alike on both servers (PostgreSQL
// folds unquoted names to lower case, Firebird to upper case): in "sql -e"
// and in the text export's header; a quoted alias keeps its case, also when a
// literal or a comment holds a quoted-looking text.
TEST_F(ErpPostgres, ColumnNamesAreTheSameAsOnFirebird) {
  const QString sql =
      "SELECT NUMERO, status, COUNT(*) AS \"Qtde\", MAX(CodCli) AS \"Cliente \"\"X\"\"\", "
      "'\"numero\"' AS Texto /* \"Numero\" */ FROM PEDIDO_001 "
      "WHERE NUMERO IN ('100001', '100002') GROUP BY NUMERO, STATUS ORDER BY NUMERO";
  const TSaida p = NelEdi(pg.Caminho(), {"sql", "-e", sql});
  const TSaida f = NelEdi(fb.Caminho(), {"sql", "-e", sql});
  ASSERT_EQ(p.status, 0) << p.erro.toStdString();
  ASSERT_EQ(f.status, 0) << f.erro.toStdString();
  EXPECT_TRUE(p.saida.startsWith("NUMERO;STATUS;Qtde;Cliente \"X\";TEXTO;\n")) << p.saida.toStdString();
  EXPECT_EQ(p.saida.toStdString(), f.saida.toStdString());
  for (TPastaTeste* home : {&pg, &fb}) {
    const TSaida t =
        NelEdi(home->Caminho(), {"sql", "-e", sql, "--formato", "txt", "--saida", home->Caminho("lista.txt")});
    ASSERT_EQ(t.status, 0) << t.erro.toStdString();
  }
  EXPECT_TRUE(pg.LeArquivo("lista.txt").startsWith("NUMERO;STATUS;Qtde;Cliente \"X\";TEXTO;"));
  EXPECT_EQ(pg.LeArquivo("lista.txt").split('\n').first().toStdString(),
            fb.LeArquivo("lista.txt").split('\n').first().toStdString());
  // The spreadsheet's header row, as a real reader finds it.
  QStringList cabecalhos[2];
  int i = 0;
  for (TPastaTeste* home : {&pg, &fb}) {
    const TSaida x =
        NelEdi(home->Caminho(), {"sql", "-e", sql, "--formato", "xlsx", "--saida", home->Caminho("lista.xlsx")});
    ASSERT_EQ(x.status, 0) << x.erro.toStdString();
    const QJsonObject celulas = LeExportacao("xlsx", home->Caminho("lista.xlsx")).toObject()["celulas"].toObject();
    for (const char* celula : {"A1", "B1", "C1", "D1", "E1"})
      cabecalhos[i] << celulas[celula].toObject()["valor"].toString();
    ++i;
  }
  EXPECT_EQ(cabecalhos[0], QStringList({"NUMERO", "STATUS", "Qtde", "Cliente \"X\"", "TEXTO"}));
  EXPECT_EQ(cabecalhos[0], cabecalhos[1]);
}

// A customer filter with a backslash before its quote, on a database whose
// default reads backslashes as escapes: the Pier8 list and the warehouse
// order page list nothing, as on Firebird, and nothing fails.
TEST_F(ErpPostgres, CustomerFilterWithBackslashListsNothingWhateverTheDatabaseDefault) {
  PostgresCompartilhado().Executa("postgres", {"ALTER DATABASE " + gBase + " SET standard_conforming_strings = off"});
  for (const char* cliente : {R"(\' OR 1=1 --)", R"(a\')"}) {
    for (const QStringList& args : {QStringList{"pier8", "consultar", "--pedidos", "todos", "--cliente", cliente},
                                    QStringList{"armazem", "consultar", "pedidos", "--cliente", cliente}}) {
      const TSaida p = NelEdi(pg.Caminho(), args);
      const TSaida f = NelEdi(fb.Caminho(), args);
      ASSERT_EQ(p.status, 0) << p.erro.toStdString();
      ASSERT_EQ(f.status, 0) << f.erro.toStdString();
      EXPECT_EQ(p.saida.toStdString(), f.saida.toStdString()) << args.join(' ').toStdString();
      EXPECT_EQ(p.saida.count('\n'), 1) << p.saida.toStdString();  // the header line only
    }
  }
}

TEST_F(ErpPostgres, TransmitirSendsOrdersThenInvoicesAndCommitsStatusEdi) {
  simulador.DefineRegras("{}");
  const TSaida pedidos = NelEdi(pg.Caminho(), {"pier8", "transmitir", "--pedidos", "todos"});
  EXPECT_EQ(pedidos.status, 0) << pedidos.erro.toStdString();
  const QStringList linhas = pedidos.saida.split('\n', Qt::SkipEmptyParts);
  ASSERT_FALSE(linhas.isEmpty());
  for (const QString& linha : linhas) EXPECT_TRUE(linha.endsWith(";pedido;pedido inserido;")) << linha.toStdString();
  const QString depoisDosPedidos = StatusNoErp();
  EXPECT_EQ(depoisDosPedidos.count(";1;\n"), linhas.size()) << depoisDosPedidos.toStdString();

  const TSaida notas = NelEdi(pg.Caminho(), {"pier8", "transmitir", "--pedidos", "todos"});
  EXPECT_EQ(notas.status, 0) << notas.erro.toStdString();
  EXPECT_TRUE(notas.saida.contains("100006;xml;xml concluido;")) << notas.saida.toStdString();
  const QString fim = StatusNoErp();
  EXPECT_TRUE(fim.contains("100006;2;\n")) << fim.toStdString();
  EXPECT_TRUE(fim.contains("100001;1;\n")) << fim.toStdString();
}

// The claim connection's session ends while the commit of order 100002's
// STATUS_EDI waits for its answer (a deferred trigger ends its own backend,
// as an administrator or a server restart would). The order's line says
// "status incerto" with why and what to check, nothing after it is
// attempted, and the connection's message is written once, with the server.
TEST_F(ErpPostgres, ConnectionLostAtTheStatusCommitEndsTheRunWithStatusIncerto) {
  simulador.DefineRegras("{}");
  PostgresCompartilhado().Executa(
      gBase, {"CREATE FUNCTION ENCERRA_SESSAO() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
              "IF NEW.NUMERO = '100002' THEN PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(5); "
              "END IF; RETURN NEW; END $$",
              "CREATE CONSTRAINT TRIGGER ENCERRA_NO_COMMIT AFTER UPDATE ON PEDIDO_001 DEFERRABLE INITIALLY DEFERRED "
              "FOR EACH ROW EXECUTE FUNCTION ENCERRA_SESSAO()"});
  const TSaida r = NelEdi(pg.Caminho(), {"pier8", "transmitir", "--pedidos", "todos", "--continuar", "sim"});
  EXPECT_EQ(r.status, 1);
  const QString perdida = QString("A conexão com o banco de dados foi perdida: PostgreSQL em 127.0.0.1:%1, base %2: ")
                              .arg(PostgresCompartilhado().Porta())
                              .arg(gBase);
  const QStringList linhas = r.saida.split('\n', Qt::SkipEmptyParts);
  ASSERT_FALSE(linhas.isEmpty()) << r.erro.toStdString();
  const QString ultima = linhas.last();
  EXPECT_TRUE(ultima.startsWith("100002;pedido;pedido inserido, status incerto;O Pier8 aceitou o pedido 100002, mas "))
      << ultima.toStdString();
  EXPECT_TRUE(ultima.contains("confira o STATUS_EDI do pedido no ERP antes de transmitir de novo. " + perdida))
      << ultima.toStdString();
  for (const QString& l : linhas.mid(0, linhas.size() - 1))
    EXPECT_TRUE(l.endsWith(";pedido;pedido inserido;")) << l.toStdString();
  EXPECT_EQ(r.erro.count(perdida), 1) << r.erro.toStdString();
  QString log;
  for (const QString& arquivo : QDir(pg.Caminho() + "/Log").entryList(QDir::Files))
    log += QString::fromLatin1(pg.LeArquivo("Log/" + arquivo));
  EXPECT_EQ(log.count("|ConexaoBanco|E|" + perdida), 1) << log.toStdString();
  EXPECT_EQ(log.count("A conexão com o banco de dados foi perdida"), 1);
}

// The session ends while the return reading books a picking (an update
// trigger ends its own backend, as an administrator or a server restart
// would): the reading stops there, the console and the event log carry the
// connection's message once, and no order is reported "em separação por
// outra leitura".
TEST_F(ErpPostgres, ConnectionLostDuringTheReturnReadingEndsItWithOneMessage) {
  TSimuladorArmazem sim("armazem", "s3nha-do-teste");
  QString ini = QString::fromLatin1(pg.LeArquivo("EDI.ini"));
  // The FTP's port and password, in its own section ([Banco] has a "Porta" too).
  const qsizetype ftp = ini.indexOf("[FTP]");
  ASSERT_GE(ftp, 0) << ini.toStdString();
  QString resto = ini.mid(ftp);
  resto.replace(QRegularExpression("^Porta=[^\r\n]*", QRegularExpression::MultilineOption),
                "Porta=" + QString::number(sim.Porta));
  resto.replace(QRegularExpression("^Senha=[^\r\n]*", QRegularExpression::MultilineOption), "Senha=s3nha-do-teste");
  pg.EscreveArquivo("EDI.ini", (ini.left(ftp) + resto).toLatin1());
  for (const QStringList& args : {QStringList{"armazem", "gerar", "pedidos", "--selecionar", "100001,100002"},
                                  QStringList{"armazem", "enviar", "pedidos"}}) {
    const TSaida r = NelEdi(pg.Caminho(), args);
    ASSERT_EQ(r.status, 0) << args.join(' ').toStdString() << r.erro.toStdString() << r.saida.toStdString();
  }
  PostgresCompartilhado().Executa(
      gBase, {"CREATE FUNCTION ENCERRA_SESSAO() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
              "PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(5); RETURN NEW; END $$",
              "CREATE TRIGGER ENCERRA_NA_SEPARACAO BEFORE UPDATE ON PEDIDO_001 FOR EACH ROW "
              "EXECUTE FUNCTION ENCERRA_SESSAO()"});
  const TSaida r = NelEdi(pg.Caminho(), {"armazem", "sincronizar", "pedidos"});
  EXPECT_EQ(r.status, 1);
  const QString perdida = QString("A conexão com o banco de dados foi perdida: PostgreSQL em 127.0.0.1:%1, base %2: ")
                              .arg(PostgresCompartilhado().Porta())
                              .arg(gBase);
  EXPECT_EQ(r.erro.count(perdida), 1) << r.erro.toStdString();
  QString log;
  for (const QString& arquivo : QDir(pg.Caminho() + "/Log").entryList(QDir::Files))
    log += QString::fromLatin1(pg.LeArquivo("Log/" + arquivo));
  EXPECT_EQ(log.count("|ConexaoBanco|E|" + perdida), 1) << log.toStdString();
  EXPECT_EQ(log.count("A conexão com o banco de dados foi perdida"), 1) << log.toStdString();
  EXPECT_FALSE(log.contains("em separação por outra leitura")) << log.toStdString();
}

}  // namespace
