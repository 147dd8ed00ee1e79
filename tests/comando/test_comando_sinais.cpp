// kill PID and Ctrl+C on a running nel-edi: the window closes as its close
// button closes it and the process leaves; a command ends with exit status 1
// and nothing marked that was not done. The embedded Firebird engine would take
// both signals for itself and shut the connection down under the window.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QThread>

#include "NelDemo.h"
#include "NelLeituraDeFora.h"
#include "NelTestSupport.h"
#include "Pier8Servidores.h"

namespace {
// Whether process `pid` has `arquivo` open (Linux: its /proc descriptors).
bool TemAberto(qint64 pid, const QString& arquivo) {
  const QString alvo = QFileInfo(arquivo).canonicalFilePath();
  for (QDirIterator it(QString("/proc/%1/fd").arg(pid), QDir::System | QDir::Files); it.hasNext();)
    if (QFileInfo(it.next()).symLinkTarget() == alvo) return true;
  return false;
}

// Waits for `condicao`, checking every 50 ms, at most `segundos`.
template <class F>
bool Espera(F condicao, int segundos) {
  for (int i = 0; i < segundos * 20; ++i) {
    if (condicao()) return true;
    QThread::msleep(50);
  }
  return condicao();
}

struct TCasoSinal {
  const char* nome;
  int sinal;
};
const TCasoSinal kSinais[] = {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}};

class SinalTermino : public ::testing::TestWithParam<TCasoSinal> {
 protected:
  void SetUp() override { CriaBaseDemo(home.Caminho()); }
  QStringList Arquivos() const {
    QStringList nomes;
    for (QDirIterator it(home.Caminho(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
      nomes << QDir(home.Caminho()).relativeFilePath(it.next());
    nomes.sort();
    return nomes;
  }
  TPastaTeste home;
};
}  // namespace

TEST_P(SinalTermino, TheWindowClosesAndTheProcessLeavesCleanly) {
  const QStringList antes = Arquivos();
  QProcess janela;
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  ambiente.insert("QT_QPA_PLATFORM", "offscreen");
  janela.setProcessEnvironment(ambiente);
  janela.start(NEL_EDI_EXE, {"--home", home.Caminho()});
  ASSERT_TRUE(janela.waitForStarted());
  // Connected: the engine has the ERP open inside the window's process.
  ASSERT_TRUE(Espera([&] { return TemAberto(janela.processId(), home.Caminho("ERP.FDB")); }, 120))
      << janela.readAllStandardError().toStdString();
  ASSERT_EQ(::kill(static_cast<pid_t>(janela.processId()), GetParam().sinal), 0);

  // With no run in progress the loop ends as after the close button.
  EXPECT_TRUE(janela.waitForFinished(10000)) << "still running after the signal";
  EXPECT_EQ(janela.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(janela.exitCode(), 0) << janela.readAllStandardError().toStdString();
  // Nothing left behind: no other file in the home than the log, a database
  // another process opens and reads.
  QStringList novos = Arquivos();
  for (const QString& nome : antes) novos.removeAll(nome);
  novos.removeIf([](const QString& nome) { return nome.startsWith("Log/NelEDI_"); });
  EXPECT_EQ(novos, QStringList());
  EXPECT_TRUE(LeDeForaPorProcesso(NEL_EDI_EXE, home.Caminho(), "SELECT COUNT(*) AS N FROM EMPRESA").startsWith("N;\n"));
}

// A transmission killed while the service is slow to answer one order: the
// process ends at once with status 1, and only orders the service accepted
// carry STATUS_EDI "1".
TEST_P(SinalTermino, ACommandEndsWithStatusOneAndMarksOnlyWhatWasDone) {
  TSimuladorPier8 simulador;
  ASSERT_TRUE(simulador.Pronto());
  QString ini = QString::fromUtf8(home.LeArquivo("EDI.ini"));
  ini.replace(QRegularExpression("URL=[^\r\n]*"), "URL=" + simulador.URL);
  ini.replace(QRegularExpression("CertificadoCA=[^\r\n]*"), "CertificadoCA=" + simulador.CertificadoCA);
  home.EscreveArquivo("EDI.ini", ini.toUtf8());
  // The first order is answered at once, every later one only after a minute.
  simulador.DefineRegras(R"({"*": {"modo": "aceitar", "atraso": 60}, "100001": "aceitar"})");

  QProcess run;
  run.start(NEL_EDI_EXE, {"--home", home.Caminho(), "pier8", "transmitir", "--pedidos", "pendentes"});
  run.closeWriteChannel();
  ASSERT_TRUE(Espera([&] { return !simulador.Requisicoes().isEmpty(); }, 120))
      << run.readAllStandardError().toStdString();
  // The run is past the first answer, on its way with a slow one.
  ASSERT_EQ(::kill(static_cast<pid_t>(run.processId()), GetParam().sinal), 0);
  EXPECT_TRUE(run.waitForFinished(10000)) << "still running after the signal";
  EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(run.exitCode(), 1);

  const QList<QJsonObject> respondidas = simulador.Requisicoes();
  ASSERT_EQ(respondidas.size(), 1);
  EXPECT_EQ(respondidas[0]["pedido"].toString(), "100001");
  const QString marcados = LeDeForaPorProcesso(NEL_EDI_EXE, home.Caminho(),
                                               "SELECT NUMERO FROM PEDIDO_001 WHERE STATUS_EDI = '1' ORDER BY NUMERO");
  EXPECT_TRUE(marcados == "NUMERO;\n" || marcados == "NUMERO;\n100001;\n") << marcados.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sinais, SinalTermino, ::testing::ValuesIn(kSinais),
                         [](const auto& caso) { return std::string(caso.param.nome); });
