// nel-edi servico and nel-edi estado as an administrator runs them: the built
// executable on a demo home, both partners' simulators on loopback, signals
// sent to the real process.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <iostream>

#include "NelDemo.h"
#include "NelLeituraDeFora.h"
#include "NelTestSupport.h"
#include "Pier8Servidores.h"
#include "SimuladorArmazem.h"

namespace {
struct TSaida {
  int status;
  QString saida, erro;
};

TSaida Termina(QProcess& p) {
  p.waitForFinished(300000);
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAllStandardOutput()),
          QString::fromLocal8Bit(p.readAllStandardError())};
}

// Waits for `condicao`, checking every 100 ms, at most `segundos`.
template <class F>
bool Espera(F condicao, int segundos) {
  for (int i = 0; i < segundos * 10; ++i) {
    if (condicao()) return true;
    QThread::msleep(100);
  }
  return condicao();
}

class Servico : public ::testing::Test {
 protected:
  void Cria(int pedidos = 0) { CriaBaseDemo(home.Caminho(), TOpcoesDemo{pedidos}); }
  void Inicia(QProcess& p, const QStringList& args, const QString& pasta = QString()) {
    p.start(NEL_EDI_EXE, QStringList{"--home", pasta.isEmpty() ? home.Caminho() : pasta} + args);
    p.closeWriteChannel();
  }
  TSaida Executa(const QStringList& args, const QString& pasta = QString()) {
    QProcess p;
    Inicia(p, args, pasta);
    return Termina(p);
  }
  // EDI.ini with `agenda` as its [Agenda] section, in `pasta` (the test's home when empty).
  void Agenda(const QString& agenda, const QString& pasta = QString()) {
    const QString arquivo = (pasta.isEmpty() ? home.Caminho() : pasta) + "/EDI.ini";
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString ini = QString::fromLatin1(f.readAll());
    f.close();
    ini.remove(QRegularExpression("\r\n\\[Agenda\\][^\\[]*$"));
    ini += "\r\n[Agenda]\r\n" + QString(agenda).replace("\n", "\r\n") + "\r\n";
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(ini.toLatin1());
  }
  // The operator simulator, and EDI.ini pointed at it (a short no-data limit:
  // a stalled upload ends within seconds).
  std::unique_ptr<TSimuladorArmazem> Armazem(const QStringList& opcoes = {}) {
    auto sim = std::make_unique<TSimuladorArmazem>("armazem", "s3nha-do-teste", opcoes);
    QString ini = QString::fromLatin1(home.LeArquivo("EDI.ini"));
    ini.replace(QRegularExpression("^Porta=[^\r\n]*", QRegularExpression::MultilineOption),
                "Porta=" + QString::number(sim->Porta));
    ini.replace(QRegularExpression("^Senha=[^\r\n]*", QRegularExpression::MultilineOption), "Senha=s3nha-do-teste");
    ini.replace("[FTP]\r\n", "[FTP]\r\nSemDadosSegundos=3\r\n");
    home.EscreveArquivo("EDI.ini", ini.toLatin1());
    return sim;
  }
  std::unique_ptr<TSimuladorPier8> Pier8(const QString& pasta = QString(), const QStringList& opcoes = {}) {
    auto sim = std::make_unique<TSimuladorPier8>(opcoes);
    const QString arquivo = (pasta.isEmpty() ? home.Caminho() : pasta) + "/EDI.ini";
    QFile f(arquivo);
    f.open(QIODevice::ReadOnly);
    QString ini = QString::fromUtf8(f.readAll());
    f.close();
    ini.replace(QRegularExpression("URL=[^\r\n]*"), "URL=" + sim->URL);
    ini.replace(QRegularExpression("CertificadoCA=[^\r\n]*"), "CertificadoCA=" + sim->CertificadoCA);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(ini.toUtf8());
    return sim;
  }
  QString Sql(const QString& sql) { return LeDeForaPorProcesso(NEL_EDI_EXE, home.Caminho(), sql); }
  TPastaTeste home;
};

