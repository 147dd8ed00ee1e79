// Sending the generated files: the "Envio" lists (CarregarArquivos) and the
// upload of the files named (EnviarArquivos), which marks each document "ENVIADO" right after its
// file reached the server and only then moves the file to Enviados/. A file
// travels under a temporary name and gets its own once the server holds it
// whole. The one listing read (for the temporaries a killed run left) never
// gives a local path: every local name used is a local file's own.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <vector>

#include "NelAguarde.h"
#include "NelDialogos.h"
#include "NelExcecao.h"
#include "NelFormato.h"
#include "NelPastas.h"
#include "NelRecordSet.h"
#include "NelSqlTexto.h"
#include "NelTrabalho.h"
#include "TClienteFtp.h"
#include "TEnviadosSemMover.h"
#include "TNomeArquivoArmazem.h"
#include "TPastasLocais.h"
#include "untAdiante.h"
#include "untCorpEM.h"
#include "untCorpEMCampos.h"
#include "untCorpEMMensagens.h"
#include "untCorpEMMensagensEnvio.h"
#include "untCorpEMRetorno.h"
#include "untFuncoes.h"
#include "untUltimasTrocas.h"

namespace Msg = ArmazemEnvioMsg;

namespace {
struct TEnvioTipo {
  const char* titulo;
  QString TConfigArmazem::*remota;
  const char* gerados;
  const char* enviados;
};

TEnvioTipo EnvioDoTipo(TTipoArquivo tipo) {
  switch (tipo) {
    case tpAMercadoria:
      return {"Mercadoria", &TConfigArmazem::CamEnvioMercadoria, "Gerados/Mercadorias/", "Enviados/Mercadorias/"};
    case tpANotaFiscalCompra:
      return {"Nota Fiscal de Compra", &TConfigArmazem::CamEnvioNotaFiscalCompra, "Gerados/Nota_entra/",
              "Enviados/Nota_entra/"};
    case tpAPedidos:
      return {"Pedidos", &TConfigArmazem::CamEnvioPedidos, "Gerados/Pedidos/", "Enviados/Pedidos/"};
    case tpAPedidoCancelado:
      return {"Pedidos Cancelados", &TConfigArmazem::CamEnvioPedidosCancelados, "Gerados/Cancelados/",
              "Enviados/Cancelados/"};
    case tpANotas:
      break;
  }
  return {"Nota de Saída", &TConfigArmazem::CamNotas, "Gerados/Notas/", "Enviados/Notas/"};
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

// The server holds the whole file under `nomeRemoto`: its size there (as the
// upload's SIZE told it, else asked again or read from the listing) is the size here.
bool EnvioConfirmado(IClienteFtp& ftp, const QString& caminho, const QString& nomeRemoto, qint64 tamanhoNoServidor) {
  const qint64 remoto = tamanhoNoServidor >= 0 ? tamanhoNoServidor : TamanhoRemoto(ftp, nomeRemoto);
  return remoto == QFileInfo(caminho).size();
}

QString Junta(const QString& pasta, const QString& nome) {
  return pasta.endsWith(QLatin1Char('/')) ? pasta + nome : pasta + QLatin1Char('/') + nome;
}

// One upload as the worker made it.
struct TSubida {
  bool Confirmado = false;
  QString RenomeRecusado;  // the server's refusal, when the file went under its final name at once
};

// Uploads a file under its temporary name, checks its size there and only
// then gives it its name, so the operator never sees a part of it. A server
// that refuses the rename gets the file under the final name (size checked
// the same way), and so does every later file of the run (`semRenomear`).
TSubida Sobe(IClienteFtp& ftp, const QString& caminho, const QString& pastaRemota, bool& semRenomear) {
  const QString nome = QFileInfo(caminho).fileName();
  TSubida subida;
  if (!semRenomear) {
    const QString parcial = NomeArquivoArmazem::Parcial(nome);
    if (!EnvioConfirmado(ftp, caminho, parcial, ftp.Envia(caminho, parcial))) return subida;
    try {
      ftp.Renomeia(parcial, Junta(pastaRemota, nome));
      subida.Confirmado = true;
      return subida;
    } catch (const ENelErro& e) {
      subida.RenomeRecusado = e.Mensagem();
      semRenomear = true;
    }
    try {
      ftp.Apaga(parcial);
    } catch (const ENelErro&) {
      // Left for the next run, which deletes the temporaries it finds.
    }
  }
  subida.Confirmado = EnvioConfirmado(ftp, caminho, nome, ftp.Envia(caminho, nome));
  return subida;
}
}  // namespace

void TCorpEM::CarregarArquivos(TNelRecordSet& oDataSet, TTipoArquivo tipo) {
  try {
    const QString pasta = CaminhoNaHome(QString::fromLatin1(EnvioDoTipo(tipo).gerados));
    EsvaziaOuCria(oDataSet, CriaCamposArquivos);
    TNelAguarde quieto(oDataSet, TNelAguarde::SemCursor);
    const QFileInfoList arquivos = QDir(pasta).entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo& f : arquivos) {
      if (!NomeArquivoArmazem::DocumentoDoNome(tipo, f.fileName())) continue;  // reported by EnviarArquivos
      oDataSet.Append();
      oDataSet.FieldByName(QStringLiteral("NOME")).SetAsString(f.fileName());
      oDataSet.FieldByName(QStringLiteral("CAMINHO")).SetAsString(pasta + f.fileName());
      oDataSet.FieldByName(QStringLiteral("DATA")).SetValue(f.lastModified().date());
      oDataSet.FieldByName(QStringLiteral("TAMANHO"))
          .SetAsString(FormataReal(static_cast<double>(f.size()) / 1024.0, QStringLiteral("0.00")) +
                       QStringLiteral("KB"));
      oDataSet.Post();
    }
    oDataSet.First();
  } catch (const ENelErro& e) {
    MessageDlg(Msg::ErroCarregar + e.Mensagem(), ArmazemMsg::TituloCaixa);
  }
}

