#pragma once
// What the warehouse FTP benchmarks share: a demo ERP in a private home, the
// engine on it, the warehouse simulator on two local ports over one root (one
// answering at once, one kAtrasoMs late: a real link's round trip), the order
// files "Gravar" writes for orders not sent yet, and one libcurl transfer
// driven the way the engine's client drives it.
#include <curl/curl.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "NelDemo.h"
#include "NelDialogos.h"
#include "NelPastas.h"
#include "TArmazemPaginas.h"
#include "untDMEDI.h"

// The round trip of the slow link, in milliseconds.
constexpr int kAtrasoMs = 25;

// A count from the environment (NOME), else `padrao`: smaller runs while trying a change.
inline int ContagemDoAmbiente(const char* nome, int padrao) {
  const int n = qEnvironmentVariableIntValue(nome);
  return n > 0 ? n : padrao;
}

// The round trips of one file (or order) a loop waits for: what the slow link
// added per file over the delay. `msLento` and `msRapido` are the loop's times
// for `nLento` files at kAtrasoMs and `nRapido` at no delay.
inline double IdasEVoltas(double msLento, int nLento, double msRapido, int nRapido) {
  return (msLento / nLento - msRapido / nRapido) / kAtrasoMs;
}

struct TAmbienteArmazemFtp {
  QTemporaryDir pasta{(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath()) +
                      QStringLiteral("/bench-armazem-ftp-XXXXXX")};
  QTemporaryDir raizFtp;
  std::map<int, std::unique_ptr<QProcess>> simuladores;  // by delay
  std::map<int, int> portas;                             // by delay
  TDMEDI dados;
  std::unique_ptr<TCorpEM> motor;
  QList<std::pair<QString, QByteArray>> arquivos;  // the order files: name and bytes
  QString gerados;

  // The demo with enough orders for `pedidos` order files, and the simulator.
  bool Inicia(int pedidos, const std::function<void()>& ajustaBase = {}) {
    DefinePastaHome(pasta.path());
    qputenv("NELEDI_CHAVE", QFile::encodeName(pasta.filePath("chave")));
    DefineDialogos(std::make_shared<TNelDialogosRoteiro>());
    TOpcoesDemo opcoes;
    opcoes.Pedidos = pedidos * 3 / 2;  // some demo orders are sent already, some lack stock
    CriaBaseDemo(pasta.path(), opcoes);
    if (!dados.ConectaBase(pasta.filePath("EDI.ini"))) return false;
    if (ajustaBase) ajustaBase();
    motor = std::make_unique<TCorpEM>(dados.NelDatabase);
    if (!motor->BuscaDadosINI()) return false;
    motor->CarregaArqLocal();
    motor->CarregaParametros();
    return GeraArquivos(pedidos) && IniciaSimulador(kAtrasoMs) && IniciaSimulador(0);
  }

  // The engine (and Url) on the simulator that answers `atraso` ms late.
  void UsaAtraso(int atraso) {
    TConfigArmazem config = motor->Config();
    config.FTPPorta = portas.at(atraso);
    motor->DefineConfig(config);
  }

  // The files "Gravar" writes for the first orders not sent yet.
  bool GeraArquivos(int pedidos) {
    TArmazemPaginas paginas(*motor);
    TNelProgressoMudo progresso;
    paginas.ConsultarPedidos({}, progresso);
    TNelRecordSet& p = paginas.CDSPedidos;
    p.AfterScroll = nullptr;
    p.BeforePost = nullptr;
    int marcados = 0;
    for (p.First(); !p.Eof() && marcados < pedidos; p.Next()) {
      // An order short of stock would raise a question and be left out.
      if (!p.FieldByName("STATUS").AsString().isEmpty() || !p.FieldByName("PENDENCIAS").AsString().isEmpty()) continue;
      p.Edit();
      p.FieldByName("SELECIONAR").SetAsString("S");
      p.Post();
      ++marcados;
    }
    for (const QString& caminho : paginas.GravarPedidos(opPedidos).Arquivos) {
      QFile f(caminho);
      if (!f.open(QIODevice::ReadOnly)) return false;
      arquivos.append({QFileInfo(caminho).fileName(), f.readAll()});
    }
    gerados = CaminhoNaHome(QStringLiteral("Gerados/Pedidos/"));
    return arquivos.size() == pedidos;
  }