struct TCasoAgenda {
  const char* nome;
  const char* agenda;
  const char* mensagem;
};
const TCasoAgenda kAgendasRuins[] = {
    {"NoSection", "", "[Agenda] Pier8 do EDI.ini falta (S ou N)."},
    {"PartnerNotSN", "Pier8=sim\nArmazem=N", "[Agenda] Pier8 do EDI.ini tem valor inválido \"sim\" (S ou N)."},
    {"IntervalWithComma", "Intervalo=1,5\nPier8=S\nArmazem=N",
     "[Agenda] Intervalo do EDI.ini tem valor inválido \"1,5\""},
    {"IntervalZero", "Intervalo=0\nPier8=S\nArmazem=N", "[Agenda] Intervalo do EDI.ini tem valor inválido \"0\""},
    {"DaysNotANumber", "Dias=trinta\nPier8=S\nArmazem=N", "[Agenda] Dias do EDI.ini tem valor inválido \"trinta\""},
    {"WindowHalf", "Pier8=S\nArmazem=N\nJanela=07:00", "[Agenda] Janela do EDI.ini tem valor inválido \"07:00\""},
    {"WindowBadHour", "Pier8=S\nArmazem=N\nJanela=07:00-25:00",
     "[Agenda] Janela do EDI.ini tem valor inválido \"07:00-25:00\""},
    {"NothingToDo", "Pier8=N\nArmazem=N", "Pier8=N e Armazem=N"},
};
class AgendaRuim : public Servico, public ::testing::WithParamInterface<TCasoAgenda> {};
}  // namespace

// A bad [Agenda]: the key and the value named, exit 1, no cycle run.
TEST_P(AgendaRuim, TheServiceDoesNotStart) {
  Cria();
  Agenda(GetParam().agenda);
  const TSaida s = Executa({"servico", "--uma-vez"});
  EXPECT_EQ(s.status, 1);
  EXPECT_TRUE(s.erro.contains(QString::fromUtf8(GetParam().mensagem))) << s.erro.toStdString();
  EXPECT_EQ(s.saida, "");
  EXPECT_FALSE(QFile::exists(home.Caminho("Servico.ini")));
}
INSTANTIATE_TEST_SUITE_P(Casos, AgendaRuim, ::testing::ValuesIn(kAgendasRuins),
                         [](const auto& caso) { return std::string(caso.param.nome); });