TConfigFtp TCorpEM::ConfigFtp() const {
  TConfigFtp c;
  c.Servidor = FConfig.FTPServidor;
  c.Usuario = FConfig.FTPUsuario;
  c.Senha = FConfig.FTPSenha;
  c.Segredos = FConfig.Segredos;
  c.Porta = FConfig.FTPPorta;  // 1 to 65535 from the settings: never wrapped into another port
  c.ConexaoSegundos = FConfig.FTPConexaoSegundos;
  c.SemDadosSegundos = FConfig.FTPSemDadosSegundos;
  c.TamanhoMaximo = FConfig.TamanhoMaximoArquivo;
  c.Tls = FConfig.FTPTls;
  c.CertificadoCA = FConfig.FTPCertificadoCA;
  return c;
}

namespace {
// The files of the generated folder whose names the generator never writes
// (a backup, a name without its extension): listed, never sent.
QStringList NomesEstranhos(const QString& pasta, TTipoArquivo tipo) {
  QStringList estranhos;
  for (const QString& nome : QDir(pasta).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name))
    if (!NomeArquivoArmazem::DocumentoDoNome(tipo, nome)) estranhos << nome;
  return estranhos;
}
}  // namespace

void TCorpEM::ApagaParciais(IClienteFtp& ftp, TTipoArquivo tipo, const QString& titulo) {
  // Only temporaries of names this kind writes: anything else in the folder is the operator's.
  TListagemFtp listagem;
  try {
    listagem = ftp.ListaDetalhes();
  } catch (const ENelErro& e) {
    RegistraLog(Msg::ListagemSemParciais + e.Mensagem(), titulo, QStringLiteral("E"));
    return;
  }
  for (const TEntradaFtp& e : listagem.Arquivos) {
    const std::optional<QString> nome = NomeArquivoArmazem::NomeDoParcial(e.Nome);
    if (!nome || !NomeArquivoArmazem::DocumentoDoNome(tipo, *nome)) continue;
    try {
      ftp.Apaga(e.Nome);
      RegistraLog(Msg::ParcialApagado(e.Nome), titulo, QStringLiteral("I"));
    } catch (const ENelErro& erro) {
      RegistraLog(Msg::ParcialNaoApagado(e.Nome, erro.Mensagem()), titulo, QStringLiteral("E"));
    }
  }
}

