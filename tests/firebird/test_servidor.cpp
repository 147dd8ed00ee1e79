// The TCP path: a Firebird server on loopback with a private configuration.
#include <gtest/gtest.h>

#include "NelDatabase.h"
#include "NelFirebirdTeste.h"
#include "NelQuery.h"
#include "NelTestSupport.h"

namespace {

TServidorFirebirdTeste* gServidor = nullptr;
QString gArquivo;

void PreparaServidor() {
  if (gServidor) return;
  gServidor = &ServidorCompartilhado();
  gArquivo = gServidor->CriaBase("erp.fdb",
                                 {"CREATE TABLE T (ID INTEGER, NOME VARCHAR(20))", "INSERT INTO T VALUES (1, 'Ação')"});
}

class Servidor : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { PreparaServidor(); }
  void SetUp() override { gServidor->Configura(db, gArquivo); }

  TPastaTeste pasta;
  TNelDatabase db;
};

TEST_F(Servidor, ConnectsOverTcpWithHostPortAndProtocol) {
  db.SetConnected(true);
  EXPECT_EQ(db.Params(), QStringList({"DriverID=FB", "Server=127.0.0.1", "Database=" + gArquivo, "User_name=SYSDBA",
                                      "Password=" + gServidor->Senha(), "Port=" + QString::number(gServidor->Porta()),
                                      "Protocol=TCPIP", "PageSize=4096"}));
  struct TLe : TNelDestinoVariantes {
    QStringList v;

    void Linha(QVariant* x) override { v << x[0].toString() << x[1].toString(); }
  } le;
  db.ExecutaComando(
      "SELECT MON$REMOTE_PROTOCOL, (SELECT NOME FROM T) FROM MON$ATTACHMENTS "
      "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION",
      &le, CSemLimite);
  EXPECT_EQ(le.v, QStringList({"TCPv4", "Ação"}));
}

struct TCasoFalha {
  const char* nome;
  int porta;  // 0: the server's; -1: a free one, taken when the case runs (after the server took its own)
  QString senha, arquivo;
  const char* trecho;  // part of the server's message
};
class FalhaTcp : public ::testing::TestWithParam<TCasoFalha> {
 protected:
  static void SetUpTestSuite() { PreparaServidor(); }

  TPastaTeste pasta;
};

TEST_P(FalhaTcp, FailsWithTheServersMessageAndNeverThePassword) {
  const TCasoFalha& c = GetParam();
  TNelDatabase db;
  gServidor->Configura(db, c.arquivo.isEmpty() ? gArquivo : c.arquivo);
  if (c.porta) db.SetPort(c.porta < 0 ? PortaLivre() : c.porta);
  if (!c.senha.isEmpty()) db.SetPassword(c.senha);
  try {
    db.SetConnected(true);
    FAIL() << "connected";
  } catch (const EDatabaseError& e) {
    EXPECT_TRUE(e.Mensagem().contains(c.trecho, Qt::CaseInsensitive)) << e.Mensagem().toStdString();
    EXPECT_FALSE(e.Mensagem().contains(db.Password()));
  }
  EXPECT_FALSE(db.Connected());
}

INSTANTIATE_TEST_SUITE_P(Casos, FalhaTcp,
                         ::testing::Values(TCasoFalha{"SenhaErrada", 0, "senhaErrada99", "", "password"},
                                           TCasoFalha{"SemServidor", -1, "", "", "network"},
                                           TCasoFalha{"CaminhoErrado", 0, "", "/nao/existe.fdb", "/nao/existe.fdb"}),
                         [](const auto& info) { return std::string(info.param.nome); });

// The link to the server breaks in the middle of the work: the attachment
// ended by an administrator (MON$ATTACHMENTS), or the server stopped. The
// next statement, or the commit, raises the one lost-connection error naming
// the server; the dead attachment is dropped.
struct TCasoPerda {
  const char* nome;
  bool paraServidor;  // false: the attachment is deleted from MON$ATTACHMENTS
  bool commit;        // the link goes while a commit is on its way
};
class PerdaTcp : public ::testing::TestWithParam<TCasoPerda> {
 protected:
  TPastaTeste pasta;
};

TEST_P(PerdaTcp, LostAttachmentIsOneErrorNamingTheServer) {
  const TCasoPerda& c = GetParam();
  // A server of its own when it is to be stopped.
  std::unique_ptr<TServidorFirebirdTeste> proprio;
  TServidorFirebirdTeste* servidor = nullptr;
  QString arquivo;
  if (c.paraServidor) {
    proprio = std::make_unique<TServidorFirebirdTeste>();
    servidor = proprio.get();
    arquivo = servidor->CriaBase("perda.fdb", {"CREATE TABLE T (ID INTEGER, NOME VARCHAR(20))"});
  } else {
    PreparaServidor();
    servidor = gServidor;
    arquivo = gArquivo;
  }
  TNelDatabase db;
  servidor->Configura(db, arquivo);
  TNelQuery q;
  q.SetDatabase(&db);
  q.SQL().Add("SELECT CURRENT_CONNECTION AS ID FROM RDB$DATABASE");
  q.Open();
  const QString anexo = q.FieldByName("ID").AsString();
  q.Close();
  TNelQuery muda;
  muda.SetDatabase(&db);
  muda.SQL().Add("INSERT INTO T VALUES (40, 'perdido')");
  muda.ExecSQL();
  if (c.paraServidor)
    servidor->Para();
  else
    ExecutaNaBase(servidor->TextoConexao(arquivo), {"DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = " + anexo},
                  servidor->Usuario(), servidor->Senha());
  try {
    if (c.commit) {
      db.Commit();
    } else {
      q.SQL().Clear();
      q.SQL().Add("SELECT COUNT(*) AS N FROM T");
      q.Open();
    }
    FAIL() << "no error";
  } catch (const ENelConexaoPerdida& e) {
    const QString inicio = QString("A conexão com o banco de dados foi perdida: Firebird em 127.0.0.1:%1, base %2: ")
                               .arg(servidor->Porta())
                               .arg(arquivo);
    EXPECT_TRUE(e.Mensagem().startsWith(inicio)) << e.Mensagem().toStdString();
    EXPECT_GT(e.Mensagem().size(), inicio.size());  // the cause
    EXPECT_EQ(e.CommitIncerto(), c.commit);
  }
  EXPECT_FALSE(db.Connected());
}

INSTANTIATE_TEST_SUITE_P(Casos, PerdaTcp,
                         ::testing::Values(TCasoPerda{"AnexoEncerradoNaInstrucao", false, false},
                                           TCasoPerda{"AnexoEncerradoNoCommit", false, true},
                                           TCasoPerda{"ServidorParadoNaInstrucao", true, false}),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