// One cycle against both simulators: orders go to Pier8, the warehouse files
// are written and sent, flagged orders are held back and listed; a second
// cycle sends nothing again. "estado" says "nunca executado" before and
// reports the errors the demo's operator answers leave.
TEST_F(Servico, OneCycleExchangesWithBothPartnersAndTheNextSendsNothingTwice) {
  Cria();
  auto armazem = Armazem();
  auto pier8 = Pier8();
  Agenda("Pier8=S\nArmazem=S\nDias=3650");
  const TSaida antes = Executa({"estado"});
  EXPECT_EQ(antes.status, 1);
  EXPECT_TRUE(antes.saida.contains("ciclo;nunca executado")) << antes.saida.toStdString();

  const TSaida primeiro = Executa({"servico", "--uma-vez"});
  const QStringList linhas = primeiro.saida.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(linhas.size(), 1) << primeiro.saida.toStdString() << primeiro.erro.toStdString();
  const QRegularExpressionMatch m =
      QRegularExpression(
          "^ciclo (ok|com erros): pedidos enviados (\\d+), recusados 0, falhos 0; arquivos gerados "
          "(\\d+), enviados (\\d+), lidos \\d+; movimentos de estoque \\d+; retidos 2 \\(100012,100014\\)$")
          .match(linhas[0]);
  ASSERT_TRUE(m.hasMatch()) << linhas[0].toStdString();
  const int pedidosEnviados = m.captured(2).toInt();
  EXPECT_EQ(pedidosEnviados, pier8->Requisicoes().size());
  EXPECT_GT(pedidosEnviados, 0);
  EXPECT_EQ(m.captured(3), m.captured(4));
  // The summary is in the daily log too.
  const QDir log(home.Caminho("Log"));
  QFile diario(log.filePath(log.entryList({"NelEDI_*.log"}).value(0)));
  ASSERT_TRUE(diario.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromLatin1(diario.readAll()).contains(QString::fromLatin1(linhas[0].toLatin1())));
  // Held back: no file for the flagged orders, the order never cancelled.
  EXPECT_FALSE(QFile::exists(home.Caminho("Enviados/Pedidos/100012.txt")));
  EXPECT_EQ(armazem->Arquivos("envio/pedidoscancelados"), QStringList());

  const QStringList servidor = armazem->Arquivos("envio/pedidos") + armazem->Arquivos("envio/notasfiscaiscompra") +
                               armazem->Arquivos("envio/notas") + armazem->Arquivos("envio/mercadorias");
  const TSaida segundo = Executa({"servico", "--uma-vez"});
  EXPECT_TRUE(segundo.saida.contains("pedidos enviados 0,") && segundo.saida.contains("arquivos gerados 0, enviados 0"))
      << segundo.saida.toStdString();
  EXPECT_EQ(pier8->Requisicoes().size(), pedidosEnviados);
  EXPECT_EQ(armazem->Arquivos("envio/pedidos") + armazem->Arquivos("envio/notasfiscaiscompra") +
                armazem->Arquivos("envio/notas") + armazem->Arquivos("envio/mercadorias"),
            servidor);

  const TSaida depois = Executa({"estado"});
  EXPECT_TRUE(depois.saida.contains(QRegularExpression("^ciclo;\\d\\d/\\d\\d/\\d{4} [0-9:]+;[^;]+;(ok|com erros);",
                                                       QRegularExpression::MultilineOption)))
      << depois.saida.toStdString();
  EXPECT_TRUE(depois.saida.startsWith("Pier8;")) << depois.saida.toStdString();
  EXPECT_EQ(depois.status, segundo.saida.startsWith("ciclo ok") ? 0 : 1) << depois.saida.toStdString();
}

// Pier8 alone, with nothing refused: the cycle is clean and "estado" exits 0.
TEST_F(Servico, EstadoIsZeroAfterACleanCycle) {
  Cria();
  auto pier8 = Pier8();
  Agenda("Pier8=S\nArmazem=N");
  const TSaida ciclo = Executa({"servico", "--uma-vez"});
  EXPECT_EQ(ciclo.status, 0) << ciclo.saida.toStdString() << ciclo.erro.toStdString();
  EXPECT_TRUE(ciclo.saida.startsWith("ciclo ok:")) << ciclo.saida.toStdString();
  const TSaida estado = Executa({"estado"});
  EXPECT_EQ(estado.status, 0) << estado.saida.toStdString() << estado.erro.toStdString();
  EXPECT_TRUE(
      estado.saida.contains(QRegularExpression("^Pier8;[0-9/: ]+;em dia$", QRegularExpression::MultilineOption)))
      << estado.saida.toStdString();
  EXPECT_EQ(Executa({"estado", "--demais"}).status, 2);
}

