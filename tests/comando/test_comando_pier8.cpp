// nel-edi pier8 transmitir: one line per order, the question "Deseja
// Continuar?" answered from --continuar, exit status 1 when an order failed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

#include "NelDatabase.h"
#include "NelDemo.h"
#include "NelFirebirdTeste.h"
#include "NelLeituraDeFora.h"
#include "NelQuery.h"
#include "NelTestSupport.h"
#include "Pier8Servidores.h"

namespace {
struct TSaida {
  int status;
  QStringList linhas;
  QString erro;
};

// A demo home whose EDI.ini points at the simulator.
class ComandoPier8 : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(simulador.Pronto());
    CriaBaseDemo(home.Caminho());
    QString ini = QString::fromUtf8(home.LeArquivo("EDI.ini"));
    ini.replace(QRegularExpression("URL=[^\r\n]*"), "URL=" + simulador.URL);
    ini.replace(QRegularExpression("CertificadoCA=[^\r\n]*"), "CertificadoCA=" + simulador.CertificadoCA);
    home.EscreveArquivo("EDI.ini", ini.toUtf8());
  }
  void Inicia(QProcess& p, const QStringList& args) {
    p.start(NEL_EDI_EXE, QStringList{"--home", home.Caminho(), "pier8"} + args);
    p.closeWriteChannel();
  }
  static TSaida Saida(QProcess& p) {
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
            QString::fromLocal8Bit(p.readAllStandardError())};
  }
  TSaida Executa(const QStringList& args) {
    QProcess p;
    Inicia(p, args);
    return Saida(p);
  }
  TSaida Transmite(const QStringList& opcoes) {
    return Executa(QStringList{"transmitir", "--pedidos", "pendentes"} + opcoes);
  }
  // What a new process finds in the ERP: the orders at STATUS_EDI "1".
  QString AceitosNoErp() {
    return LeDeForaPorProcesso(NEL_EDI_EXE, home.Caminho(),
                               "SELECT NUMERO, STATUS_EDI FROM PEDIDO_001 WHERE STATUS_EDI = '1' ORDER BY NUMERO");
  }
  TSimuladorPier8 simulador;
  TPastaTeste home;
};

// The listing of AceitosNoErp for the orders reported "pedido inserido".
QString Aceitos(const QStringList& linhas) {
  QStringList numeros;
  for (const QString& linha : linhas)
    if (linha.endsWith(";pedido;pedido inserido;")) numeros << linha.section(';', 0, 0);
  numeros.sort();
  QString texto = "NUMERO;STATUS_EDI;\n";
  for (const QString& n : numeros) texto += n + ";1;\n";
  return texto;
}

// A refused order's line: its outcome, then the service's reason.
const QString kRecusado = "100002;pedido;recusado;";
bool Recusado(const QString& linha) { return linha.startsWith(kRecusado) && linha.size() > kRecusado.size() + 1; }
const QString kPergunta = QString::fromUtf8("Não foi possível enviar o pedido 100002. Deseja Continuar?");
}  // namespace

TEST_F(ComandoPier8, EveryOrderAcceptedEndsWithStatusZero) {
  simulador.DefineRegras("{}");
  const TSaida s = Transmite({});
  EXPECT_EQ(s.status, 0) << s.erro.toStdString();
  ASSERT_GT(s.linhas.size(), 2);
  for (const QString& linha : s.linhas) EXPECT_TRUE(linha.endsWith(";pedido;pedido inserido;")) << linha.toStdString();
  EXPECT_EQ(AceitosNoErp(), Aceitos(s.linhas));
}

TEST_F(ComandoPier8, RefusedOrderStopsTheRunWhenTheAnswerIsNo) {
  simulador.DefineRegras(R"({"100002": "recusar"})");
  const TSaida s = Transmite({});
  EXPECT_EQ(s.status, 1);
  ASSERT_FALSE(s.linhas.isEmpty());
  EXPECT_TRUE(Recusado(s.linhas.last())) << s.linhas.last().toStdString();  // nothing after the refused order
  EXPECT_EQ(s.erro.count(kPergunta), 1) << s.erro.toStdString();
  EXPECT_EQ(AceitosNoErp(), Aceitos(s.linhas));  // the orders accepted before it stay sent
}

