// Sending the generated files: the "Envio" lists (CarregarArquivos) and the
// upload (EnviarArquivos), which marks each document "ENVIADO" right after its
// file reached the server and only then moves the file to Enviados/. Sending
// reads no server listing: every name it uses is a local file's own.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <vector>

#include "NelAguarde.h"
#include "NelDialogos.h"
#include "NelExcecao.h"
#include "NelPastas.h"
#include "NelRecordSet.h"
#include "NelSqlTexto.h"
#include "TClienteFtp.h"
#include "TEnviadosSemMover.h"
#include "TPastasLocais.h"
#include "untAdiante.h"
#include "untCorpEM.h"
#include "untCorpEMCampos.h"
#include "untCorpEMMensagens.h"
#include "untCorpEMMensagensEnvio.h"
#include "untFuncoes.h"
#include "untUltimasTrocas.h"

namespace Msg = ArmazemEnvioMsg;

namespace {
struct TEnvioTipo {
  const char* titulo;
  QString TCorpEM::*remota;
  const char* gerados;
  const char* enviados;
};

TEnvioTipo EnvioDoTipo(TTipoArquivo tipo) {
  switch (tipo) {
    case tpAMercadoria:
      return {"Mercadoria", &TCorpEM::FCamEnvioMercadoria, "Gerados/Mercadorias/", "Enviados/Mercadorias/"};
    case tpANotaFiscalCompra:
      return {"Nota Fiscal de Compra", &TCorpEM::FCamEnvioNotaFiscalCompra, "Gerados/Nota_entra/",
              "Enviados/Nota_entra/"};
    case tpAPedidos:
      return {"Pedidos", &TCorpEM::FCamEnvioPedidos, "Gerados/Pedidos/", "Enviados/Pedidos/"};
    case tpAPedidoCancelado:
      return {"Pedidos Cancelados", &TCorpEM::FCamEnvioPedidosCancelados, "Gerados/Cancelados/",
              "Enviados/Cancelados/"};
    case tpANotas:
      break;
  }
  return {"Nota de Saída", &TCorpEM::FCamNotas, "Gerados/Notas/", "Enviados/Notas/"};
}

void CriaCamposArquivos(TNelRecordSet& t) {
  auto& d = t.FieldDefs();
  d.Clear();
  d.Add(QStringLiteral("SELECIONAR"), ftString, 1);
  d.Add(QStringLiteral("NOME"), ftString, 100);
  d.Add(QStringLiteral("CAMINHO"), ftString, 150);
  d.Add(QStringLiteral("DATA"), ftDate, 0);
  d.Add(QStringLiteral("TAMANHO"), ftString, 50);
}

// Moves a sent file to the sent folder, replacing a file of the same name there.
bool MoveParaEnviados(const QString& caminho, const QString& pastaEnviados, const QString& nome) {
  if (!QDir().mkpath(pastaEnviados)) return false;
  const QString destino = pastaEnviados + nome;
  if (QFile::exists(destino) && !QFile::remove(destino)) return false;
  return QFile::rename(caminho, destino);
}

// The server holds the whole file: its size there (as the upload's SIZE told
// it, else asked again or read from the listing) is the size here.
bool EnvioConfirmado(IClienteFtp& ftp, const QString& caminho, qint64 tamanhoNoServidor) {
  const QFileInfo local(caminho);
  const qint64 remoto = tamanhoNoServidor >= 0 ? tamanhoNoServidor : TamanhoRemoto(ftp, local.fileName());
  return remoto == local.size();
}

QString SemExtensao(const QString& nome) {
  return nome.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive) ? nome.left(nome.size() - 4) : nome;
}
}  // namespace

void TCorpEM::CarregarArquivos(TNelRecordSet& oDataSet, TTipoArquivo tipo) {
  try {
    const QString pasta = CaminhoNaHome(QString::fromLatin1(EnvioDoTipo(tipo).gerados));
    EsvaziaOuCria(oDataSet, CriaCamposArquivos);
    TNelAguarde quieto(oDataSet, TNelAguarde::SemCursor);
    const QFileInfoList arquivos = QDir(pasta).entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo& f : arquivos) {
      oDataSet.Append();
      oDataSet.FieldByName(QStringLiteral("NOME")).SetAsString(f.fileName());
      oDataSet.FieldByName(QStringLiteral("CAMINHO")).SetAsString(pasta + f.fileName());
      oDataSet.FieldByName(QStringLiteral("DATA")).SetValue(f.lastModified().date());
      oDataSet.FieldByName(QStringLiteral("TAMANHO"))
          .SetAsString(QLocale().toString(static_cast<double>(f.size()) / 1024.0, 'f', 2) + QStringLiteral("KB"));
      oDataSet.Post();
    }
    oDataSet.First();
  } catch (const ENelErro& e) {
    MessageDlg(Msg::ErroCarregar + e.Mensagem(), ArmazemMsg::TituloCaixa);
  }
}

