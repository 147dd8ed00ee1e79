// The demo ERP as a user gets it from "nel-edi demo": the database file read
// back through the Firebird client and through isql, and its EDI.ini.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

#include "DemoTeste.h"
#include "NelExcecao.h"
#include "NelIniFile.h"

// Kept outside the unnamed namespace because DemoTeste.h declares it for other sources. A result
// without rows gives the marker text, which cannot be mistaken for an empty value or a count of 0.
QString Valor(TDemoBase& base, const QString& sql) {
  const auto linhas = base.Consulta(sql);
  return linhas.isEmpty() ? QStringLiteral("<sem linhas>") : linhas.first().value(0);
}

namespace {

// The tests of this suite share one demo database, since building it is the slow part. They must
// leave its rows as they are: several expect the same counts, such as the 17 orders of PEDIDO_001,
// whatever order they run in. Each opens its own connection through Abre, which ends with the
// test.
class Demo : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { FDemo = new TDemoPronto(); }
  // Deleting the object also removes its temporary folder with the database, so no connection may
  // still be open here.
  static void TearDownTestSuite() {
    delete FDemo;
    FDemo = nullptr;
  }
  static TDemoPronto* FDemo;
};
TDemoPronto* Demo::FDemo = nullptr;

TEST_F(Demo, EveryErpTableExistsAndOrdersStartWithoutStatusEdi) {
  auto base = FDemo->Abre();
  QSet<QString> existentes;
  // System flag 0 keeps Firebird's own tables out. The names are trimmed because the system tables
  // pad them with blanks, and a padded name would never match in contains().
  for (const auto& linha :
       base->Consulta(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0")))
    existentes << linha.value(0);
  const QStringList tabelas = TabelasDemo();
  // Eight tables shared by the companies plus 16 for each of the two: 8 + 32 = 40. A table added
  // to the demo changes one of these numbers.
  EXPECT_EQ(tabelas.size(), 8 + 2 * 16);
  for (const QString& tabela : tabelas) EXPECT_TRUE(existentes.contains(tabela)) << tabela.toStdString();
  // The prefix covers the order tables of both companies in one count. With STARTING WITH the
  // underscore is a plain character, whereas LIKE would take it as a wildcard.
  EXPECT_EQ(
      Valor(*base, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS "
                                  "WHERE RDB$RELATION_NAME STARTING WITH 'PEDIDO_' AND RDB$FIELD_NAME = 'STATUS_EDI'")),
      QStringLiteral("0"));
  EXPECT_EQ(Valor(*base, QStringLiteral("SELECT MON$SQL_DIALECT FROM MON$DATABASE")), QStringLiteral("3"));
  EXPECT_EQ(Valor(*base, QStringLiteral("SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$DATABASE")),
            QStringLiteral("WIN1252"));
}

TEST_F(Demo, AccentsQuotesAndAmpersandsSurviveInWin1252) {
  auto base = FDemo->Abre();
  struct Caso {
    const char* sql;
    const char* esperado;
  } casos[] = {
      {"SELECT NOME FROM ENTIDADE_001 WHERE CODCLI = '00006'", "Moda Íris Comércio de Vestuário Ltda"},
      {"SELECT NOME FROM ENTIDADE_001 WHERE CODCLI = '00003'", "Loja \"O Barateiro\" Comércio de Roupas Ltda"},
      {"SELECT NOME FROM ENTIDADE_001 WHERE CODCLI = '00004'", "Souza & Filhos Confecções Ltda"},
      {"SELECT NOME_CID FROM CIDADE_002 WHERE COD_CID = 3", "João Pessoa"},
      {"SELECT EMP_NOME FROM EMPRESA WHERE EMP_PAT = '_002'", "Zandor Calçados do Nordeste Ltda"},
      // one byte per character: the text is stored in WIN1252, not as UTF-8 bytes
      {"SELECT OCTET_LENGTH(NOME) - CHAR_LENGTH(NOME) FROM ENTIDADE_001 WHERE CODCLI = '00006'", "0"},
  };
  // The literals are UTF-8 bytes of this source, so both sides are decoded before they are
  // compared. In the length case, a UTF-8 column would give 3 instead of 0, for the letters Í, é
  // and á of that name.
  for (const auto& caso : casos)
    EXPECT_EQ(Valor(*base, QString::fromUtf8(caso.sql)), QString::fromUtf8(caso.esperado)) << caso.sql;

  // Checking the start and the end shows that the long text came back whole, with its CRLF line
  // break and nothing after the closing tag.
  const QString xml = Valor(*base, QStringLiteral("SELECT XML FROM NOTA_XML_001 WHERE FATURA = '0000102'"));
  EXPECT_TRUE(xml.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<nfeProc")));
  EXPECT_TRUE(xml.contains(QStringLiteral("<xNome>Zandor Confecções Ltda</xNome>")));
  EXPECT_TRUE(xml.contains(QStringLiteral("Não aceitamos devolução")));
  EXPECT_TRUE(xml.endsWith(QStringLiteral("</nfeProc>")));
  // The same customer name is stored with a plain ampersand in ENTIDADE_001, but must be escaped
  // inside the XML to keep it well formed.
  const QString xmlAmp = Valor(*base, QStringLiteral("SELECT XML FROM NOTA_XML_001 WHERE FATURA = '0000107'"));
  EXPECT_TRUE(xmlAmp.contains(QStringLiteral("<xNome>Souza &amp; Filhos Confecções Ltda</xNome>")));
}

TEST_F(Demo, SeedHoldsTheRowsOfBothCompanies) {
  auto base = FDemo->Abre();
  // Values are compared as text, counts included, so one table can hold numbers, flags and names.
  // A change to the demo's seed has to be repeated here. The long join follows order 100003 to its
  // customer and its carrier, whose registration numbers contain letters as well as digits.
  struct Caso {
    const char* sql;
    const char* esperado;
  } casos[] = {
      {"SELECT COUNT(*) FROM EMPRESA", "2"},
      {"SELECT VALOR FROM EMP_PARAM WHERE EMPRESA = '001' AND TIPO = 'FAT' AND CODIGO = 70", "N"},
      {"SELECT VALOR FROM EMP_PARAM WHERE EMPRESA = '002' AND TIPO = 'FAT' AND CODIGO = 70", "S"},
      {"SELECT COUNT(*) FROM ARQLOCAL WHERE ARQUIVO = 'OPCOES_USUARIO'", "1"},
      {"SELECT COUNT(*) FROM PESQUISA", "7"},
      {"SELECT COUNT(*) FROM ACESSO", "8"},
      {"SELECT COUNT(*) FROM PEDIDO_001", "17"},
      {"SELECT COUNT(*) FROM PED_ITEN_001", "28"},
      {"SELECT COUNT(*) FROM PEDIDO_002", "5"},
      {"SELECT COUNT(*) FROM PEDIDO_001 WHERE BLOQUEIO <> 1 OR FINANCEIRO <> 1", "3"},
      {"SELECT COUNT(*) FROM PEDIDO_002 WHERE BLOQUEIO <> 1 OR FINANCEIRO <> 1", "1"},
      {"SELECT COUNT(*) FROM NOTA_XML_001", "6"},
      {"SELECT COUNT(*) FROM NOTA_XML_002", "2"},
      {"SELECT COUNT(*) FROM NOTA_ENTRA_001", "5"},
      {"SELECT COUNT(*) FROM NF_ENTRA_ITEN_001", "10"},
      {"SELECT COUNT(*) FROM NOTA_ENTRA_002", "1"},
      {"SELECT COUNT(DISTINCT DEPOSITO) FROM PA_ITEN_001", "2"},
      {"SELECT COUNT(DISTINCT DEPOSITO) FROM PA_ITEN_002", "2"},
      {"SELECT COUNT(*) FROM TABTRAN_001 WHERE TRIM(COALESCE(CONTATO, '')) <> ''", "3"},
      {"SELECT E.CNPJ || ' ' || T.CGC FROM PEDIDO_001 P JOIN ENTIDADE_001 E ON E.CODCLI = P.CODCLI "
       "JOIN TABTRAN_001 T ON T.CODIGO = P.TAB_TRANS WHERE P.NUMERO = '100003' AND P.BLOQUEIO = 1",
       "12.ABC.345/01DE-35 AG.7R9.T2M/0001-02"},
      {"SELECT COUNT(*) FROM ENTIDADE_002 WHERE CNPJ IS NULL OR CEP IS NULL", "0"},
  };
  for (const auto& caso : casos)
    EXPECT_EQ(Valor(*base, QString::fromUtf8(caso.sql)), QString::fromUtf8(caso.esperado)) << caso.sql;
}

TEST_F(Demo, IsqlOpensTheEmbeddedFile) {
  QProcess isql;
  // The path has no host, so isql opens the file through the embedded engine, and no password is
  // given. The character set makes it print UTF-8, which is what the decoding of its output below
  // expects.
  isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("UTF8"),
                                         QStringLiteral("-user"), QStringLiteral("SYSDBA"), FDemo->Base()});
  // A machine without isql-fb fails this test; it is not skipped.
  ASSERT_TRUE(isql.waitForStarted()) << "isql-fb não encontrado";
  // LIST ON prints each column as its name followed by the value, which is the form the search for
  // PEDIDOS and 17 relies on.
  isql.write(
      "SET LIST ON;\nSELECT COUNT(*) AS PEDIDOS FROM PEDIDO_001;\n"
      "SELECT NOME FROM ENTIDADE_001 WHERE CODCLI = '00004';\nQUIT;\n");
  // Closing the input gives isql an end of file, so it does not sit waiting for more commands.
  isql.closeWriteChannel();
  ASSERT_TRUE(isql.waitForFinished(60000));
  const QString saida = QString::fromUtf8(isql.readAllStandardOutput());
  EXPECT_EQ(isql.exitCode(), 0) << isql.readAllStandardError().toStdString();
  EXPECT_TRUE(saida.contains(QRegularExpression(QStringLiteral(R"(PEDIDOS\s+17)")))) << saida.toStdString();
  EXPECT_TRUE(saida.contains(QStringLiteral("Souza & Filhos Confecções Ltda"))) << saida.toStdString();
}