bool TEnviosArmazem::Ok() const {
  if (Interrompido) return false;
  for (auto it = Arquivos.crbegin(); it != Arquivos.crend(); ++it)
    if (it->Tipo != TEnvioArmazem::Ignorado) return !it->Falhou();
  return true;
}

bool TCorpEM::EnviarArquivos(const QStringList& nomes, TTipoArquivo tipo, INelProgresso* progresso) {
  return EnviaArquivos(nomes, tipo, progresso).Ok();
}

// One run of EnviaArquivos: the kind's folders and title, the client, and the
// outcomes so far, with the log and message helpers every step uses.
struct TCorpEM::TEnvioEmCurso {
  TEnvioEmCurso(TTipoArquivo tipo, std::unique_ptr<IClienteFtp> cliente) : Tipo(tipo), Ftp(std::move(cliente)) {
    const TEnvioTipo envio = EnvioDoTipo(tipo);
    Titulo = QString::fromUtf8(envio.titulo);
    Remota = envio.remota;
    Gerados = CaminhoNaHome(QString::fromLatin1(envio.gerados));
    Enviados = CaminhoNaHome(QString::fromLatin1(envio.enviados));
  }
  void Log(const QString& texto, const char* tipoLog) const {
    RegistraLog(texto, Titulo, QString::fromLatin1(tipoLog));
  }
  void LogEMostra(const QString& texto) const {
    Log(texto, "E");
    MessageDlg(texto, ArmazemMsg::TituloCaixa, TNelIcone::Aviso);
  }
  // The outcome of one file; its document comes from the name, by the kind's rule.
  void Anota(const QString& nome, TEnvioArmazem::TTipo desfecho, const QString& motivo) {
    Envios.Arquivos.append(
        {nome, NomeArquivoArmazem::DocumentoDoNome(Tipo, nome).value_or(QString()), desfecho, motivo});
  }
  bool Interrompe() {
    Envios.Interrompido = true;
    return false;
  }

  TTipoArquivo Tipo;
  std::unique_ptr<IClienteFtp> Ftp;
  QString Titulo, Gerados, Enviados;
  QString TConfigArmazem::*Remota = nullptr;
  TEnviosArmazem Envios;
  bool SemRenomear = false;  // touched by the upload worker only
  int Movidos = 0;
};

namespace {
// Whatever happens, a run ends with QUIT and its end line.
class TFimDoEnvio {
 public:
  TFimDoEnvio(IClienteFtp& ftp, std::function<void()> loga) : FFtp(ftp), FLoga(std::move(loga)) {}
  ~TFimDoEnvio() {
    FFtp.Encerra();
    FLoga();
  }
  TFimDoEnvio(const TFimDoEnvio&) = delete;
  TFimDoEnvio& operator=(const TFimDoEnvio&) = delete;

 private:
  IClienteFtp& FFtp;
  std::function<void()> FLoga;
};

// The files of the kind waiting in the generated folder (those CarregarArquivos lists).
bool HaArquivosDoTipo(const QString& pasta, TTipoArquivo tipo) {
  for (const QString& nome : QDir(pasta).entryList(QDir::Files | QDir::NoDotAndDotDot))
    if (NomeArquivoArmazem::DocumentoDoNome(tipo, nome)) return true;
  return false;
}
}  // namespace

TEnviosArmazem TCorpEM::EnviaArquivos(const QStringList& nomes, TTipoArquivo tipo, INelProgresso* progresso) {
  TEnvioEmCurso envio(tipo, CriaClienteFtp());
  envio.Log(Msg::Inicio, "I");
  TNelAguarde aguarde;
  const TFimDoEnvio fim(*envio.Ftp, [&envio] { envio.Log(Msg::Fim, "I"); });
  if (tipo != tpAMercadoria && !ConfereSelecao(envio, nomes)) return envio.Envios;
  // The files leave Gerados for Enviados: both must take them before anything is uploaded.
  if (!PastasLocaisProntas({envio.Gerados, envio.Enviados}, envio.Titulo)) {
    envio.Interrompe();
    return envio.Envios;
  }
  if (!ConectaEnvio(envio)) return envio.Envios;
  if (tipo == tpAMercadoria) {
    EnviaMercadorias(*envio.Ftp, envio.Gerados, envio.Enviados, envio.Titulo, envio.Envios.Arquivos);
    return envio.Envios;
  }
  if (!EntraNaPastaRemota(envio)) return envio.Envios;
  ApagaParciais(*envio.Ftp, tipo, envio.Titulo);
  SobeArquivos(envio, nomes, progresso);
  // The closing box speaks of files moved: a run that moved none does not show it.
  if (envio.Movidos > 0) MessageDlg(Msg::Enviados, ArmazemMsg::TituloCaixa);
  return envio.Envios;
}