TConfigFtp TCorpEM::ConfigFtp() const {
  TConfigFtp c;
  c.Servidor = FFTPServidor;
  c.Usuario = FFTPUsuario;
  c.Senha = FFTPSenha;
  c.Segredos = FSegredos;
  c.Porta = FFTPPorta;  // 1 to 65535 from the settings: never wrapped into another port
  c.ConexaoSegundos = FFTPConexaoSegundos;
  c.SemDadosSegundos = FFTPSemDadosSegundos;
  c.TamanhoMaximo = FTamanhoMaximoArquivo;
  c.Travado = FFtpTravado;
  c.Tls = FFTPTls;
  c.CertificadoCA = FFTPCertificadoCA;
  return c;
}

bool TCorpEM::EnviarArquivos(TNelRecordSet* oDataSet, TTipoArquivo tipo, IProgressoArmazem* progresso) {
  const TEnvioTipo envio = EnvioDoTipo(tipo);
  const QString titulo = QString::fromUtf8(envio.titulo);
  const auto log = [&](const QString& texto, const char* tipoLog) {
    RegistraLog(texto, titulo, QString::fromLatin1(tipoLog));
  };
  const auto logEMostra = [&](const QString& texto) {
    log(texto, "E");
    MessageDlg(texto, ArmazemMsg::TituloCaixa);
  };
  log(Msg::Inicio, "I");
  FArquivosEnviados.clear();
  TNelAguarde aguarde;
  std::unique_ptr<IClienteFtp> ftp = FNovoClienteFtp();
  // Whatever happens below, the run ends with QUIT and its end line.
  struct TFim {
    IClienteFtp& ftp;
    std::function<void()> loga;
    ~TFim() {
      ftp.Encerra();
      loga();
    }
  } fim{*ftp, [&] { log(Msg::Fim, "I"); }};

  if (tipo != tpAMercadoria) {
    if (!oDataSet || !oDataSet->Active() || oDataSet->IsEmpty()) {
      logEMostra(ArmazemMsg::NenhumRegistro);
      return false;
    }
    if (!ExisteSelecionado(*oDataSet)) {
      logEMostra(ArmazemMsg::NenhumSelecionado);
      return true;
    }
  }
  // The files leave Gerados for Enviados: both must take them before anything is uploaded.
  if (!PastasLocaisProntas(
          {CaminhoNaHome(QString::fromLatin1(envio.gerados)), CaminhoNaHome(QString::fromLatin1(envio.enviados))},
          titulo))
    return false;
  try {
    ftp->Conecta(ConfigFtp());
    log(Msg::Conectado, "I");
  } catch (const ENelErro& e) {
    log(Msg::LogSemConexao + e.Mensagem(), "E");
    MessageDlg(Msg::SemConexao + QStringLiteral("\r\n\r\n") + e.Mensagem(), ArmazemMsg::TituloCaixa);
    return false;
  }
  const QString gerados = CaminhoNaHome(QString::fromLatin1(envio.gerados));
  const QString enviados = CaminhoNaHome(QString::fromLatin1(envio.enviados));
  if (tipo == tpAMercadoria) return EnviaMercadorias(*ftp, gerados, enviados, titulo);

  try {
    ftp->MudaPasta(this->*envio.remota);
  } catch (const ENelErro& e) {
    logEMostra(Msg::SemPasta(this->*envio.remota) + e.Mensagem());
    return false;
  }
  // The rows marked, taken before any upload: the list is reloaded at the end.
  QList<std::pair<QString, QString>> marcados;
  for (oDataSet->First(); !oDataSet->Eof(); oDataSet->Next())
    if (oDataSet->FieldByName(QStringLiteral("SELECIONAR")).AsString() == QLatin1String("S"))
      marcados.append({oDataSet->FieldByName(QStringLiteral("NOME")).AsString(),
                       oDataSet->FieldByName(QStringLiteral("CAMINHO")).AsString()});
  if (progresso) progresso->Maximo(static_cast<int>(marcados.size()));
  // A file uploaded before whose move failed goes to Enviados without a second upload.
  TEnviadosSemMover semMover(CaminhoNaHome(QStringLiteral("Gerados/enviados-sem-mover.txt")));
  QList<bool> jaEnviados;
  for (const auto& marcado : marcados) jaEnviados << semMover.Contem(marcado.second);
  // Uploads run ahead on a worker: while the next file travels, the last
  // one's status is committed and the file moved. The upload after a file is
  // queued before that file is collected, so the worker goes on from one to
  // the next without waiting; a file's status is written only after its own
  // upload was confirmed, and at most two uploaded files wait for theirs.
  TPassoAdiante adiante;
  // One byte per file, written by its own upload while the caller reads another.
  std::vector<char> confirmados(static_cast<size_t>(marcados.size()), 0);
  qsizetype enfileirado = -1;  // the last file queued
  const auto enfileiraProximo = [&] {
    for (qsizetype j = enfileirado + 1; j < marcados.size(); ++j) {
      if (jaEnviados[j]) continue;
      const QString caminho = marcados[j].second;
      adiante.Inicia([&, j, caminho] {
        confirmados[static_cast<size_t>(j)] = EnvioConfirmado(*ftp, caminho, ftp->Envia(caminho));
      });
      enfileirado = j;
      return;
    }
    enfileirado = marcados.size();
  };
  // The file's upload, collected once the next one is queued behind it.
  const auto colhe = [&](qsizetype i) {
    enfileiraProximo();
    adiante.Espera();
    return confirmados[static_cast<size_t>(i)] != 0;
  };
  enfileiraProximo();
  bool resultado = true;
  for (qsizetype i = 0; i < marcados.size(); ++i) {
    const auto& [nome, caminho] = marcados[i];
    if (progresso) {
      progresso->Texto(Msg::Enviando(nome, static_cast<int>(i) + 1, static_cast<int>(marcados.size())));
      progresso->Posicao(static_cast<int>(i) + 1);
    }
    const bool jaEnviado = jaEnviados[i];
    try {
      if (jaEnviado) {
        log(Msg::JaEnviado(nome), "I");
      } else {
        if (!colhe(i)) {
          logEMostra(Msg::NaoConfirmado(nome));
          FArquivosEnviados.append({nome, false, Msg::NaoConfirmado(nome)});
          resultado = false;
          continue;
        }
        log(Msg::Enviado(nome), "I");
        RegistraTroca(ParceiroArmazem);
      }
      MarcaEnviado(nome, tipo);
    } catch (const ENelErro& e) {
      logEMostra(Msg::NaoEnviado(nome));
      FArquivosEnviados.append({nome, false, e.Mensagem()});
      resultado = false;
      continue;
    }
    resultado = MoveParaEnviados(caminho, enviados, nome);
    if (resultado)
      semMover.Remove(caminho);
    else if (!jaEnviado)
      semMover.Adiciona(caminho);
    log(resultado ? Msg::Movido(nome) : Msg::NaoMovido(nome), resultado ? "I" : "E");
    FArquivosEnviados.append({nome, resultado, resultado ? QString() : Msg::NaoMovido(nome)});
  }
  MessageDlg(Msg::Enviados, ArmazemMsg::TituloCaixa);
  CarregarArquivos(*oDataSet, tipo);
  return resultado;
}