TEST_F(Demo, EdiIniPointsAtTheDatabaseWithoutHost) {
  TNelIniFile ini(FDemo->Pasta() + QStringLiteral("/EDI.ini"));
  ASSERT_TRUE(ini.Existe());
  EXPECT_EQ(ini.ReadString(QStringLiteral("Banco"), QStringLiteral("Banco")), QStringLiteral("FIREBIRD"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("Banco"), QStringLiteral("Servidor")), QString());
  // The path is absolute, so the program finds the database from any working directory.
  EXPECT_EQ(ini.ReadString(QStringLiteral("Banco"), QStringLiteral("Base")),
            QFileInfo(FDemo->Base()).absoluteFilePath());
  EXPECT_EQ(ini.ReadString(QStringLiteral("Banco"), QStringLiteral("usuario")), QStringLiteral("SYSDBA"));
  // The port is taken from the demo's constant, so this check follows it when it changes.
  EXPECT_EQ(ini.ReadString(QStringLiteral("Pier8"), QStringLiteral("URL")),
            QStringLiteral("https://127.0.0.1:%1").arg(kPortaPier8Demo));
  EXPECT_EQ(ini.ReadString(QStringLiteral("Pier8"), QStringLiteral("CertificadoCA")),
            FDemo->Pasta() + QStringLiteral("/pier8/ca.pem"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("Empresa"), QStringLiteral("EMP_PAT")), QStringLiteral("_001"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("Padrao"), QStringLiteral("DEPOSITO")), QStringLiteral("01"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("Armazem"), QStringLiteral("Ativo")), QStringLiteral("S"));
  EXPECT_TRUE(ini.ReadString(QStringLiteral("FTP"), QStringLiteral("Senha")).startsWith(QLatin1String("NELSEC1:")));
  // The API key and token are stored protected and open for this user.
  for (const char* chave : {"APIKey", "Token"}) {
    const QString guardado = ini.ReadString(QStringLiteral("Pier8"), QString::fromLatin1(chave));
    EXPECT_TRUE(guardado.startsWith(QStringLiteral("NELSEC1:"))) << chave;
    // Opening the secret needs the key file that TDemoPronto named in NELEDI_CHAVE. The prefix
    // shows that the file holds the protected form, and the 32 characters that the clear text
    // comes back from it.
    EXPECT_EQ(ini.ReadSegredo(QStringLiteral("Pier8"), QString::fromLatin1(chave)).size(), 32) << chave;
  }
}

