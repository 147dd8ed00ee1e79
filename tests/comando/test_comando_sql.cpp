// nel-edi sql -e as the operator runs it: the server's error on standard
// error and the SQL log line naming the command, also when the log cannot be
// written (that failure goes to the event log).
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSysInfo>

#include "../exporta/LeituraExportacao.h"
#include "NelDemo.h"
#include "NelTestSupport.h"

namespace {

class ComandoSql : public ::testing::Test {
 protected:
  void SetUp() override { CriaBaseDemo(home.Caminho()); }
  // Standard error of the run.
  QString Executa(const QString& instrucao, const QStringList& opcoes = {}, int status = 1) {
    QProcess p;
    p.start(NEL_EDI_EXE, QStringList{"--home", home.Caminho(), "sql", "-e", instrucao} + opcoes);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    EXPECT_EQ(p.exitCode(), status);
    return QString::fromLocal8Bit(p.readAllStandardError());
  }
  // Every file of a folder of the home, one after the other.
  QString LePasta(const QString& pasta) {
    QString texto;
    for (const QString& nome : QDir(home.Caminho(pasta)).entryList(QDir::Files))
      texto += QString::fromLatin1(home.LeArquivo(pasta + "/" + nome));
    return texto;
  }
  TPastaTeste home;
};

TEST_F(ComandoSql, OErroDoServidorSobreviveAoLogSQLQueNaoPodeSerGravado) {
  // Today's and tomorrow's log names are taken by folders.
  for (const QDate dia : {QDate::currentDate(), QDate::currentDate().addDays(1)})
    QDir().mkpath(
        home.Caminho("Logs/" + QSysInfo::machineHostName().left(15) + "-" + dia.toString("yyyyMMdd") + ".log"));
  const QString erro = Executa("UPDATE NAO_EXISTE SET A = 1");
  EXPECT_TRUE(erro.contains("Table unknown")) << erro.toStdString();
  EXPECT_FALSE(erro.contains("log SQL")) << erro.toStdString();
  const QString eventos = LePasta("Log");
  EXPECT_TRUE(eventos.contains("|Log SQL|E|Erro de E/S ao gravar o log SQL")) << eventos.toStdString();
}

TEST_F(ComandoSql, ALinhaDoLogSQLNomeiaOComandoEFicaNumaLinha) {
  Executa("UPDATE NAO_EXISTE SET A = 1");
  const QString log = LePasta("Logs");
  EXPECT_TRUE(log.contains("|nel-edi sql|")) << log.toStdString();
  EXPECT_TRUE(log.contains("Table unknown")) << log.toStdString();
  EXPECT_EQ(log.count("\r\n"), 1) << log.toStdString();
  EXPECT_EQ(log.count('\n'), 1) << log.toStdString();
}

TEST_F(ComandoSql, FormatoESaidaGravamALinhaNoArquivoComoAGradeExporta) {
  const QString sql = "SELECT EMP_PAT, EMP_NOME FROM EMPRESA ORDER BY EMP_PAT";
  EXPECT_EQ(Executa(sql, {"--formato", "txt", "--saida", home.Caminho("empresas")}, 0),
            "Exportação concluída com sucesso.\r\nArquivo: " + home.Caminho("empresas.txt") + "\n");
  EXPECT_TRUE(home.LeArquivo("empresas.txt").startsWith("EMP_PAT;EMP_NOME;\r\n_001;"));
  Executa(sql, {"--saida", home.Caminho("empresas.xlsx"), "--formato", "xlsx"}, 0);
  const QJsonObject c = LeExportacao("xlsx", home.Caminho("empresas.xlsx")).toObject()["celulas"].toObject();
  EXPECT_EQ(c["B1"].toObject()["valor"], "EMP_NOME");
  EXPECT_EQ(c["A2"].toObject()["valor"], "_001");
}

TEST_F(ComandoSql, FormatoSemSaidaOuDesconhecidoEErroDeUso) {
  const QString sql = "SELECT EMP_PAT FROM EMPRESA";
  EXPECT_TRUE(Executa(sql, {"--formato", "txt"}, 2).contains("--formato e --saida andam juntos."));
  EXPECT_TRUE(Executa(sql, {"--formato", "pdfx", "--saida", "x"}, 2)
                  .contains("--formato: formato desconhecido \"pdfx\" (txt|html|xml|doc|xlsx|pdf|pdf-paisagem)."));
}

// The PDF report needs no display: without one the command draws offscreen.
// The banner is the demo's [Relatorio] Rodape; the document is the RTF table.
TEST_F(ComandoSql, PdfSemTelaEDocumento) {
  const QString sql = "SELECT EMP_PAT, EMP_NOME FROM EMPRESA ORDER BY EMP_PAT";
  QProcess p;
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  for (const char* nome : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) ambiente.remove(nome);
  p.setProcessEnvironment(ambiente);
  p.start(NEL_EDI_EXE, {"--home", home.Caminho(), "sql", "-e", sql, "--formato", "pdf-paisagem", "--saida",
                        home.Caminho("empresas")});
  p.waitForFinished(60000);
  EXPECT_EQ(p.exitCode(), 0);
  // Qt may warn before it (a missing XDG_RUNTIME_DIR); the command's own line comes last.
  const QString erro = QString::fromLocal8Bit(p.readAllStandardError());
  EXPECT_TRUE(erro.endsWith("PDF gerado com sucesso.\r\nArquivo: " + home.Caminho("empresas.pdf") + "\n"))
      << erro.toStdString();
  QProcess texto;
  texto.start("pdftotext", {"-layout", home.Caminho("empresas.pdf"), "-"});
  texto.waitForFinished(60000);
  const QString lido = QString::fromUtf8(texto.readAllStandardOutput());
  for (const char* esperado : {"Zandor EDI", "EMP_NOME", "Zandor Calçados do Nordeste Ltda", "Pág.: 1",
                               "Zandor Distribuidora - (11) 5555-0100"})
    EXPECT_TRUE(lido.contains(QString::fromUtf8(esperado))) << esperado << "\n" << lido.toStdString();

  Executa(sql, {"--formato", "doc", "--saida", home.Caminho("empresas")}, 0);
  EXPECT_TRUE(home.LeArquivo("empresas.doc").startsWith("{\\rtf1\\ansi"));
}

// A result wider than the page: all of its columns reach the report, on as
// many pages as they take, in both orientations.
TEST_F(ComandoSql, PdfDeMuitasColunasNaoDeixaNenhumaDeFora) {
  QStringList colunas;
  for (int c = 1; c <= 12; ++c) colunas << QString("'c%1 ' || EMP_NOME AS A%1").arg(c, 2, 10, QChar('0'));
  const QString sql = "SELECT " + colunas.join(", ") + " FROM EMPRESA";
  for (const char* formato : {"pdf", "pdf-paisagem"}) {
    SCOPED_TRACE(formato);
    const QString arquivo = home.Caminho(QString("largo-%1.pdf").arg(formato));
    Executa(sql, {"--formato", formato, "--saida", arquivo}, 0);
    QProcess texto;
    texto.start("pdftotext", {arquivo, "-"});
    texto.waitForFinished(60000);
    const QString lido = QString::fromUtf8(texto.readAllStandardOutput());
    for (int c = 1; c <= 12; ++c) {
      const QString n = QString("%1").arg(c, 2, 10, QChar('0'));
      EXPECT_TRUE(lido.contains("A" + n)) << "caption A" << n.toStdString() << "\n" << lido.toStdString();
      EXPECT_TRUE(lido.contains("c" + n + " ")) << "a cell of A" << n.toStdString();
    }
  }
}

}  // namespace