bool TCorpEM::ConfereSelecao(TEnvioEmCurso& envio, const QStringList& nomes) {
  for (const QString& nome : NomesEstranhos(envio.Gerados, envio.Tipo)) {
    envio.Log(Msg::Ignorado(nome), "E");
    envio.Anota(nome, TEnvioArmazem::Ignorado, Msg::MotivoIgnorado);
  }
  if (!HaArquivosDoTipo(envio.Gerados, envio.Tipo)) {
    envio.LogEMostra(ArmazemMsg::NenhumRegistro);
    return envio.Interrompe();
  }
  if (nomes.isEmpty()) {
    envio.LogEMostra(ArmazemMsg::NenhumSelecionado);
    return false;
  }
  return true;
}

bool TCorpEM::ConectaEnvio(TEnvioEmCurso& envio) {
  try {
    envio.Ftp->Conecta(ConfigFtp());
    envio.Log(Msg::Conectado, "I");
    return true;
  } catch (const ENelErro& e) {
    envio.Log(Msg::LogSemConexao + e.Mensagem(), "E");
    MessageDlg(Msg::SemConexao + QStringLiteral("\r\n\r\n") + e.Mensagem(), ArmazemMsg::TituloCaixa, TNelIcone::Aviso);
    return envio.Interrompe();
  }
}

bool TCorpEM::EntraNaPastaRemota(TEnvioEmCurso& envio) {
  const QString pastaRemota = FConfig.*envio.Remota;
  try {
    envio.Ftp->MudaPasta(pastaRemota);
    return true;
  } catch (const ENelErro& e) {
    envio.LogEMostra(Msg::SemPasta(pastaRemota) + e.Mensagem());
    return envio.Interrompe();
  }
}

// Uploads run ahead on a worker: while the next file travels, the last one's
// status is committed and the file moved. The upload after a file is queued
// before that file is collected, so the worker goes on from one to the next
// without waiting; a file's status is written only after its own upload was
// confirmed, and at most two uploaded files wait for theirs.
class TCorpEM::TSubidasAdiante {
 public:
  // `caminhos`: the local file of each position; empty for one not uploaded.
  TSubidasAdiante(TEnvioEmCurso& envio, QStringList caminhos, QString pastaRemota)
      : FEnvio(envio),
        FCaminhos(std::move(caminhos)),
        FPastaRemota(std::move(pastaRemota)),
        FSubidas(static_cast<size_t>(FCaminhos.size())) {
    EnfileiraProximo();
  }
  // The upload of position i, collected once the next one is queued behind
  // it (none queued when the run is stopping).
  const TSubida& Colhe(qsizetype i, bool bSegue = true) {
    if (bSegue) EnfileiraProximo();
    FAdiante.Espera();
    return FSubidas[static_cast<size_t>(i)];
  }
  // Whether position i was started (or needs no upload before the last one started).
  bool Iniciada(qsizetype i) const { return i <= FEnfileirado; }

 private:
  void EnfileiraProximo() {
    for (qsizetype j = FEnfileirado + 1; j < FCaminhos.size(); ++j) {
      if (FCaminhos[j].isEmpty()) continue;
      FAdiante.Inicia([this, j] {
        FSubidas[static_cast<size_t>(j)] = Sobe(*FEnvio.Ftp, FCaminhos[j], FPastaRemota, FEnvio.SemRenomear);
      });
      FEnfileirado = j;
      return;
    }
    FEnfileirado = FCaminhos.size();
  }