TEST_F(Demo, AnExistingDatabaseIsNeverOverwritten) {
  const QFileInfo antes(FDemo->Base());
  // The refusal must name the problem and tell the user what to do, so both parts of the message
  // are checked. FAIL leaves the test at once if the second creation is accepted.
  try {
    CriaBaseDemo(FDemo->Pasta());
    FAIL() << "a base existente foi aceita";
  } catch (const ENelErro& e) {
    EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("já existe"))) << e.what();
    EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("Apague-a"))) << e.what();
  }
  const QFileInfo depois(FDemo->Base());
  EXPECT_EQ(depois.size(), antes.size());
  EXPECT_EQ(depois.lastModified(), antes.lastModified());
  auto base = FDemo->Abre();
  // The shared database must still open with its 17 orders, as other tests of the suite depend on
  // it.
  EXPECT_EQ(Valor(*base, QStringLiteral("SELECT COUNT(*) FROM PEDIDO_001")), QStringLiteral("17"));
}

// Uses a folder of its own instead of the shared demo, because it needs other options and an
// EDI.ini that is there before the demo is created.
TEST(DemoGerado, ExtraOrdersHaveItemsOfExistingProductsAndAnOldIniIsKept) {
  QTemporaryDir dir;
  QFile antigo(dir.filePath(QStringLiteral("EDI.ini")));
  ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
  antigo.write("[Banco]\r\nBase=outra.fdb\r\n");
  // Closing writes the buffered bytes to disk; before that, the demo could find an empty file to
  // keep.
  antigo.close();
  // The variable belongs to the whole process, so this replaces the key path set by an earlier
  // test. Each test that creates a demo sets its own.
  qputenv("NELEDI_CHAVE", QFile::encodeName(dir.filePath(QStringLiteral("chave/segredo.key"))));

  TOpcoesDemo opcoes;
  opcoes.Pedidos = 1200;
  const QString descricao = CriaBaseDemo(dir.path(), opcoes);
  // 17 orders of the first company, 5 of the second and the 1200 extra ones make 1222.
  EXPECT_TRUE(descricao.contains(QStringLiteral("1222 pedidos"))) << descricao.toStdString();
  EXPECT_TRUE(descricao.contains(QStringLiteral("EDI.ini.bak"))) << descricao.toStdString();
  QFile copia(dir.filePath(QStringLiteral("EDI.ini.bak")));
  ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
  EXPECT_EQ(copia.readAll(), QByteArray("[Banco]\r\nBase=outra.fdb\r\n"));

  auto base = TDemoBase::Abre(dir.filePath(QStringLiteral("ERP.FDB")));
  // Extra orders are numbered from 500001 on. NUMERO is compared as text, which works because
  // these numbers have the same number of digits.
  EXPECT_EQ(Valor(*base, QStringLiteral("SELECT COUNT(*) FROM PEDIDO_001 WHERE NUMERO >= '500001'")),
            QStringLiteral("1200"));
  // Five items per order, every one of an existing, active product, and an existing customer.
  EXPECT_EQ(Valor(*base, QStringLiteral("SELECT COUNT(*) FROM PED_ITEN_001 WHERE NUMERO >= '500001'")),
            QStringLiteral("6000"));
  // The left join keeps item lines whose product does not exist, with a NULL code, so one count
  // finds both missing and inactive products. It covers the seeded lines as well as the extra
  // ones.
  EXPECT_EQ(Valor(*base, QStringLiteral("SELECT COUNT(*) FROM PED_ITEN_001 I LEFT JOIN PRODUTO_001 P "
                                        "ON (P.CODIGO = I.CODIGO) WHERE P.CODIGO IS NULL OR P.ATIVO <> 'S'")),
            QStringLiteral("0"));
  EXPECT_EQ(Valor(*base, QStringLiteral("SELECT COUNT(*) FROM PEDIDO_001 P LEFT JOIN ENTIDADE_001 E "
                                        "ON (E.CODCLI = P.CODCLI) WHERE E.CODCLI IS NULL")),
            QStringLiteral("0"));
  // The order's value must equal the sum of quantity times price over its lines, to the last
  // decimal, since the comparison has no tolerance.
  EXPECT_EQ(Valor(*base, QStringLiteral(
                             "SELECT COUNT(*) FROM PEDIDO_001 P WHERE P.NUMERO >= '500001' AND "
                             "P.VALOR <> (SELECT SUM(QTDE * PRECO) FROM PED_ITEN_001 I WHERE I.NUMERO = P.NUMERO)")),
            QStringLiteral("0"));
}

}  // namespace

