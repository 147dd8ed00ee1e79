/*
 * Checks the log writer, the filter builder and the number and date formatting against exact
 * expected text. The log tests work in a TPastaTeste folder and set the clock through
 * DefineRelogio, because the date picks the file name and the time opens each line. The last test
 * changes the formats shared through Estacao and puts them back.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "NelEstacao.h"
#include "NelRelogio.h"
#include "NelTestSupport.h"
#include "untFuncoes.h"

namespace {
// Year and month are fixed, so day 15 gives the log name NelEDI_261215.
QDateTime Momento(int d, int h, int m, int s) { return QDateTime(QDate(2026, 12, d), QTime(h, m, s)); }
}  // namespace

TEST(RegistraLog, WritesTheLineByteForByte) {
  TPastaTeste home;
  DefineRelogio([] { return Momento(15, 9, 5, 7); });
  // The carriage return and the line feed each become a blank, hence two blanks in the expected
  // line, and "ã" is written as the single byte E3.
  RegistraLog(QString::fromUtf8("Pedido 12\r\nnão enviado"), "ProcessaPedido", "E");
  RegistraLog("ok", "DadosINI", "I");
  EXPECT_EQ(home.LeArquivo("Log/NelEDI_261215.log"),
            QByteArray("09:05:07|ProcessaPedido|E|Pedido 12  n\xE3o enviado|\r\n"
                       "09:05:07|DadosINI|I|ok|\r\n"));
}

TEST(RegistraLog, TakesTheDateWhenTheLineIsWritten) {
  TPastaTeste home;
  QDateTime agora = Momento(15, 23, 59, 59);
  // Captured by reference: assigning agora below moves the clock without defining it again.
  DefineRelogio([&] { return agora; });
  RegistraLog("antes", "T", "I");
  agora = Momento(16, 0, 0, 1);
  RegistraLog("depois", "T", "I");
  EXPECT_EQ(home.LeArquivo("Log/NelEDI_261215.log"), "23:59:59|T|I|antes|\r\n");
  EXPECT_EQ(home.LeArquivo("Log/NelEDI_261216.log"), "00:00:01|T|I|depois|\r\n");
}

// The day's file stays open between lines: a file removed or moved away in
// between (by hand, by a clean-up) is made again, and the moved one keeps
// only what it held.
TEST(RegistraLog, AFileRemovedOrMovedAwayIsMadeAgain) {
  TPastaTeste home;
  DefineRelogio([] { return Momento(15, 9, 0, 0); });
  RegistraLog("um", "T", "I");
  ASSERT_TRUE(QFile::remove(home.Caminho("Log/NelEDI_261215.log")));
  RegistraLog("dois", "T", "I");
  EXPECT_EQ(home.LeArquivo("Log/NelEDI_261215.log"), "09:00:00|T|I|dois|\r\n");
  // A handle still open on the renamed file could go on writing to it, so the checks below look at
  // both files.
  ASSERT_TRUE(QFile::rename(home.Caminho("Log/NelEDI_261215.log"), home.Caminho("Log/guardado.log")));
  RegistraLog("tres", "T", "I");
  EXPECT_EQ(home.LeArquivo("Log/guardado.log"), "09:00:00|T|I|dois|\r\n");
  EXPECT_EQ(home.LeArquivo("Log/NelEDI_261215.log"), "09:00:00|T|I|tres|\r\n");
  // This time the folder goes as well, and the next line must bring back both folder and file.
  ASSERT_TRUE(QDir(home.Caminho("Log")).removeRecursively());
  RegistraLog("quatro", "T", "I");
  EXPECT_EQ(home.LeArquivo("Log/NelEDI_261215.log"), "09:00:00|T|I|quatro|\r\n");
}

TEST(RegistraLog, UnwritableFolderMeansNoLog) {
  TPastaTeste home;
  // A file where the Log folder should be: the folder can never be made
  // (a read-only folder would not stop root, who runs CI).
  home.EscreveArquivo("Log", "not a folder");
  RegistraLog("nada", "T", "I");  // must not raise
  EXPECT_EQ(home.LeArquivo("Log"), "not a folder");
  // A log file that cannot be opened: nothing is written, nothing is raised.
  TPastaTeste outra;
  // A folder bearing the log file's own name makes the opening fail. The clock set next must give
  // that same day, or another file name would be tried.
  QDir().mkpath(outra.Caminho("Log/NelEDI_261215.log"));
  DefineRelogio([] { return Momento(15, 9, 0, 0); });
  RegistraLog("nada", "T", "I");
  EXPECT_TRUE(QFileInfo(outra.Caminho("Log/NelEDI_261215.log")).isDir());
}

// nome becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct CasoFiltro {
  const char* nome;
  const char* campos;
  const char* valores;
  const char* esperado;
};

class MontaFiltroCasos : public ::testing::TestWithParam<CasoFiltro> {};

TEST_P(MontaFiltroCasos, BuildsTheCondition) {
  EXPECT_EQ(MontaFiltro(GetParam().campos, GetParam().valores), GetParam().esperado);
}

// Fields and values are paired by position around ";". A semicolon at the very end separates
// nothing and stays in the text, and a missing value leaves its "like" with nothing after it.
INSTANTIATE_TEST_SUITE_P(
    Tabela, MontaFiltroCasos,
    ::testing::Values(CasoFiltro{"UmCampo", "CODCLI", "'12'", " 1=1  and CODCLI like '12'"},
                      CasoFiltro{"Vazio", "", "", " 1=1  and  like "},
                      CasoFiltro{"PontoEVirgulaFinalFica", "CODCLI;", "'1';", " 1=1  and CODCLI; like '1';"},
                      CasoFiltro{"DoisCampos", "A;B", "'1';'2'", " 1=1  and A like '1' and B like '2'"},
                      CasoFiltro{"FaltaValor", "A;B", "'1'", " 1=1  and A like '1' and B like "}),
    [](const auto& info) { return std::string(info.param.nome); });

// Very large and very small values turn to an exponent written without plus sign or padding, while
// 100000 stays in plain digits.
TEST(FloatToStrPonto, WritesAPoint) {
  const std::pair<double, const char*> casos[] = {{1234.5, "1234.5"}, {2, "2"},       {0.1, "0.1"},
                                                  {-3.25, "-3.25"},   {1e20, "1E20"}, {0.00001, "1E-5"},
                                                  {100000, "100000"}};
  for (auto [valor, texto] : casos) EXPECT_EQ(FloatToStrPonto(valor), texto) << valor;
}

// Midnight is a valid time and is written out, whereas an invalid date or time gives empty text.
// The 999 milliseconds are cut off, not rounded up.
TEST(Estacao, DatesAndTimesInTheWorkstationsFormats) {
  EXPECT_EQ(DataParaTexto(QDate(2026, 12, 5)), "05/12/2026");
  EXPECT_EQ(DataParaTexto(QDate(1899, 1, 31)), "31/01/1899");
  EXPECT_EQ(DataParaTexto(QDate()), "");
  EXPECT_EQ(HoraParaTexto(QTime(0, 0)), "00:00:00");
  EXPECT_EQ(HoraParaTexto(QTime(23, 59, 59, 999)), "23:59:59");
  EXPECT_EQ(HoraParaTexto(QTime()), "");
  EXPECT_EQ(DataHoraParaTexto(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))), "02/01/2026 03:04:05");
  // Another workstation's formats.
  const TNelEstacao antes = Estacao();
  Estacao().FormatoData = "d/M/yy";
  Estacao().FormatoHora = "H:mm";
  EXPECT_EQ(DataParaTexto(QDate(2026, 12, 5)), "5/12/26");
  EXPECT_EQ(HoraParaTexto(QTime(7, 5, 9)), "7:05");
  // The formats are shared, so later tests would see the changed ones. The checks above are
  // EXPECT, which lets a failing test still reach this line.
  Estacao() = antes;
}
