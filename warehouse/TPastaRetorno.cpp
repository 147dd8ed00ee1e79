/*
 * Gives a routine the files of one server folder, from listing to the move into "Lidos". The
 * constructor lists, filters and sorts, and when checking is on lists again; Baixa then hands out
 * a file only if both listings agree on it and its content is whole. FDeixados starts as the
 * number of files listed, drops as files leave the folder, and is saved by the destructor for the
 * next run's comparison. After MoveAdiante the moves run on a worker, and FMovendo holds one name
 * for each outcome still to be collected. ConcluiMovimentos has to run before destruction for
 * failures to be reported.
 */
#include "TPastaRetorno.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <limits>

#include "NelDialogos.h"
#include "NelExcecao.h"
#include "NelPastas.h"
#include "TNomeArquivoArmazem.h"
#include "untAdiante.h"
#include "untContagemTrocas.h"
#include "untCorpEM.h"
#include "untCorpEMMensagens.h"
#include "untCorpEMMensagensRetorno.h"
#include "untCorpEMRetorno.h"
#include "untCorpEMRetornoComum.h"
#include "untFuncoes.h"

namespace Msg = ArmazemRetornoMsg;

namespace {
// How many files each folder held after the last run (those not moved to
// "Lidos"), by server and folder; kept in the home folder between runs.
QString ArquivoDasPastas() { return CaminhoNaHome(QStringLiteral("Retorno/pastas-ftp.ini")); }
}  // namespace

// An error that is not an EErroFtp has no separate cause or reply: its whole message becomes the
// cause, the reply stays empty and Esgotado is false. Masking is applied to the finished text, so
// secrets are covered in the file name and the reply as well.
EFalhaArquivo FalhaDoArquivo(const QString& nome, const ENelErro& erro, const TConfigFtp& config) {
  const auto* ftp = dynamic_cast<const EErroFtp*>(&erro);
  const QString causa = ftp ? ftp->Causa : erro.Mensagem();
  const QString resposta = ftp ? ftp->Resposta : QString();
  return EFalhaArquivo(nome,
                       MascaraSegredos(TextoVisivel(ArmazemMsg::FalhaTransferencia(nome, causa, resposta)), config),
                       ftp && ftp->Esgotado);
}

void MostraFalhaArquivo(const QString& titulo, const EFalhaArquivo& falha) {
  RegistraLog(falha.Mensagem(), titulo, QStringLiteral("E"));
  MessageDlg(falha.Mensagem(), ArmazemMsg::TituloCaixa);
}

QString TPastaRetorno::DoServidor(const QString& texto) const { return MascaraSegredos(TextoVisivel(texto), FConfig); }

QList<TEntradaFtp> TPastaRetorno::ArquivosDaRotina(const QList<TEntradaFtp>& listagem, const QString& palavra) const {
  QList<TEntradaFtp> arquivos;
  for (const TEntradaFtp& e : listagem) {
    // Tested first, so that another routine's files are passed over without a log entry. Files
    // refused further down are logged and stay in the folder, still counted in FDeixados.
    if (!NomeArquivoArmazem::DaRotina(e.Nome, palavra)) continue;
    if (!NomeLocalSeguro(e.Nome))
      RegistraLog(Msg::NomeIgnorado(DoServidor(e.Nome)), FTitulo, QStringLiteral("E"));
    else if (e.Tamanho > FConfig.TamanhoMaximo)
      // Refused before a byte: no return file comes near the bound.
      RegistraLog(ArmazemMsg::ArquivoGrandeDemais(DoServidor(e.Nome), e.Tamanho, FConfig.TamanhoMaximo), FTitulo,
                  QStringLiteral("E"));
    else
      arquivos << e;
  }
  // Two answers for one document are applied in the order the operator wrote them.
  std::stable_sort(arquivos.begin(), arquivos.end(), [](const TEntradaFtp& a, const TEntradaFtp& b) {
    // A file without a valid time gets the lowest possible value and sorts before the dated ones;
    // equal times fall back to the name.
    const auto hora = [](const TEntradaFtp& e) {
      return e.Modificado.isValid() ? e.Modificado.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
    };
    return std::pair(hora(a), a.Nome) < std::pair(hora(b), b.Nome);
  });
  return arquivos;
}

