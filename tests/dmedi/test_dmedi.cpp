// The data module's start-up connection and the one-field lookup.
#include <gtest/gtest.h>

#include "NelFirebirdTeste.h"
#include "NelSegredo.h"
#include "NelTestSupport.h"
#include "untDMEDI.h"
#include "untFuncoes.h"

namespace {

// Checks how the data module picks its driver, connects from EDI.ini and looks up a single field.
// The ConectaBase tests write the settings into a temporary home, hand the module a program path
// in that folder, and read failures from the recorded dialogs, because a failed connection returns
// false. The Consulta tests skip the settings and configure the module's database directly. This
// constant is the fixed start of the failure message; the cause follows it.
const QString kFalhaConexao = QStringLiteral("Não foi possível se conectar na base Erro: \r\n\r\n");

TEST(RetornaDriver, OracleOrPostgresqlInAnyCaseElseFirebird) {
  struct TCaso {
    QString banco, versao, driver;
  };
  // The name must match whole, apart from case: "Postgres" falls back to FB just as an empty name
  // does, while "PostgreSQL" gives PG. The versions listed do not change the result.
  for (const TCaso& c : {TCaso{"oracle", "", "Ora"}, TCaso{"ORACLE", "11", "Ora"}, TCaso{"FireBird", "2.5", "FB"},
                         TCaso{"FIREBIRD", "3.0", "FB"}, TCaso{"", "", "FB"}, TCaso{"Postgres", "", "FB"},
                         TCaso{"PostgreSQL", "15", "PG"}, TCaso{"POSTGRESQL", "", "PG"}})
    EXPECT_EQ(TDMEDI::RetornaDriver(c.banco, c.versao), c.driver) << c.banco.toStdString();
}

class ConectaBase : public ::testing::Test {
 protected:
  // Rewrites the whole file, so a test can call it again with other settings before the next
  // ConectaBase.
  void Ini(const QString& banco, const QString& servidor, const QString& base, const QString& senha = "") {
    pasta.EscreveArquivo("EDI.ini", ("[Banco]\r\nversao=3.0\r\nBanco=" + banco + "\r\nServidor=" + servidor +
                                     "\r\nBase=" + base + "\r\nusuario=SYSDBA\r\nsenha=" + senha + "\r\n")
                                        .toUtf8());
  }
  // Only the folder matters here: no program is created at this path, but EDI.ini lies beside it.
  QString Exe() const { return pasta.Caminho("nel-edi"); }
  TPastaTeste pasta;
  TDMEDI dm;
};

TEST_F(ConectaBase, OpensTheEmbeddedDatabaseNamedInEdiIni) {
  TBaseFirebirdTeste base;
  Ini("Firebird", "", base.Caminho());
  EXPECT_TRUE(dm.ConectaBase(Exe()));
  EXPECT_TRUE(dm.NelDatabase->Connected());
  EXPECT_EQ(dm.NelDatabase->DriverName(), "FB");
  EXPECT_TRUE(pasta.Dialogos().Registro.isEmpty());
  // The connection must use the module's own transaction, which does not stop by itself and is
  // rolled back on disconnect, so work left uncommitted is dropped.
  EXPECT_EQ(dm.NelDatabase->Transaction(), dm.NelTransaction);
  EXPECT_FALSE(dm.NelTransaction->Options().AutoStop);
  EXPECT_EQ(dm.NelDatabase->TxOptions().DisconnectAction, TNelAcaoDesconexao::xdRollback);
}

TEST_F(ConectaBase, ServidorLosesItsFirstColonOnly) {
  struct TCaso {
    QString servidor, host;
  };
  // "a:b:c" becomes "ab:c": the first colon goes and the second stays. Host and driver are set
  // before the connection is tried, so they can be checked although it fails.
  for (const TCaso& c : {TCaso{"srv:", "srv"}, TCaso{"a:b:c", "ab:c"}, TCaso{"srv", "srv"}}) {
    Ini("ORACLE", c.servidor, "ORCL");
    EXPECT_FALSE(dm.ConectaBase(Exe()));  // no Oracle driver here
    EXPECT_EQ(dm.NelDatabase->HostName(), c.host);
    EXPECT_EQ(dm.NelDatabase->DriverName(), "Ora");
  }
}

TEST_F(ConectaBase, MissingIniShowsBothMessages) {
  // No Ini call came first, so the folder holds no EDI.ini. The module reports that and still goes
  // on to the connection, whose failure gives the second message.
  EXPECT_FALSE(dm.ConectaBase(Exe()));
  const QStringList textos = pasta.Dialogos().Textos();
  ASSERT_EQ(textos.size(), 2);
  EXPECT_EQ(textos[0], "Arquivo EDI.INI não encontrado.");
  EXPECT_TRUE(textos[1].startsWith(kFalhaConexao)) << textos[1].toStdString();
  EXPECT_EQ(pasta.Dialogos().Registro[0].Titulo, "NelEDI");
  EXPECT_EQ(pasta.Dialogos().Registro[1].Icone, TNelIcone::Informacao);
  EXPECT_FALSE(dm.NelDatabase->Connected());
}

TEST_F(ConectaBase, WrongPasswordNeverShowsThePassword) {
  // A real server is used because the embedded engine does not check passwords.
  TServidorFirebirdTeste& servidor = ServidorCompartilhado();
  const QString arquivo = servidor.CriaBase("dmedi.fdb");
  const QString senha = "Errada-" + servidor.Senha().left(4);
  // Stored protected, as the settings file may hold it.
  Ini("FIREBIRD", "127.0.0.1/" + QString::number(servidor.Porta()), arquivo, ProtegeSegredo(senha));
  EXPECT_FALSE(dm.ConectaBase(Exe()));
  ASSERT_EQ(pasta.Dialogos().Textos().size(), 1);
  const QString texto = pasta.Dialogos().Textos()[0];
  EXPECT_TRUE(texto.startsWith(kFalhaConexao));
  EXPECT_TRUE(texto.contains("password", Qt::CaseInsensitive)) << texto.toStdString();
  EXPECT_FALSE(texto.contains(senha));
  // The module holds the plain password, so the refusal above came from a wrong password and not
  // from sending its protected form.
  EXPECT_EQ(dm.NelDatabase->Password(), senha);  // opened from its protected form

  // The right one, plain.
  Ini("FIREBIRD", "127.0.0.1/" + QString::number(servidor.Porta()), arquivo, servidor.Senha());
  // The same module connects after a failed attempt, so the failure leaves it usable.
  EXPECT_TRUE(dm.ConectaBase(Exe()));
}

class Consulta : public ::testing::Test {
 protected:
  void SetUp() override {
    base.Configura(*dm.NelDatabase);
    dm.NelDatabase->SetConnected(true);
  }
  TPastaTeste pasta;
  TBaseFirebirdTeste base{
      {"CREATE TABLE CLIENTE (CODCLI VARCHAR(5), NOME VARCHAR(30), NASC DATE, "
       "NOTAS BLOB SUB_TYPE TEXT, FOTO BLOB)",
       "INSERT INTO CLIENTE VALUES ('1', 'Zé', '2000-01-31', 'nota longa', 'bin')",
       "INSERT INTO CLIENTE VALUES ('2', NULL, NULL, NULL, NULL)"}};
  // Declared after base and so destroyed before it: the module goes while the test database still
  // exists.
  TDMEDI dm;
};

TEST_F(Consulta, ValueNullBlobAndMissingRow) {
  // The key is given as an SQL literal, with its own quotes, because CODCLI is a text column.
  EXPECT_EQ(ConsultaCampo("CLIENTE", "CODCLI", "NOME", "'1'"), QVariant(QString::fromUtf8("Zé")));
  EXPECT_EQ(ConsultaCampo("CLIENTE", "CODCLI", "NASC", "'1'"), QVariant(QDate(2000, 1, 31)));
  EXPECT_EQ(ConsultaCampo("CLIENTE", "CODCLI", "NOTAS", "'1'"), QVariant(QString("nota longa")));
  EXPECT_EQ(ConsultaCampo("CLIENTE", "CODCLI", "FOTO", "'1'"), QVariant(QString("bin")));
  // A NULL field gives an invalid QVariant, but a missing row gives a valid one holding an empty
  // string. Callers can tell them apart with isValid, since toString is empty for both.
  const QVariant nulo = ConsultaCampo("CLIENTE", "CODCLI", "NOME", "'2'");
  EXPECT_FALSE(nulo.isValid());
  EXPECT_EQ(nulo.toString(), "");
  const QVariant ausente = ConsultaCampo("CLIENTE", "CODCLI", "NOME", "'9'");
  EXPECT_EQ(ausente, QVariant(QString()));
  // An unknown column raises an error and is not taken for a missing row.
  EXPECT_THROW(ConsultaCampo("CLIENTE", "CODCLI", "NADA", "'1'"), EDatabaseError);
}

}  // namespace
