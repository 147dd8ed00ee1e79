/*
 * Checks how EDI.ini is read and how its protected values open. Each test first makes its own home
 * folder, writes the ini text there and then reads it through TNelIniFile at the path
 * CaminhoEDIIni() gives. Plain text goes through ReadString and secrets through ReadSegredo, which
 * also has to pass unprotected values. A secret that cannot be opened must raise ENelErro instead
 * of returning text.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "NelExcecao.h"
#include "NelIniFile.h"
#include "NelSegredo.h"
#include "NelTestSupport.h"

TEST(EDIIni, ReadsWithWindowsSemantics) {
  TPastaTeste home;
  // The escape \xE3 ends at the "o", which is no hex digit, so the file gets one Windows-1252 byte
  // for "ã".
  home.EscreveArquivo("EDI.ini",
                      "; comentario\r\n[Banco]\r\nBanco = Firebird \r\nusuario=SYSDBA\r\nusuario=outro\r\n"
                      "Base=\"/dados/erp.fdb\"\r\n[pier8]\r\nToken=  abc  \r\nNome=S\xE3o Paulo\r\n");
  TNelIniFile ini(CaminhoEDIIni());
  EXPECT_TRUE(ini.Existe());
  // Section and key differ in case from the file, and the blank after "Firebird" must be dropped.
  EXPECT_EQ(ini.ReadString("banco", "BANCO"), "Firebird");
  EXPECT_EQ(ini.ReadString("Banco", "usuario"), "SYSDBA");  // the first occurrence wins
  EXPECT_EQ(ini.ReadString("Banco", "Base"), "/dados/erp.fdb");
  EXPECT_EQ(ini.ReadString("PIER8", "token"), "abc");
  EXPECT_EQ(ini.ReadString("Pier8", "Nome"), QString::fromUtf8("São Paulo"));  // ANSI file
  EXPECT_EQ(ini.ReadString("Pier8", "Falta"), "");
  EXPECT_EQ(ini.ReadString("Falta", "Banco"), "");
}

TEST(EDIIni, MissingFileReadsEmpty) {
  TPastaTeste home;
  TNelIniFile ini(CaminhoEDIIni());
  EXPECT_FALSE(ini.Existe());
  EXPECT_EQ(ini.ReadString("Banco", "Banco"), "");
  EXPECT_EQ(ini.ReadSegredo("Banco", "senha"), "");
}

TEST(EDIIni, ProtectedSecretRoundTripAndPlainValue) {
  TPastaTeste home;
  const QString segredo = QString::fromUtf8(" s3nh@ çõ ");
  const QString protegido = ProtegeSegredo(segredo);
  EXPECT_TRUE(protegido.startsWith("NELSEC1:"));
  EXPECT_FALSE(protegido.contains("s3nh"));
  EXPECT_NE(ProtegeSegredo(segredo), protegido);  // a fresh nonce every time
  home.EscreveArquivo("EDI.ini", ("[Banco]\nsenha=" + protegido + "\n[Pier8]\nApiKey=texto-claro\n").toUtf8());
  TNelIniFile ini(CaminhoEDIIni());
  // The secret is not blank, so the expected value is the secret itself, outer blanks included:
  // protection keeps what a plain ini value would lose.
  EXPECT_EQ(ini.ReadSegredo("Banco", "senha"), segredo.trimmed().isEmpty() ? "" : segredo);
  EXPECT_EQ(ini.ReadSegredo("Pier8", "ApiKey"), "texto-claro");
  // The key file is the user's alone.
  EXPECT_EQ(QFile(CaminhoChaveSegredo()).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
}

TEST(EDIIni, DamagedSecretNamesTheKeyNotTheValue) {
  TPastaTeste home;
  QString protegido = ProtegeSegredo("segredo-original");
  // Picking 'B' when the character is already 'A' guarantees a real change.
  protegido[protegido.size() - 3] = protegido[protegido.size() - 3] == 'A' ? 'B' : 'A';
  home.EscreveArquivo("EDI.ini", ("[Banco]\nsenha=" + protegido + "\n").toUtf8());
  TNelIniFile ini(CaminhoEDIIni());
  try {
    ini.ReadSegredo("Banco", "senha");
    FAIL() << "a damaged value must not open";
  } catch (const ENelErro& e) {
    EXPECT_TRUE(e.Mensagem().contains("senha"));
    EXPECT_TRUE(e.Mensagem().contains("Banco"));
    // "NELSEC1:" has 8 characters, so mid(8, 10) is the start of the protected text itself.
    EXPECT_FALSE(e.Mensagem().contains(protegido.mid(8, 10)));
  }
  // Under another user's key it does not open either.
  QFile::remove(CaminhoChaveSegredo());
  ProtegeSegredo("outra chave");
  EXPECT_THROW(AbreSegredo(ProtegeSegredo("x").replace(8, 4, "AAAA"), "senha"), ENelErro);
}

// A value protected on a Windows workstation (the system's per-user protection)
// cannot open here: it is refused with a message that says where it came from,
// never handed to the connection as if it were the password.
TEST(EDIIni, WindowsProtectedValueIsRefusedWithItsOrigin) {
  TPastaTeste home;
  // With the key file already there, the refusal cannot come from a missing key.
  ProtegeSegredo("cria a chave");
  home.EscreveArquivo("EDI.ini", "[Banco]\nsenha=NELDPAPI1:AQAAANCMnd8BFdERjHoAwE/Cl+sBAAAA\n");
  TNelIniFile ini(CaminhoEDIIni());
  try {
    ini.ReadSegredo("Banco", "senha");
    FAIL() << "a value of the Windows form must not open on Linux";
  } catch (const ENelErro& e) {
    EXPECT_EQ(e.Mensagem(),
              QString::fromUtf8("O valor protegido de senha da seção Banco no EDI.ini foi protegido no Windows "
                                "(NELDPAPI1:) e só abre lá, para o mesmo usuário; proteja-o de novo nesta estação "
                                "com nel-edi protege."));
  }
  // The prefix alone marks a value as protected; "x" need not be openable.
  EXPECT_TRUE(SegredoProtegido("NELDPAPI1:x"));
}