TPastaRetorno::TPastaRetorno(IClienteFtp& ftp, const TCorpEM& motor, QString pasta, const QString& palavra,
                             QString titulo, bool confere, const QString& baixaEm)
    : FFtp(ftp), FConfig(motor.ConfigFtp()), FPasta(std::move(pasta)), FTitulo(std::move(titulo)), FConfere(confere) {
  // Percent-encoding turns "/" into %2F and ":" into %3A. QSettings treats a slash in a key as a
  // group separator, so a raw folder path would be split into nested groups.
  FChave = QString::fromLatin1(
      QUrl::toPercentEncoding(FConfig.Servidor + QLatin1Char(':') + QString::number(FConfig.Porta) + FPasta));
  const TListagemFtp listagem = FFtp.ListaDetalhes();
  for (const QString& linha : listagem.Ilegiveis)
    RegistraLog(Msg::LinhaIlegivel(FPasta, DoServidor(linha)), FTitulo, QStringLiteral("E"));
  const QSettings anterior(ArquivoDasPastas(), QSettings::IniFormat);
  // A folder never recorded before reads as 0, so an empty first listing raises no warning.
  const qsizetype deixados = anterior.value(QStringLiteral("Pastas/") + FChave, 0).toLongLong();
  if (listagem.Arquivos.isEmpty() && deixados > 0)
    RegistraLog(Msg::PastaVazia(FPasta, deixados), FTitulo, QStringLiteral("E"));
  // Counts the whole listing, including files that the word filter or the checks leave out,
  // because the warning about an empty folder concerns the folder and not the routine.
  FDeixados = listagem.Arquivos.size();
  FArquivos = ArquivosDaRotina(listagem.Arquivos, palavra);
  if (!FConfere || FArquivos.isEmpty()) return;
  QElapsedTimer pausa;
  // The clock starts after the first listing, so downloads ahead use up the pause. With an
  // interval of 2000 ms and 1500 ms spent downloading, 500 ms are left to wait; an overrun gives
  // 0.
  pausa.start();
  const TEsperaListagem& espera = motor.EsperaListagem();
  if (!baixaEm.isEmpty()) BaixaAntes(baixaEm, pausa, espera.IntervaloMs);
  const qint64 resta = std::max<qint64>(0, espera.IntervaloMs - pausa.elapsed());
  try {
    (espera.Espera ? espera.Espera : PausaEntreListagens)(static_cast<int>(resta));
    FSegundaListagem = FFtp.ListaDetalhes().Arquivos;
  } catch (...) {
    RemoveBaixados();  // no destructor runs after a constructor throws
    throw;
  }
}

void TPastaRetorno::RemoveBaixados() {
  for (auto i = FBaixados.cbegin(); i != FBaixados.cend(); ++i) QFile::remove(i.key());
  FBaixados.clear();
}

void TPastaRetorno::BaixaAntes(const QString& baixaEm, const QElapsedTimer& pausa, qint64 intervaloMs) {
  for (const TEntradaFtp& arquivo : FArquivos) {
    // The pause is over: the rest come after the second listing, where the
    // moves of the files before them overlap their downloads.
    if (pausa.elapsed() >= intervaloMs) return;
    // Plain concatenation: baixaEm has to end with a separator. The resulting path is also the key
    // in FBaixados, so Baixa finds the content only when called with the identical local path.
    const QString local = baixaEm + arquivo.Nome;
    try {
      FFtp.Baixa(arquivo.Nome, local);
      FBaixados.insert(local, LeArquivoBaixado(local));
    } catch (const EErroFtp& e) {
      QFile::remove(local);
      // A silent server is not asked again (not even for the second listing).
      if (e.Esgotado) {
        // Still inside the constructor, whose own cleanup covers only the second listing, so the
        // copies have to be removed before this throw.
        RemoveBaixados();
        throw FalhaDoArquivo(arquivo.Nome, e, FConfig);
      }
      return;
    } catch (const ENelErro&) {
      QFile::remove(local);
      return;
    }
  }
}