// One service per home: a second one on the same home exits 1 naming the
// first; another home beside it runs; SIGTERM and SIGINT while it waits for
// its next cycle end it with 0, and the lock goes with it.
TEST_F(Servico, OneServicePerHomeAndASignalEndsItCleanly) {
  Cria();
  auto pier8 = Pier8();
  Agenda("Intervalo=60\nPier8=S\nArmazem=N");
  // The other home's secrets under the same account's key.
  QTemporaryDir pastaOutra;
  const QString outra = pastaOutra.path();
  CriaBaseDemo(outra);
  auto pier8Outra = Pier8(outra);
  Agenda("Pier8=S\nArmazem=N", outra);

  for (const int sinal : {SIGTERM, SIGINT}) {
    QProcess servico;
    Inicia(servico, {"servico"});
    ASSERT_TRUE(servico.waitForReadyRead(120000)) << servico.readAllStandardError().toStdString();
    const QString ciclo = QString::fromLocal8Bit(servico.readAllStandardOutput());
    ASSERT_TRUE(ciclo.startsWith("ciclo ")) << ciclo.toStdString();

    const TSaida segundo = Executa({"servico", "--uma-vez"});
    EXPECT_EQ(segundo.status, 1);
    EXPECT_EQ(segundo.erro.trimmed(),
              QString::fromUtf8("Outro serviço já atende esta pasta (processo %1).").arg(servico.processId()));
    const TSaida aoLado = Executa({"servico", "--uma-vez"}, outra);
    EXPECT_EQ(aoLado.status, 0) << aoLado.erro.toStdString();

    ASSERT_EQ(::kill(static_cast<pid_t>(servico.processId()), sinal), 0);
    EXPECT_TRUE(servico.waitForFinished(10000)) << "still running after the signal";
    EXPECT_EQ(servico.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(servico.exitCode(), 0) << servico.readAllStandardError().toStdString();
  }
}

// SIGTERM while the orders' files are uploaded: the service ends within the
// transfer's limit, every order is sent (marked
// ENVIADO, moved, on the server), still waiting (in Gerados, unmarked, not on
// the server) or on the server with its status unwritten; the next cycle sends
// the rest and the operator receives each order exactly once.
TEST_F(Servico, SigtermDuringAnUploadLeavesEveryFileInAKnownStateAndTheNextCycleFinishesOnce) {
  Cria(660);
  // The generated orders made new, all of them in the cycle's days.
  Sql("UPDATE PEDIDO_001 SET STATUS = NULL, DT_EMISSAO = CURRENT_DATE WHERE NUMERO >= '500000'");
  ASSERT_EQ(Sql("SELECT COUNT(*) AS N FROM PEDIDO_001 WHERE NUMERO >= '500000' AND STATUS IS NULL"), "N;\n660;\n");
  auto armazem = Armazem();
  Agenda("Intervalo=60\nPier8=N\nArmazem=S\nDias=3650");
  QProcess servico;
  Inicia(servico, {"servico"});
  // The signal once the orders' upload is under way.
  ASSERT_TRUE(Espera(
      [&] { return armazem->Arquivos("envio/pedidos").size() >= 20 || servico.state() == QProcess::NotRunning; }, 240));
  ASSERT_EQ(::kill(static_cast<pid_t>(servico.processId()), SIGTERM), 0);
  // 10 s and one transfer's limit (3 s without data).
  ASSERT_NE(servico.state(), QProcess::NotRunning);
  EXPECT_TRUE(servico.waitForFinished(13000)) << "still running after the signal";
  EXPECT_EQ(servico.exitCode(), 0);
  const QString saida = QString::fromLocal8Bit(servico.readAllStandardOutput());
  EXPECT_TRUE(saida.startsWith("ciclo interrompido:")) << saida.toStdString();

  QStringList pedidos = QDir(home.Caminho("Gerados/Pedidos")).entryList({"*.txt"}, QDir::Files) +
                        QDir(home.Caminho("Enviados/Pedidos")).entryList({"*.txt"}, QDir::Files);
  pedidos.removeDuplicates();
  ASSERT_GE(pedidos.size(), 500);
  const QStringList noServidor = armazem->Arquivos("envio/pedidos");
  const QString status =
      Sql("SELECT NUMERO, STATUS FROM PEDIDO_001 WHERE NUMERO >= '500000' AND STATUS = 'ENVIADO' ORDER BY NUMERO");
  int enviados = 0, esperando = 0, semStatus = 0;
  for (const QString& nome : pedidos) {
    const QString numero = nome.chopped(4);
    const bool marcado = status.contains("\n" + numero + ";ENVIADO;");
    const bool gerado = QFile::exists(home.Caminho("Gerados/Pedidos/" + nome));
    const bool movido = QFile::exists(home.Caminho("Enviados/Pedidos/" + nome));
    const bool servidor = noServidor.contains(nome);
    if (marcado && movido && !gerado && servidor)
      ++enviados;
    else if (!marcado && gerado && !movido && !servidor)
      ++esperando;
    else if (!marcado && servidor)
      ++semStatus;
    else
      ADD_FAILURE() << nome.toStdString() << " marcado " << marcado << " gerado " << gerado << " movido " << movido
                    << " servidor " << servidor;
  }
  EXPECT_GT(enviados, 0);
  EXPECT_GT(esperando, 0) << "the stop came after the last upload";

  const TSaida proximo = Executa({"servico", "--uma-vez"});
  EXPECT_TRUE(proximo.saida.startsWith("ciclo ")) << proximo.erro.toStdString();
  EXPECT_EQ(QDir(home.Caminho("Gerados/Pedidos")).entryList({"*.txt"}, QDir::Files).join(','), "")
      << proximo.saida.toStdString() << proximo.erro.toStdString();
  QFile log(armazem->Raiz() + "/operador.log");
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString lidos = QString::fromUtf8(log.readAll());
  for (const QString& nome : pedidos) {
    const QString numero = nome.chopped(4);
    EXPECT_EQ(lidos.count("resposta confirmacao/confirmacao_" + numero + ".txt:"), 1) << numero.toStdString();
  }
  // None of them is left without its status.
  const QString semStatusAgora =
      Sql("SELECT NUMERO FROM PEDIDO_001 WHERE NUMERO >= '500000' AND (STATUS IS NULL OR STATUS = '') ORDER BY NUMERO");
  for (const QString& nome : pedidos)
    EXPECT_FALSE(semStatusAgora.contains("\n" + nome.chopped(4) + ";")) << nome.toStdString();
}

// SIGTERM while orders go to Pier8 (each answer late): the service stops
// before the next order and exits 0; every order asked for has its status,
// every other has none; the next cycle sends the rest, none of them twice.
TEST_F(Servico, SigtermDuringAPier8TransmissionStopsBetweenOrders) {
  Cria(40);
  Sql("UPDATE PEDIDO_001 SET DT_EMISSAO = CURRENT_DATE WHERE NUMERO >= '500000'");
  auto pier8 = Pier8(QString(), {"--lento", "*", "--atraso-lento", "0.3"});
  Agenda("Intervalo=60\nPier8=S\nArmazem=N\nDias=3650");
  const auto pedidos = [&] {
    QStringList numeros;
    for (const QJsonObject& r : pier8->Requisicoes()) numeros << r["pedido"].toString();
    return numeros;
  };
  QProcess servico;
  Inicia(servico, {"servico"});
  ASSERT_TRUE(Espera([&] { return pedidos().size() >= 5 || servico.state() == QProcess::NotRunning; }, 240));
  ASSERT_EQ(::kill(static_cast<pid_t>(servico.processId()), SIGTERM), 0);
  ASSERT_NE(servico.state(), QProcess::NotRunning);
  EXPECT_TRUE(servico.waitForFinished(10000)) << "still running after the signal";
  EXPECT_EQ(servico.exitCode(), 0) << servico.readAllStandardError().toStdString();
  const QString saida = QString::fromLocal8Bit(servico.readAllStandardOutput());
  const QRegularExpressionMatch m = QRegularExpression("^ciclo interrompido: pedidos enviados (\\d+),").match(saida);
  ASSERT_TRUE(m.hasMatch()) << saida.toStdString();

  QStringList enviados = pedidos();
  enviados.removeDuplicates();
  EXPECT_EQ(m.captured(1).toInt(), enviados.size());
  const QString status = Sql("SELECT NUMERO, STATUS_EDI FROM PEDIDO_001 WHERE NUMERO >= '500000' ORDER BY NUMERO");
  const QStringList linhas = status.split('\n', Qt::SkipEmptyParts).mid(1);
  ASSERT_EQ(linhas.size(), 40) << status.toStdString();
  int semStatus = 0;
  for (const QString& linha : linhas) {
    const QString numero = linha.section(';', 0, 0), valor = linha.section(';', 1, 1);
    if (enviados.contains(numero))
      EXPECT_FALSE(valor.isEmpty()) << "sent without its status: " << numero.toStdString();
    else
      EXPECT_TRUE(valor.isEmpty()) << "a status without the order sent: " << linha.toStdString();
    semStatus += valor.isEmpty();
  }
  EXPECT_GT(semStatus, 0) << "the stop came after the last order";

  const TSaida proximo = Executa({"servico", "--uma-vez"});
  EXPECT_TRUE(proximo.saida.startsWith("ciclo ")) << proximo.erro.toStdString();
  const QStringList todos = pedidos();
  for (const QString& linha : linhas) {
    const QString numero = linha.section(';', 0, 0);
    EXPECT_EQ(todos.count(numero), 1) << numero.toStdString();
  }
}

// SIGHUP: EDI.ini read again before the next cycle; a section that no longer
// reads is logged and the service goes on with the one it had.
TEST_F(Servico, SighupReadsTheAgendaAgainAndABadOneKeepsThePrevious) {
  Cria();
  auto pier8 = Pier8();
  Agenda("Intervalo=0.05\nPier8=S\nArmazem=N");
  QProcess servico;
  Inicia(servico, {"servico"});
  ASSERT_TRUE(servico.waitForReadyRead(120000)) << servico.readAllStandardError().toStdString();
  const auto diario = [&] {
    const QDir log(home.Caminho("Log"));
    QFile f(log.filePath(log.entryList({"NelEDI_*.log"}).value(0)));
    f.open(QIODevice::ReadOnly);
    return QString::fromLatin1(f.readAll());
  };
  Agenda("Intervalo=0,05\nPier8=S\nArmazem=N");
  ASSERT_EQ(::kill(static_cast<pid_t>(servico.processId()), SIGHUP), 0);
  ASSERT_TRUE(Espera([&] { return diario().contains("lido de novo (SIGHUP) com erro"); }, 60))
      << diario().toStdString();
  EXPECT_TRUE(diario().contains("\"0,05\""));
  // Still at work on the previous agenda: another cycle comes.
  servico.readAllStandardOutput();
  EXPECT_TRUE(servico.waitForReadyRead(60000));
  Agenda("Intervalo=0.05\nPier8=S\nArmazem=N");
  ASSERT_EQ(::kill(static_cast<pid_t>(servico.processId()), SIGHUP), 0);
  EXPECT_TRUE(
      Espera([&] { return diario().contains(QString::fromUtf8("EDI.ini lido de novo (SIGHUP).").toLatin1()); }, 60));
  ASSERT_EQ(::kill(static_cast<pid_t>(servico.processId()), SIGTERM), 0);
  EXPECT_TRUE(servico.waitForFinished(10000));
  EXPECT_EQ(servico.exitCode(), 0);
}

// A protected secret this account cannot open stops the service at its
// start, naming the key file to make.
TEST_F(Servico, ASecretTheAccountCannotOpenStopsItAtStart) {
  Cria();
  Agenda("Pier8=S\nArmazem=N");
  QTemporaryDir outraConta;
  const QString chave = outraConta.filePath("segredo.key");
  QProcess p;
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  ambiente.insert("NELEDI_CHAVE", chave);
  p.setProcessEnvironment(ambiente);
  Inicia(p, {"servico", "--uma-vez"});
  const TSaida s = Termina(p);
  EXPECT_EQ(s.status, 1);
  EXPECT_TRUE(s.erro.contains("O serviço não inicia") && s.erro.contains(chave) && s.erro.contains("nel-edi protege"))
      << s.erro.toStdString();
  EXPECT_EQ(s.saida, "");
}

// The operator's server down: each cycle logs it and ends "com erros", the
// service goes on to the next cycle instead of exiting, and a signal still
// ends it with 0.
TEST_F(Servico, AnFtpOutageEndsTheCycleAndTheServiceGoesOn) {
  Cria();
  {
    auto armazem = Armazem();  // EDI.ini pointed at a port nobody listens on once it is gone
  }
  Agenda("Intervalo=0.02\nPier8=N\nArmazem=S");
  QProcess servico;
  Inicia(servico, {"servico"});
  QString saida;
  ASSERT_TRUE(Espera(
      [&] {
        servico.waitForReadyRead(100);
        saida += QString::fromLocal8Bit(servico.readAllStandardOutput());
        return saida.count("\nciclo ") + saida.startsWith("ciclo ") >= 2 || servico.state() == QProcess::NotRunning;
      },
      240));
  ASSERT_EQ(servico.state(), QProcess::Running) << saida.toStdString();
  EXPECT_TRUE(saida.startsWith("ciclo com erros:")) << saida.toStdString();
  ASSERT_EQ(::kill(static_cast<pid_t>(servico.processId()), SIGTERM), 0);
  EXPECT_TRUE(servico.waitForFinished(10000));
  EXPECT_EQ(servico.exitCode(), 0);
  const TSaida estado = Executa({"estado"});
  EXPECT_EQ(estado.status, 1);
  EXPECT_TRUE(
      estado.saida.contains(QRegularExpression("^Armazem;[^;]+;atrasado$", QRegularExpression::MultilineOption)))
      << estado.saida.toStdString();
}

// "estado" on what the service left: a last cycle and a last good step older
// than twice the interval plus the steps' limits are overdue, as is a cycle
// that ran with errors.
TEST_F(Servico, EstadoTellsAnOverdueOrFailedServiceWithOne) {
  Cria();
  Agenda("Intervalo=15\nPier8=S\nArmazem=N");
  const QString agora = QDateTime::currentDateTime().toString("yyyy-MM-ddTHH:mm:ss");
  const QString antigo = QDateTime::currentDateTime().addSecs(-2 * 15 * 60 - 60 - 600).toString("yyyy-MM-ddTHH:mm:ss");
  const auto estado = [&](const QString& inicio, const QString& resultado) {
    home.EscreveArquivo("Servico.ini", QString("[UltimoCiclo]\nInicio=%1\nFim=%1\nResultado=%2\n[PassoBom]\nPier8=%1\n")
                                           .arg(inicio, resultado)
                                           .toUtf8());
    return Executa({"estado"});
  };
  const TSaida emDia = estado(agora, "ok");
  EXPECT_EQ(emDia.status, 0) << emDia.saida.toStdString() << emDia.erro.toStdString();
  const TSaida atrasado = estado(antigo, "ok");
  EXPECT_EQ(atrasado.status, 1);
  EXPECT_TRUE(atrasado.saida.contains(";ok;atrasado")) << atrasado.saida.toStdString();
  EXPECT_TRUE(
      atrasado.saida.contains(QRegularExpression("^Pier8;[^;]+;atrasado$", QRegularExpression::MultilineOption)));
  const TSaida comErros = estado(agora, "com erros");
  EXPECT_EQ(comErros.status, 1);
  EXPECT_TRUE(comErros.saida.contains(";com erros;atrasado")) << comErros.saida.toStdString();
}

// A cycle with nothing to do, after two that did everything. The operator's
// server: no upload, rename or delete; a return folder is listed once, and a
// second time only when the reading re-examines files it left there
// (ambiguous or waiting answers: listed again after the pause that tells a
// finished file from one still being written), each of them downloaded once.
// The ERP: each page's listing query runs once.
TEST_F(Servico, AnIdleCycleListsEachPageOnceAndEachReturnFolderOnce) {
  Cria();
  auto armazem = Armazem({"--registra-comandos"});
  auto pier8 = Pier8();
  Agenda("Pier8=S\nArmazem=S\nDias=3650");
  for (int i = 0; i < 2; ++i) Executa({"servico", "--uma-vez"});
  QFile operador(armazem->Raiz() + "/operador.log");
  ASSERT_TRUE(operador.open(QIODevice::ReadOnly));
  const qint64 inicioFtp = operador.size();
  const int requisicoes = pier8->Requisicoes().size();
  // Only the idle cycle's statements in the SQL log.
  QDir(home.Caminho("Logs")).removeRecursively();

  QProcess p;
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  ambiente.insert("NELEDI_LOG_SQL", "1");
  p.setProcessEnvironment(ambiente);
  Inicia(p, {"servico", "--uma-vez"});
  const TSaida ocioso = Termina(p);
  ASSERT_TRUE(ocioso.saida.contains("pedidos enviados 0,") && ocioso.saida.contains("arquivos gerados 0, enviados 0"))
      << ocioso.saida.toStdString() << ocioso.erro.toStdString();
  EXPECT_EQ(pier8->Requisicoes().size(), requisicoes);

  operador.seek(inicioFtp);
  const QStringList linhas = QString::fromUtf8(operador.readAll()).split('\n', Qt::SkipEmptyParts);
  QMap<QString, int> listagens, baixas;
  QStringList baixados;
  QString pasta = "/";
  const QRegularExpression comando(" comando ([A-Z]+) ?(.*)$");
  for (const QString& linha : linhas) {
    const QRegularExpressionMatch m = comando.match(linha);
    if (!m.hasMatch()) continue;
    const QString nome = m.captured(1), arg = m.captured(2).trimmed();
    if (nome == "CWD")
      pasta = QDir::cleanPath(arg.startsWith('/') ? arg : pasta + "/" + arg);
    else if (nome == "LIST" || nome == "MLSD" || nome == "NLST")
      ++listagens[arg.isEmpty() ? pasta : QDir::cleanPath(pasta + "/" + arg)];
    else if (nome == "RETR") {
      ++baixas[pasta];
      baixados << pasta + "/" + arg;
    } else if (nome == "STOR" || nome == "APPE" || nome == "DELE" || nome == "RNFR")
      ADD_FAILURE() << linha.toStdString();
  }
  int totalListagens = 0;
  for (auto i = listagens.cbegin(); i != listagens.cend(); ++i) {
    EXPECT_LE(i.value(), baixas.contains(i.key()) ? 2 : 1) << "listings of " << i.key().toStdString();
    totalListagens += i.value();
  }
  EXPECT_GE(listagens.size(), 5) << "the return folders were not all listed";
  EXPECT_EQ(QSet<QString>(baixados.cbegin(), baixados.cend()).size(), baixados.size())
      << baixados.join(' ').toStdString();

  const QDir logs(home.Caminho("Logs"));
  QStringList sql;
  for (const QString& nome : logs.entryList({"*.log"}, QDir::Files)) {
    QFile f(logs.filePath(nome));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    for (const QString& linha : QString::fromLatin1(f.readAll()).split("\r\n", Qt::SkipEmptyParts))
      sql << linha.simplified();
  }
  const struct {
    const char* pagina;
    const char* origem;
  } paginas[] = {
      {"Pier8", " FROM PEDIDO_001 PED LEFT JOIN PED_ITEN_001 PED_ITEN "},
      {"mercadorias", " FROM PRODUTO_001 PROD "},
      {"notas de compra", " FROM NOTA_ENTRA_001 NOTAENTRA "},
      {"pedidos e notas de saida", " FROM PEDIDO_001 PED LEFT JOIN PED_ITEN_001 PEDITEN "},
  };
  for (const auto& pagina : paginas)
    EXPECT_EQ(sql.filter(QString::fromLatin1(pagina.origem)).size(), 1) << pagina.pagina;
  std::cout << "ciclo ocioso: " << sql.size() << " comandos SQL, " << totalListagens << " listagens de "
            << listagens.size() << " pastas, " << baixados.size() << " arquivos baixados de novo\n";
}