  // A simulator on the root that answers `atraso` ms late; the engine on it.
  bool IniciaSimulador(int atraso) {
    QProcess& simulador = *simuladores.emplace(atraso, std::make_unique<QProcess>()).first->second;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("ARMAZEM_SIM_SENHA"), motor->Config().FTPSenha);
    simulador.setProcessEnvironment(ambiente);
    // The operator's log lines (one per file) are not the benchmark's output.
    simulador.setProcessChannelMode(QProcess::SeparateChannels);
    simulador.setStandardErrorFile(QProcess::nullDevice());
    simulador.start(
        QStringLiteral("/usr/bin/python3"),
        {qEnvironmentVariable("NEL_ARMAZEM_SIM", QStringLiteral(ARMAZEM_SIM)), QStringLiteral("--raiz"), raizFtp.path(),
         QStringLiteral("--usuario"), motor->Config().FTPUsuario, QStringLiteral("--atraso"), QString::number(atraso)});
    QDeadlineTimer prazo(60000);
    QByteArray saida;
    while (!prazo.hasExpired() && simulador.state() != QProcess::NotRunning) {
      simulador.waitForReadyRead(200);
      saida += simulador.readAllStandardOutput();
      const qsizetype i = saida.indexOf("PORTA ");
      if (i >= 0 && saida.indexOf('\n', i) > i) {
        TConfigArmazem config = motor->Config();
        config.FTPPorta = saida.mid(i + 6, saida.indexOf('\n', i) - i - 6).trimmed().toInt();
        config.FTPServidor = QStringLiteral("127.0.0.1");
        motor->DefineConfig(config);
        portas[atraso] = config.FTPPorta;
        return config.FTPPorta > 0;
      }
    }
    return false;
  }

  // "Enviar" with every waiting order file ticked: the milliseconds of
  // EnviaArquivos, -1 unless every file was sent.
  double Envia() {
    TNelClientDataSet lista;
    motor->CarregarArquivos(lista, tpAPedidos);
    for (lista.First(); !lista.Eof(); lista.Next()) {
      lista.Edit();
      lista.FieldByName("SELECIONAR").SetAsString("S");
      lista.Post();
    }
    const qsizetype esperados = lista.RecordCount();
    QElapsedTimer relogio;
    relogio.start();
    const TEnviosArmazem envios = TArmazemPaginas::EnviaMarcados(*motor, lista, tpAPedidos);
    const double ms = relogio.nsecsElapsed() / 1e6;
    qsizetype enviados = 0;
    for (const auto& e : envios.Arquivos) enviados += e.Tipo == TEnvioArmazem::Enviado ? 1 : 0;
    return envios.Ok() && enviados == esperados ? ms : -1;
  }

  // The simulator's URL of a folder of its root, with a final "/".
  QByteArray Url(const QString& pastaFtp) const {
    return QStringLiteral("ftp://%1:%2/%3/")
        .arg(motor->Config().FTPServidor)
        .arg(motor->Config().FTPPorta)
        .arg(pastaFtp)
        .toUtf8();
  }

  static void Escreve(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
  }

  ~TAmbienteArmazemFtp() {
    for (auto& [atraso, simulador] : simuladores) {
      simulador->terminate();
      if (!simulador->waitForFinished(5000)) simulador->kill();
    }
    motor.reset();
    DefineDialogos(nullptr);
  }
};

// One transfer, driven with a short wait: libcurl 7.88's own perform can sit
// out a whole second when a passive-mode answer arrives at once, which would
// make the baseline (and so the ratio) a count of those stalls.
inline CURLcode TransfereCurl(CURLM* multi, CURL* c) {
  curl_multi_add_handle(multi, c);
  int ativos = 1;
  CURLMcode mc = curl_multi_perform(multi, &ativos);
  while (mc == CURLM_OK && ativos > 0) {
    mc = curl_multi_poll(multi, nullptr, 0, 10, nullptr);
    if (mc == CURLM_OK) mc = curl_multi_perform(multi, &ativos);
  }
  CURLcode rc = CURLE_FAILED_INIT;
  int restantes = 0;
  while (const CURLMsg* m = curl_multi_info_read(multi, &restantes))
    if (m->msg == CURLMSG_DONE) rc = m->data.result;
  curl_multi_remove_handle(multi, c);
  return rc;
}

// The bare loops' libcurl handle, logged in to the simulator; its connection
// is kept between transfers.
struct TCurlSimulador {
  CURLM* multi = curl_multi_init();
  CURL* c = curl_easy_init();
  QByteArray usuario, senha;
  explicit TCurlSimulador(const TCorpEM& motor)
      : usuario(motor.Config().FTPUsuario.toUtf8()), senha(motor.Config().FTPSenha.toUtf8()) {
    curl_easy_setopt(c, CURLOPT_USERNAME, usuario.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, senha.constData());
  }
  ~TCurlSimulador() {
    curl_easy_cleanup(c);
    curl_multi_cleanup(multi);
  }
  bool Transfere(const QByteArray& url) {
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    return TransfereCurl(multi, c) == CURLE_OK;
  }
};