TPastaRetorno::~TPastaRetorno() {
  // A walk cut short by an error: the moves started still end here (their
  // outcome only counts the files left).
  while (!FMovendo.empty()) {
    // Taken off before the wait, so a failed move cannot keep the loop going. An exception must
    // not leave a destructor; a failed move just leaves FDeixados as it was. Callbacks still in
    // FDepois are dropped without being run.
    FMovendo.pop_front();
    try {
      FAdiante->Espera();
      --FDeixados;
      ContaArquivoLido();
    } catch (...) {
    }
  }
  // The worker uses FMovedor and other members, so it is ended before the cleanup goes on.
  FAdiante.reset();
  RemoveBaixados();
  QDir().mkpath(CaminhoNaHome(QStringLiteral("Retorno")));
  QSettings pastas(ArquivoDasPastas(), QSettings::IniFormat);
  pastas.setValue(QStringLiteral("Pastas/") + FChave, static_cast<qlonglong>(FDeixados));
}

// A file absent from the second listing counts as unstable too. Without FConfere that listing is
// empty, which is why Baixa tests FConfere first.
bool TPastaRetorno::Estavel(const TEntradaFtp& arquivo) const {
  return std::any_of(FSegundaListagem.begin(), FSegundaListagem.end(), [&](const TEntradaFtp& e) {
    return e.Nome == arquivo.Nome && e.Tamanho == arquivo.Tamanho && e.Modificado == arquivo.Modificado;
  });
}

std::optional<QByteArray> TPastaRetorno::Baixa(const TEntradaFtp& arquivo, const QString& local) {
  if (FConfere && !Estavel(arquivo)) {
    RegistraLog(Msg::ArquivoMudando(DoServidor(arquivo.Nome)), FTitulo, QStringLiteral("I"));
    return std::nullopt;
  }
  // A copy fetched during the pause is used only after the stability test above, since it was
  // downloaded before the second listing. Erasing the entry leaves the local file to the caller:
  // RemoveBaixados no longer deletes it.
  if (const auto baixado = FBaixados.find(local); baixado != FBaixados.end()) {
    const QByteArray conteudo = std::move(baixado.value());
    FBaixados.erase(baixado);
    return Confere(arquivo, local, conteudo);
  }
  try {
    FFtp.Baixa(arquivo.Nome, local);
  } catch (const ENelErro& e) {
    QFile::remove(local);
    // Gone since the listing: another reading (a second workstation) took it.
    // (A listing tells it: a size query fails as the download did.) Not asked
    // of a server that fell silent, and a listing that fails leaves the
    // download's own error.
    const auto* ftp = dynamic_cast<const EErroFtp*>(&e);
    // Starts as true so that the download's own error is raised whenever the folder cannot be
    // asked.
    bool listado = true;
    if (!ftp || !ftp->Esgotado) {
      try {
        listado = FFtp.Lista().contains(arquivo.Nome);
      } catch (const ENelErro&) {
        listado = true;
      }
    }
    if (listado) throw FalhaDoArquivo(arquivo.Nome, e, FConfig);
    // The file is no longer in the folder, so it must not count as left behind.
    --FDeixados;
    RegistraLog(Msg::ArquivoSumiu(DoServidor(arquivo.Nome)), FTitulo, QStringLiteral("I"));
    return std::nullopt;
  }
  return Confere(arquivo, local, LeArquivoBaixado(local));
}

std::optional<QByteArray> TPastaRetorno::Confere(const TEntradaFtp& arquivo, const QString& local,
                                                 const QByteArray& conteudo) {
  // The size is compared with the first listing's. If 1200 bytes were listed and 1100 arrived, the
  // file is logged as still changing; with all 1200 but no final line break, the other message is
  // used. Either way the server's file stays for another run.
  const bool completo = conteudo.size() == arquivo.Tamanho;
  if (completo && TextoDoArquivo(conteudo).endsWith(QLatin1Char('\n'))) return conteudo;
  QFile::remove(local);
  const QString nome = DoServidor(arquivo.Nome);
  RegistraLog(completo ? Msg::SemQuebraFinal(nome) : Msg::ArquivoMudando(nome), FTitulo, QStringLiteral("I"));
  return std::nullopt;
}