bool TCorpEM::EnviaMercadorias(IClienteFtp& ftp, const QString& gerados, const QString& enviados,
                               const QString& titulo) {
  const QString nome = QStringLiteral("mercadorias.txt");
  bool confirmado = false;
  try {
    ftp.MudaPasta(FCamEnvioMercadoria);
    confirmado = EnvioConfirmado(ftp, gerados + nome, ftp.Envia(gerados + nome));
  } catch (const ENelErro& e) {
    FArquivosEnviados.append({nome, false, e.Mensagem()});
    RegistraLog(Msg::MercadoriaNaoEnviada, titulo, QStringLiteral("E"));
    MessageDlg(Msg::MercadoriaNaoEnviada, ArmazemMsg::TituloCaixa);
    return false;
  }
  if (!confirmado) {
    FArquivosEnviados.append({nome, false, Msg::NaoConfirmado(nome)});
    RegistraLog(Msg::NaoConfirmado(nome), titulo, QStringLiteral("E"));
    MessageDlg(Msg::NaoConfirmado(nome), ArmazemMsg::TituloCaixa);
    return false;
  }
  RegistraTroca(ParceiroArmazem);
  const bool movido = MoveParaEnviados(gerados + nome, enviados, nome);
  FArquivosEnviados.append({nome, movido, movido ? QString() : Msg::MercadoriaNaoMovida});
  RegistraLog(movido ? Msg::MercadoriaMovida : Msg::MercadoriaNaoMovida, titulo,
              QString::fromLatin1(movido ? "I" : "E"));
  MessageDlg(Msg::MercadoriaEnviada, ArmazemMsg::TituloCaixa);
  return movido;
}

void TCorpEM::MarcaEnviado(const QString& nome, TTipoArquivo tipo) {
  switch (tipo) {
    case tpAPedidos:
      AtualizaStatus(nome.left(nome.indexOf(QLatin1String("txt")) - 1), tpAPedidos, 0);
      break;
    case tpAPedidoCancelado:
      AtualizaStatus(SemExtensao(nome.mid(nome.indexOf(QLatin1Char('_')) + 1)), tpAPedidoCancelado, 0);
      break;
    case tpANotas: {
      const QString pedido = SemExtensao(nome.mid(nome.indexOf(QLatin1String("NF_")) + 3));
      const QString nota = ConsultaCampo(DBLocal(QStringLiteral("PEDIDO")), QStringLiteral("NUMERO"),
                                         QStringLiteral("NOTA"), QuotedStr(pedido))
                               .toString();
      AtualizaStatus(nota, tpANotas, 0);
      break;
    }
    default:
      break;
  }
}