  TEnvioEmCurso& FEnvio;
  const QStringList FCaminhos;
  const QString FPastaRemota;
  // One outcome per file, written by its own upload while the caller reads another.
  std::vector<TSubida> FSubidas;
  qsizetype FEnfileirado = -1;  // the last position queued
  TPassoAdiante FAdiante;       // last: its worker ends before the rest goes
};

void TCorpEM::SobeArquivos(TEnvioEmCurso& envio, const QStringList& nomes, INelProgresso* progresso) {
  if (progresso) progresso->Maximo(static_cast<int>(nomes.size()));
  // A file uploaded before whose status or move failed goes on without a second upload.
  TEnviadosSemMover semMover(CaminhoNaHome(QStringLiteral("Gerados/enviados-sem-mover.txt")));
  // A name the kind's rule does not write, or one that leaves the folder, is
  // not a file of Gerados: it is never read from the disk.
  QList<bool> validos, jaEnviados;
  QStringList aSubir;
  for (const QString& nome : nomes) {
    validos << (NomeLocalSeguro(nome) && NomeArquivoArmazem::DocumentoDoNome(envio.Tipo, nome).has_value());
    jaEnviados << (validos.last() && semMover.Contem(envio.Gerados + nome));
    aSubir << (validos.last() && !jaEnviados.last() ? envio.Gerados + nome : QString());
  }
  TSubidasAdiante subidas(envio, aSubir, FConfig.*envio.Remota);
  for (qsizetype i = 0; i < nomes.size(); ++i) {
    // A stop asked of the job ends the run here: an upload already started
    // is finished with its status and move; no other starts. The files not
    // reached stay in Gerados, unmarked.
    const bool parando = ParadaPedidaNaThread();
    if (parando && !subidas.Iniciada(i)) break;
    const QString& nome = nomes[i];
    if (progresso) {
      progresso->Texto(Msg::Enviando(nome, static_cast<int>(i) + 1, static_cast<int>(nomes.size())));
      progresso->Posicao(static_cast<int>(i) + 1);
    }
    if (!validos[i]) {
      envio.Log(ArmazemMsg::NomeInvalido(nome), "E");
      envio.Anota(nome, TEnvioArmazem::Falha, ArmazemMsg::NomeInvalido(nome));
      continue;
    }
    QString aviso;
    if (NoServidor(envio, subidas, i, !parando, nome, jaEnviados[i], aviso) &&
        ConcluiArquivo(envio, semMover, nome, jaEnviados[i], aviso))
      ++envio.Movidos;
  }
}

bool TCorpEM::NoServidor(TEnvioEmCurso& envio, TSubidasAdiante& subidas, qsizetype i, bool bSegue, const QString& nome,
                         bool jaEnviado, QString& aviso) {
  try {
    if (jaEnviado) {
      envio.Log(Msg::JaEnviado(nome), "I");
      return true;
    }
    const TSubida& subida = subidas.Colhe(i, bSegue);
    if (!subida.RenomeRecusado.isEmpty()) {
      aviso = Msg::RenomeRecusado(nome, subida.RenomeRecusado);
      envio.Log(aviso, "E");
    }
    if (!subida.Confirmado) {
      envio.LogEMostra(Msg::NaoConfirmado(nome));
      envio.Anota(nome, TEnvioArmazem::Falha, Msg::NaoConfirmado(nome));
      return false;
    }
    envio.Log(Msg::Enviado(nome), "I");
    RegistraTroca(ParceiroArmazem);
    return true;
  } catch (const ENelErro& e) {
    envio.LogEMostra(Msg::NaoEnviado(nome));
    envio.Anota(nome, TEnvioArmazem::Falha, e.Mensagem());
    return false;
  }
}