namespace {

// Makes the creation fail on the key file, checks that the folder is as it was, then repeats the
// run in that same folder.
TEST(DemoFalha, AFailedRunLeavesNothingBehindAndCanBeRepeated) {
  QTemporaryDir dir;
  QFile antigo(dir.filePath(QStringLiteral("EDI.ini")));
  ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
  antigo.write("[Banco]\r\nBase=antiga.fdb\r\n");
  antigo.close();
  // The key that protects the settings' secrets cannot be written under a regular file.
  QFile bloqueio(dir.filePath(QStringLiteral("bloqueio")));
  ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
  bloqueio.close();
  // A path below a regular file cannot be created by any user, so the failure does not depend on
  // folder permissions, which an administrator account would pass.
  qputenv("NELEDI_CHAVE", QFile::encodeName(dir.filePath(QStringLiteral("bloqueio/chave.key"))));
  EXPECT_THROW(CriaBaseDemo(dir.path()), ENelErro);
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("ERP.FDB"))));
  // A leftover copy would mean that the user's settings had been moved aside for a demo that does
  // not exist.
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("EDI.ini.bak"))));
  ASSERT_TRUE(antigo.open(QIODevice::ReadOnly));
  EXPECT_EQ(antigo.readAll(), QByteArray("[Banco]\r\nBase=antiga.fdb\r\n"));
  // Closed again so that the second run can replace the file.
  antigo.close();

  qputenv("NELEDI_CHAVE", QFile::encodeName(dir.filePath(QStringLiteral("chave/segredo.key"))));
  // A database left by the failed run would be refused here as already existing, so this success
  // also shows that the cleanup was complete.
  EXPECT_NO_THROW(CriaBaseDemo(dir.path()));
  EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("ERP.FDB"))));
}

}  // namespace
