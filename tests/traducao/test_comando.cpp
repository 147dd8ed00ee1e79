// nel-edi sql --traduzir as a process: the worked examples byte for byte.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>

#include "CasosTraducao.h"
#include "NelNumerosC.h"

namespace {

// Runs the nel-edi executable with its sql subcommand, writes a statement to its standard input
// and checks the exit code and both output streams. Executa does the process work and returns a
// TResultado; Traduz adds --traduzir and the driver. The tests expect code 0 with the translation
// on standard output, 1 with only a message on the error stream when the translation fails, and 2
// for wrong usage.
struct TResultado {
  int codigo = -1;
  QByteArray saida, erro;
};

class ComandoTraduzir : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // An application object may already exist when this suite starts, and Qt allows only one at a
    // time.
    if (!QCoreApplication::instance()) {
      // QCoreApplication keeps references to argc and argv, so they are static and outlive this
      // function.
      static int argc = 1;
      static char nome[] = "test_traducao";
      static char* argv[] = {nome, nullptr};
      new TComNumerosC<QCoreApplication>(argc, argv);
    }
  }

  static TResultado Executa(const QStringList& args, const QByteArray& entrada) {
    QProcess p;
    p.start(QStringLiteral(NEL_EDI_EXE), QStringList{QStringLiteral("sql")} + args);
    EXPECT_TRUE(p.waitForStarted());
    p.write(entrada);
    // Closing the channel marks the end of the input; a command reading to the end would otherwise
    // wait until the time limit.
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(30000));
    // The exit code means nothing after a crash, so -1 stands for it, a code that no test expects.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
  }

  static TResultado Traduz(const char* driver, const QByteArray& entrada) {
    return Executa({QStringLiteral("--traduzir"), QStringLiteral("--driver"), QString::fromLatin1(driver)}, entrada);
  }
};

TEST_F(ComandoTraduzir, ExemplosSaemByteAByte) {
  int exemplos = 0;
  for (const TCasoTraducao& c : CasosTraducao()) {
    if (!c.exemplo) continue;
    ++exemplos;
    // Typed at a terminal: lines end in LF; the command joins them with CR LF.
    QByteArray entrada(c.entrada);
    entrada.replace("\r\n", "\n");
    const TResultado r = Traduz(c.driver, entrada + "\n");
    EXPECT_EQ(r.codigo, 0) << c.nome;
    EXPECT_EQ(r.saida.toStdString(), (QByteArray(c.esperado) + "\r\n").toStdString()) << c.nome;
    EXPECT_TRUE(r.erro.isEmpty()) << c.nome << ": " << r.erro.toStdString();
  }
  // Keeps the test from passing when no case is marked as an example.
  EXPECT_GT(exemplos, 0);
}

TEST_F(ComandoTraduzir, LinhasDaEntradaViramCrLfComUmNoFim) {
  const QByteArray esperado = "SELECT A\r\nFROM T\r\nORDER BY A DESC\r\n";
  // The last line has no break in the input and still ends in CR LF.
  EXPECT_EQ(Traduz("FB", "SELECT A\nFROM T\nORDER BY A DESCENDING").saida, esperado);
  // Input already in CR LF gives the same bytes, with no doubled CR.
  EXPECT_EQ(Traduz("FB", "SELECT A\r\nFROM T\r\nORDER BY A DESCENDING\r\n").saida, esperado);
  // Empty input gives empty output, not a lone CR LF.
  const TResultado vazio = Traduz("PG", "");
  EXPECT_EQ(vazio.codigo, 0);
  EXPECT_TRUE(vazio.saida.isEmpty());
  // Text is UTF-8 both ways.
  EXPECT_EQ(Traduz("Ora", "SELECT 'ação' FROM T WHERE D = '12/31/2020'\n").saida,
            QByteArray("SELECT 'ação' FROM T WHERE D = '31/12/2020'\r\n"));
}

TEST_F(ComandoTraduzir, FlagDeHoraInvalidaVaiParaOErroComSaida1) {
  const TResultado r = Traduz("FB", "SELECT HORA[01/02/2020 10:30:00, False] FROM T\n");
  EXPECT_EQ(r.codigo, 1);
  EXPECT_TRUE(r.saida.isEmpty());
  // The blank after the comma belongs to the flag, so the message quotes ' False'. The trim only
  // drops what surrounds the whole message, such as its line end.
  EXPECT_EQ(QString::fromUtf8(r.erro).trimmed(), "' False' não é um valor lógico válido");
}

TEST_F(ComandoTraduzir, MacroMalformadaSaiCom1) {
  const TResultado r = Traduz("Ora", "FIRST[(SELECT A FROM T) X, 1]\n");
  EXPECT_EQ(r.codigo, 1);
  EXPECT_TRUE(r.saida.isEmpty());
  EXPECT_EQ(QString::fromUtf8(r.erro).trimmed(),
            "Macro FIRST[...] malformada (falta o tipo 'E' ou 'I'): FIRST[(SELECT A FROM T) X, 1]");
}

TEST_F(ComandoTraduzir, DriverAusenteOuDesconhecidoEErroDeUso) {
  EXPECT_EQ(Executa({QStringLiteral("--traduzir")}, "SELECT 1\n").codigo, 2);
  EXPECT_EQ(Traduz("MSSQL", "SELECT 1\n").codigo, 2);
  // Driver names are matched by exact case: "ora" is refused although "Ora" works.
  EXPECT_EQ(Traduz("ora", "SELECT 1\n").codigo, 2);
  EXPECT_EQ(Executa({QStringLiteral("--traduzir"), QStringLiteral("--driver=PG")}, "SELECT 1\n").saida,
            QByteArray("SELECT 1\r\n"));
}

}  // namespace