// The file is on the server: a status that cannot be written fails the file,
// which stays in Gerados recorded as sent, so the next send writes the status
// and moves it without a second upload.
bool TCorpEM::ConcluiArquivo(TEnvioEmCurso& envio, TEnviadosSemMover& semMover, const QString& nome, bool jaEnviado,
                             const QString& aviso) {
  const QString caminho = envio.Gerados + nome;
  bool marcado = false;
  QString erroStatus;
  try {
    marcado = MarcaEnviado(nome, envio.Tipo);
  } catch (const ENelErro& e) {
    erroStatus = e.Mensagem();
  }
  if (!marcado) {
    const QString texto =
        jaEnviado || semMover.Adiciona(caminho) ? Msg::StatusNaoGravado(nome) : Msg::StatusNaoGravadoSemRegistro(nome);
    envio.LogEMostra(texto);
    envio.Anota(nome, TEnvioArmazem::Falha, erroStatus.isEmpty() ? texto : texto + QLatin1Char(' ') + erroStatus);
    return false;
  }
  const bool movido = MoveParaEnviados(caminho, envio.Enviados, nome);
  if (movido)
    semMover.Remove(caminho);
  else if (!jaEnviado)
    semMover.Adiciona(caminho);
  envio.Log(movido ? Msg::Movido(nome) : Msg::NaoMovido(nome), movido ? "I" : "E");
  envio.Anota(nome, movido ? TEnvioArmazem::Enviado : TEnvioArmazem::Falha, movido ? aviso : Msg::NaoMovido(nome));
  return movido;
}

void TCorpEM::EnviaMercadorias(IClienteFtp& ftp, const QString& gerados, const QString& enviados, const QString& titulo,
                               QList<TEnvioArmazem>& envios) {
  const QString nome = NomeArquivoArmazem::Mercadorias;
  TSubida subida;
  try {
    ftp.MudaPasta(FConfig.CamEnvioMercadoria);
    ApagaParciais(ftp, tpAMercadoria, titulo);
    bool semRenomear = false;
    subida = Sobe(ftp, gerados + nome, FConfig.CamEnvioMercadoria, semRenomear);
  } catch (const ENelErro& e) {
    envios.append({nome, QString(), TEnvioArmazem::Falha, e.Mensagem()});
    RegistraLog(Msg::MercadoriaNaoEnviada, titulo, QStringLiteral("E"));
    MessageDlg(Msg::MercadoriaNaoEnviada, ArmazemMsg::TituloCaixa);
    return;
  }
  const QString aviso = subida.RenomeRecusado.isEmpty() ? QString() : Msg::RenomeRecusado(nome, subida.RenomeRecusado);
  if (!aviso.isEmpty()) RegistraLog(aviso, titulo, QStringLiteral("E"));
  if (!subida.Confirmado) {
    envios.append({nome, QString(), TEnvioArmazem::Falha, Msg::NaoConfirmado(nome)});
    RegistraLog(Msg::NaoConfirmado(nome), titulo, QStringLiteral("E"));
    MessageDlg(Msg::NaoConfirmado(nome), ArmazemMsg::TituloCaixa);
    return;
  }
  RegistraTroca(ParceiroArmazem);
  const bool movido = MoveParaEnviados(gerados + nome, enviados, nome);
  envios.append({nome, QString(), movido ? TEnvioArmazem::Enviado : TEnvioArmazem::Falha,
                 movido ? aviso : Msg::MercadoriaNaoMovida});
  RegistraLog(movido ? Msg::MercadoriaMovida : Msg::MercadoriaNaoMovida, titulo,
              QString::fromLatin1(movido ? "I" : "E"));
  // The box says "sent and moved": only when it was moved.
  if (movido) MessageDlg(Msg::MercadoriaEnviada, ArmazemMsg::TituloCaixa);
}

bool TCorpEM::MarcaEnviado(const QString& nome, TTipoArquivo tipo) {
  // Only names the generator writes reach here: the document comes from the same rule.
  const std::optional<QString> documento = NomeArquivoArmazem::DocumentoDoNome(tipo, nome);
  if (!documento) return false;
  switch (tipo) {
    case tpAPedidos:
    case tpAPedidoCancelado:
      return AtualizaStatus(*documento, tipo, 0);  // a cancellation writes on its order
    case tpANotas: {
      const QString nota = ConsultaCampo(FBase, DBLocal(QStringLiteral("PEDIDO")), QStringLiteral("NUMERO"),
                                         QStringLiteral("NOTA"), QuotedStr(*documento))
                               .toString();
      return AtualizaStatus(nota, tpANotas, 0);
    }
    default:
      return true;
  }
}