void TPastaRetorno::Move(IClienteFtp& ftp, const QString& nome) {
  try {
    // The source name is relative to the connection's current folder while the target is absolute,
    // so the connection has to be inside FPasta already.
    ftp.Renomeia(nome, QStringLiteral("/") + FPasta + QStringLiteral("/Lidos/") + nome);
  } catch (const ENelErro&) {
    // Another reading moved it first: it is where it should be.
    if (ftp.Lista().contains(nome)) throw;
  }
}

void TPastaRetorno::MoveParaLidos(const QString& nome) {
  if (!FAdiante) {
    Move(FFtp, nome);
    --FDeixados;
    ContaArquivoLido();
    return;
  }
  // Names are queued in the order the moves start, which lets the waits match each outcome to its
  // name. The count changes only when the outcome is collected.
  FMovendo.push_back(nome);
  FAdiante->Inicia([this, nome] { MoveNoMovedor(nome); });
}

void TPastaRetorno::MoveAdiante(const TCorpEM& motor, std::function<void(const QString&)> falhou) {
  FMovedor = motor.CriaClienteFtp();
  FConfigMovedor = FConfig;
  // The walk's connection and this one's worker never share a time limit's record.
  FConfigMovedor.Travado.reset();
  FFalhouMover = std::move(falhou);
  // Created last: from this point MoveParaLidos sees FAdiante and hands its moves to the worker,
  // which needs the client and settings above.
  FAdiante = std::make_unique<TPassoAdiante>();
}

void TPastaRetorno::MoveNoMovedor(const QString& nome) {
  // After a time limit has run out, the remaining moves fail at once with the same text instead of
  // each waiting again.
  if (!FMovedorTravado.isEmpty()) throw ENelErro(FMovedorTravado);
  try {
    if (!FMovedorPronto) {
      FMovedor->Conecta(FConfigMovedor);
      FMovedor->MudaPasta(FPasta);
      // Set only after both steps succeed, so a failed connection or folder change is tried again
      // at the next move.
      FMovedorPronto = true;
    }
    Move(*FMovedor, nome);
  } catch (const EErroFtp& e) {
    if (e.Esgotado) FMovedorTravado = e.Mensagem();
    throw;
  }
}

void TPastaRetorno::DepoisDosMovimentos(const QString& nome, std::function<void(bool)> depois) {
  // Not in the queue means no outcome is pending, so the answer comes from the failures recorded
  // so far.
  if (std::find(FMovendo.begin(), FMovendo.end(), nome) == FMovendo.end())
    depois(!FNaoMovidos.contains(nome));
  else
    FDepois.emplace_back(nome, std::move(depois));
}

void TPastaRetorno::ConcluiMovimentos() {
  while (!FMovendo.empty()) {
    const QString nome = FMovendo.front();
    FMovendo.pop_front();
    try {
      FAdiante->Espera();
      --FDeixados;
      ContaArquivoLido();
    } catch (const ENelErro& e) {
      // A failed file stays counted in FDeixados, and its name is remembered for the callbacks
      // below and for later calls to DepoisDosMovimentos.
      FNaoMovidos.insert(nome);
      if (FFalhouMover) FFalhouMover(e.Mensagem());
    }
  }
  // The exchange empties FDepois before the first callback runs, so a callback that registers
  // another one does not alter the list being walked.
  for (auto& [nome, depois] : std::exchange(FDepois, {})) depois(!FNaoMovidos.contains(nome));
}

void PausaEntreListagens(int milissegundos) {
  // A negative value cast to unsigned would become an enormous sleep, so zero and below return at
  // once.
  if (milissegundos > 0) QThread::msleep(static_cast<unsigned long>(milissegundos));
}