TEST_F(ComandoPier8, RefusedOrderIsPassedOverWhenTheAnswerIsYes) {
  simulador.DefineRegras(R"({"100002": "recusar"})");
  const TSaida s = Transmite({"--continuar", "sim"});
  EXPECT_EQ(s.status, 1);  // the run went on, but an order failed
  const qsizetype recusado = s.linhas.indexOf(QRegularExpression("^" + kRecusado + ".+;$"));
  ASSERT_GE(recusado, 0) << s.linhas.join('\n').toStdString();
  ASSERT_LT(recusado, s.linhas.size() - 1);  // the orders after it were sent too
  for (qsizetype i = recusado + 1; i < s.linhas.size(); ++i)
    EXPECT_TRUE(s.linhas[i].endsWith(";pedido inserido;")) << s.linhas[i].toStdString();
  EXPECT_EQ(s.erro.count(kPergunta), 1) << s.erro.toStdString();
  const QString aceitos = AceitosNoErp();
  EXPECT_EQ(aceitos, Aceitos(s.linhas));
  EXPECT_FALSE(aceitos.contains("100002;"));
}

TEST_F(ComandoPier8, FailedOrderLineCarriesItsReason) {
  QString ini = QString::fromUtf8(home.LeArquivo("EDI.ini"));
  ini.replace("URL=https://", "URL=http://");
  home.EscreveArquivo("EDI.ini", ini.toUtf8());
  const TSaida s = Transmite({"--pedido", "100001"});
  EXPECT_EQ(s.status, 1);
  ASSERT_EQ(s.linhas.size(), 1) << s.erro.toStdString();
  EXPECT_TRUE(s.linhas[0].startsWith("100001;pedido;falha;")) << s.linhas[0].toStdString();
  EXPECT_TRUE(s.linhas[0].contains("https")) << s.linhas[0].toStdString();  // why: the address is not HTTPS
  EXPECT_TRUE(s.linhas[0].endsWith(';'));
}

TEST_F(ComandoPier8, AcceptedOrderWhoseStatusCannotBeSavedSaysSo) {
  simulador.DefineRegras("{}");
  // The ERP refuses the status of one order (the claim's lock fires no trigger).
  ExecutaNaBase(home.Caminho("ERP.FDB"), {"CREATE EXCEPTION STATUS_RECUSADO 'status recusado'",
                                          "CREATE TRIGGER RECUSA_STATUS FOR PEDIDO_001 BEFORE UPDATE AS BEGIN "
                                          "IF (NEW.NUMERO = '100002') THEN EXCEPTION STATUS_RECUSADO; END"});
  const TSaida s = Transmite({});
  EXPECT_EQ(s.status, 1);
  // The line says why: the ERP did not take the status.
  EXPECT_TRUE(
      s.linhas.contains("100002;pedido;pedido inserido, status nao gravado;O Pier8 aceitou o pedido 100002, mas o "
                        "STATUS_EDI não foi gravado no ERP (veja AtualizaStatusPedido no registro).;"))
      << s.linhas.join('\n').toStdString();
  EXPECT_TRUE(s.linhas.contains("100001;pedido;pedido inserido;"));
}

// The second company of the demo: its order table gets STATUS_EDI when it is chosen.
TEST_F(ComandoPier8, SecondCompanyListsItsOrders) {
  const TSaida s = Executa({"consultar", "--empresa", "_002"});
  EXPECT_EQ(s.status, 0) << s.erro.toStdString();
  ASSERT_GT(s.linhas.size(), 1) << s.erro.toStdString();
  EXPECT_TRUE(s.linhas[0].startsWith("SEL;NUMERO;")) << s.linhas[0].toStdString();
}

// The order list into a file through the grid's export code; a send takes no file.
TEST_F(ComandoPier8, ConsultarWritesTheListAsTheGridExportsIt) {
  const QString arquivo = home.Caminho("pedidos.xml");
  const TSaida s = Executa({"consultar", "--formato", "xml", "--saida", arquivo});
  EXPECT_EQ(s.status, 0) << s.erro.toStdString();
  EXPECT_TRUE(s.linhas.isEmpty());
  EXPECT_TRUE(home.LeArquivo("pedidos.xml").contains("<DataSet>\n    <row>\n        <SEL>"));
  EXPECT_EQ(Executa({"transmitir", "--formato", "txt", "--saida", arquivo}).status, 2);
}

TEST_F(ComandoPier8, CompanyMustBeOneTheErpLists) {
  for (const QString empresa : {"_001/**/", "_003", "_001 P"}) {
    const TSaida s = Executa({"consultar", "--empresa", empresa});
    EXPECT_EQ(s.status, 2) << empresa.toStdString();
    EXPECT_EQ(s.erro.trimmed(), "--empresa: empresa desconhecida \"" + empresa + "\" (_001|_002).");
    EXPECT_TRUE(s.linhas.isEmpty());
  }
}

namespace {
// "nel-edi protege" of one secret, as the given process (set up beforehand) runs it.
TSaida Protege(QProcess& p) {
  p.start(NEL_EDI_EXE, {"protege"});
  p.write("segredo");
  p.closeWriteChannel();
  p.waitForFinished(30000);
  return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
          QString::fromLocal8Bit(p.readAllStandardError()).trimmed()};
}
}  // namespace

TEST_F(ComandoPier8, ProtectWithAnUnreadableOrOpenKeyRefusesAndKeepsTheKey) {
  const QString chave = qEnvironmentVariable("NELEDI_CHAVE");
  QProcess primeira;
  ASSERT_EQ(Protege(primeira).status, 0);
  QFile arquivo(chave);
  ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
  const QByteArray original = arquivo.readAll();
  arquivo.close();

  // Readable by group and others: refused, naming the file and its mode.
  QFile::setPermissions(chave, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  QProcess aberta;
  const TSaida s = Protege(aberta);
  EXPECT_EQ(s.status, 1);
  EXPECT_EQ(s.erro, QString::fromUtf8("A chave de proteção ") + chave +
                        QString::fromUtf8(" pode ser lida por outros usuários (modo 0644); deixe-a só para o dono "
                                          "(chmod 600)."));
  EXPECT_TRUE(s.linhas.isEmpty());

  // Unreadable: refused, and the key is never replaced by a new one. Root
  // reads any file, so the command then runs as nobody in a folder it may write.
  QFile::setPermissions(chave, QFile::ReadOwner | QFile::WriteOwner);
  QProcess semLeitura;
  if (getuid() == 0) {
    QFile::setPermissions(QFileInfo(chave).absolutePath(), QFileDevice::Permissions(0x7777));
    QFile::setPermissions(QFileInfo(chave).absolutePath() + "/..", QFileDevice::Permissions(0x7755));
    semLeitura.setChildProcessModifier([] {
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(99);
    });
  } else {
    QFile::setPermissions(chave, QFileDevice::Permissions());
  }
  const TSaida negada = Protege(semLeitura);
  EXPECT_EQ(negada.status, 1);
  EXPECT_TRUE(negada.erro.startsWith(QString::fromUtf8("Não foi possível ler a chave de proteção ") + chave + ": "))
      << negada.erro.toStdString();
  QFile::setPermissions(chave, QFile::ReadOwner | QFile::WriteOwner);
  ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
  EXPECT_EQ(arquivo.readAll(), original);
}

TEST_F(ComandoPier8, ProtectWithAFolderInTheKeysPlaceSaysItIsNoFile) {
  const QString chave = home.Caminho("pasta-chave");
  ASSERT_TRUE(QDir().mkpath(chave));
  QProcess p;
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  ambiente.insert("NELEDI_CHAVE", chave);
  p.setProcessEnvironment(ambiente);
  const TSaida s = Protege(p);
  EXPECT_EQ(s.status, 1);
  EXPECT_EQ(s.erro, QString::fromUtf8("A chave de proteção ") + chave + QString::fromUtf8(" não é um arquivo comum."));
  EXPECT_TRUE(QFileInfo(chave).isDir());
}

namespace {
// The demo ERP served by a Firebird server on loopback, so that two runs of
// the command can work on it at once.
class ComandoPier8Servidor : public ComandoPier8 {
 protected:
  void SetUp() override {
    ComandoPier8::SetUp();
    servidor.AtendeEdiIni(home.Caminho("EDI.ini"));
  }
  // Order number -> STATUS_EDI, read through a connection of the test's own.
  QMap<QString, QString> Status() {
    TNelDatabase base;
    servidor.Configura(base, home.Caminho("ERP.FDB"));
    TNelQuery q;
    q.SetDatabase(&base);
    q.SQL().Add("SELECT NUMERO, STATUS_EDI FROM PEDIDO_001");
    q.Open();
    QMap<QString, QString> status;
    for (q.First(); !q.Eof(); q.Next())
      status[q.FieldByName("NUMERO").AsString()] = q.FieldByName("STATUS_EDI").AsString();
    return status;
  }
  TServidorFirebirdTeste& servidor = ServidorCompartilhado();
};
}  // namespace

TEST_F(ComandoPier8Servidor, TwoRunsAtOncePostEachOrderOnce) {
  // Slow answers, so that both runs are still sending when the other lists.
  simulador.DefineRegras(R"({"*": {"modo": "aceitar", "atraso": 0.2}})");
  QProcess a, b;
  Inicia(a, {"transmitir", "--pedidos", "pendentes"});
  Inicia(b, {"transmitir", "--pedidos", "pendentes"});
  const TSaida sa = Saida(a), sb = Saida(b);
  EXPECT_EQ(sa.status, 0) << sa.erro.toStdString();
  EXPECT_EQ(sb.status, 0) << sb.erro.toStdString();

  QMap<QString, int> posts;
  for (const QJsonObject& r : simulador.Requisicoes()) ++posts[r["pedido"].toString()];
  ASSERT_FALSE(posts.isEmpty());
  for (auto it = posts.cbegin(); it != posts.cend(); ++it) EXPECT_EQ(it.value(), 1) << it.key().toStdString();

  // Each order was inserted by one run; the other left it alone and said why
  // (or, listing it after its status was saved, passed it over as sent).
  const QRegularExpression deixado(";pedido;(em uso por outra transmissao|ja enviado por outra transmissao|pulado);$");
  const QMap<QString, QString> status = Status();
  for (const QString& numero : posts.keys()) {
    const QString inserido = numero + ";pedido;pedido inserido;";
    EXPECT_EQ(sa.linhas.count(inserido) + sb.linhas.count(inserido), 1) << numero.toStdString();
    for (const TSaida* s : {&sa, &sb})
      for (const QString& linha : s->linhas)
        if (linha.startsWith(numero + ";") && linha != inserido)
          EXPECT_TRUE(deixado.match(linha).hasMatch()) << linha.toStdString();
    EXPECT_EQ(status.value(numero), "1") << numero.toStdString();
  }
  // The runs did overlap: some order was found claimed or sent by the other.
  const QString todas = (sa.linhas + sb.linhas).join('\n');
  EXPECT_TRUE(todas.contains("por outra transmissao")) << todas.toStdString();
}

// The server ends the run's claim attachment while it writes order 100002's
// status (a trigger deletes it from MON$ATTACHMENTS, as an administrator
// would): that order's line says the status was not written and why, nothing
// after it is sent, and the connection's message, naming the server, is on
// the console and in the event log once.
TEST_F(ComandoPier8Servidor, ConnectionLostWhileWritingAStatusEndsTheRun) {
  simulador.DefineRegras("{}");
  const QString base = servidor.TextoConexao(home.Caminho("ERP.FDB"));
  ExecutaNaBase(base,
                {"CREATE TRIGGER ENCERRA_ANEXO FOR PEDIDO_001 BEFORE UPDATE AS BEGIN IF (NEW.NUMERO = '100002') THEN "
                 "EXECUTE STATEMENT 'DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ' || CURRENT_CONNECTION "
                 "ON EXTERNAL '" +
                 base + "' AS USER 'SYSDBA' PASSWORD '" + servidor.Senha() + "'; END"},
                servidor.Usuario(), servidor.Senha());
  const TSaida s = Transmite({"--continuar", "sim"});
  EXPECT_EQ(s.status, 1);
  const QString perdida = QString("A conexão com o banco de dados foi perdida: Firebird em 127.0.0.1/%1, base %2: ")
                              .arg(servidor.Porta())
                              .arg(home.Caminho("ERP.FDB"));
  // The status's update fails on the trigger's own error; the release of the
  // claim then finds the attachment gone, and the next order's claim ends the run.
  const qsizetype n = s.linhas.size();
  ASSERT_GE(n, 2) << s.erro.toStdString();
  EXPECT_TRUE(
      s.linhas[n - 2].startsWith("100002;pedido;pedido inserido, status nao gravado;O Pier8 aceitou o "
                                 "pedido 100002, mas o STATUS_EDI não foi gravado no ERP"))
      << s.linhas.join('\n').toStdString();
  EXPECT_TRUE(s.linhas[n - 1].contains(";pedido;falha;" + perdida)) << s.linhas.join('\n').toStdString();
  QMap<QString, int> posts;
  for (const QJsonObject& r : simulador.Requisicoes()) ++posts[r["pedido"].toString()];
  EXPECT_FALSE(posts.contains(s.linhas[n - 1].section(';', 0, 0)));  // not sent
  EXPECT_EQ(s.erro.count(perdida), 1) << s.erro.toStdString();
  QString log;
  for (const QString& arquivo : QDir(home.Caminho("Log")).entryList(QDir::Files))
    log += QString::fromLatin1(home.LeArquivo("Log/" + arquivo));
  EXPECT_EQ(log.count("|ConexaoBanco|E|" + perdida), 1) << log.toStdString();
  EXPECT_EQ(log.count("A conexão com o banco de dados foi perdida"), 1) << log.toStdString();
}
