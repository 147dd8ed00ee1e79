#include "NelLoteArquivos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "NelExcecao.h"
#include "NelSincronizaDisco.h"

namespace {

// The thread is woken for a handful of files at a time: a wake-up per file
// would cost more than the file. Beyond the maximum the caller waits, so a
// slow disk does not keep a whole run's contents in memory.
constexpr size_t kLoteAcorda = 64;
constexpr size_t kMaxNaFila = 512;
}  // namespace

// The temporaries of a batch, written in order on a thread of their own:
// the system calls of one file overlap the building of the next. After the
// first failure nothing more is written.
class TNelLoteArquivos::TGravador {
 public:
  TGravador() : FMarca(QStringLiteral(".%1-").arg(QCoreApplication::applicationPid())), FThread([this] { Roda(); }) {}
  ~TGravador() {
    {
      std::lock_guard trava(FTrava);
      FParar = true;
    }
    FTemTrabalho.notify_one();
    FThread.join();
  }

  // False, with the failure, once a temporary has failed.
  bool Enfileira(const TArquivo& arquivo, const QByteArray& conteudo, TFalha& falha) {
    {
      std::unique_lock trava(FTrava);
      FAndou.wait(trava, [this] { return FFila.size() < kMaxNaFila || FFalha; });
      if (FFalha) {
        falha = *FFalha;
        return false;
      }
      FFila.push_back({arquivo, conteudo});
      if (FFila.size() != kLoteAcorda) return true;
    }
    FTemTrabalho.notify_one();
    return true;
  }

  // Waits until the queue is written; the temporaries in order and the failure that stopped them, if any.
  QList<TPendente> Espera(std::optional<TFalha>& falha) {
    std::unique_lock trava(FTrava);
    FDrenar = true;
    FTemTrabalho.notify_one();
    FAndou.wait(trava, [this] { return FFila.empty() && !FOcupado; });
    falha = FFalha;
    return std::exchange(FGravados, {});
  }

 private:
  struct TTrabalho {
    TArquivo Arquivo;
    QByteArray Conteudo;
  };

  // Takes the whole queue at a time, so the caller seldom finds the lock taken.
  void Roda() {
    std::unique_lock trava(FTrava);
    for (;;) {
      FTemTrabalho.wait(trava, [this] { return FParar || FFila.size() >= kLoteAcorda || (FDrenar && !FFila.empty()); });
      if (FParar) return;  // after Espera: nothing is left to write
      std::deque<TTrabalho> lote;
      lote.swap(FFila);
      std::optional<TFalha> falha = FFalha;
      FOcupado = true;
      trava.unlock();
      QList<TPendente> gravados;
      for (const TTrabalho& t : lote) {
        if (falha) break;
        TFalha f;
        const QString temporario = CriaTemporario(t, f);
        if (temporario.isEmpty())
          falha = f;
        else
          gravados.append({t.Arquivo, temporario});
      }
      lote.clear();  // the contents freed outside the lock
      trava.lock();
      FOcupado = false;
      FGravados << gravados;
      FFalha = falha;
      FAndou.notify_all();
    }
  }

  // A name of this process and batch, created exclusively: a leftover of an
  // earlier crash or another instance is never overwritten. Empty, with the
  // failure and nothing left under the name, when it cannot be written.
  QString CriaTemporario(const TTrabalho& t, TFalha& falha) {
    QString temporario;
    TCriacaoArquivo criacao = TCriacaoArquivo::NomeOcupado;
    for (int tentativa = 0; tentativa < 100 && criacao == TCriacaoArquivo::NomeOcupado; ++tentativa) {
      temporario = t.Arquivo.Nome + FMarca + QString::number(++FSequencia);
      criacao = t.Arquivo.Pasta->CriaArquivoNovo(temporario, t.Conteudo, falha.Motivo);
    }
    if (criacao == TCriacaoArquivo::Criado) return temporario;
    falha.Caminho = t.Arquivo.Caminho;
    return {};
  }

  const QString FMarca;  // ".<pid>-" of the temporary names
  int FSequencia = 0;    // the thread's own
  std::mutex FTrava;
  std::condition_variable FTemTrabalho;  // for the thread
  std::condition_variable FAndou;        // for the caller: the queue taken or written
  std::deque<TTrabalho> FFila;
  bool FOcupado = false;
  bool FDrenar = false;  // the caller waits for the rest
  bool FParar = false;
  QList<TPendente> FGravados;
  std::optional<TFalha> FFalha;
  std::thread FThread;  // last: started when the rest is ready
};

TNelLoteArquivos::TNelLoteArquivos() = default;

TNelLoteArquivos::~TNelLoteArquivos() {
  if (!FGravador && FPendentes.isEmpty()) return;
  try {
    Conclui();
  } catch (const ENelErro&) {
    // The caller is already reporting the error that stopped it.
  }
}

void TNelLoteArquivos::Grava(const QString& caminho, const QByteArray& conteudo) {
  // The folder and the name, without asking the file system.
  const qsizetype barra = QDir::fromNativeSeparators(caminho).lastIndexOf(QLatin1Char('/'));
  const QString pasta = barra < 0 ? QStringLiteral(".") : caminho.left(qMax<qsizetype>(barra, 1));
  std::unique_ptr<TNelPasta>& aberta = FPastas[pasta];
  if (!aberta) aberta = std::make_unique<TNelPasta>(pasta);
  if (!FGravador) FGravador = std::make_unique<TGravador>();
  TFalha falha;
  if (FGravador->Enfileira({caminho, aberta.get(), caminho.mid(barra + 1)}, conteudo, falha)) return;
  // The earlier files of the batch stay for Conclui.
  FFalhaRelatada = true;
  Falha(falha);
}

void TNelLoteArquivos::Conclui() {
  std::optional<TFalha> falhaGravando;
  if (FGravador) {
    FPendentes << FGravador->Espera(falhaGravando);
    FGravador.reset();
  }
  if (std::exchange(FFalhaRelatada, false)) falhaGravando.reset();
  if (FPendentes.isEmpty()) {
    if (falhaGravando) Falha(*falhaGravando);
    return;
  }
  QString erro;
  QStringList temporarios;
  for (const TPendente& p : std::as_const(FPendentes)) temporarios << Caminho(p);
  if (!SincronizaArquivos(temporarios, erro)) {
    const QString primeiro = FPendentes.first().Arquivo.Caminho;
    RemoveTemporarios();
    Falha({primeiro, erro});
  }
  std::set<const TNelPasta*> pastas;
  std::optional<TFalha> falha;
  QString motivo;
  qsizetype colocados = 0;
  for (const TPendente& p : std::as_const(FPendentes)) {
    if (!p.Arquivo.Pasta->SubstituiArquivo(p.Temporario, p.Arquivo.Nome, motivo)) {
      falha = TFalha{p.Arquivo.Caminho, motivo};
      break;
    }
    ++colocados;
    pastas.insert(p.Arquivo.Pasta);
    FColocados << p.Arquivo.Caminho;
  }
  FPendentes.remove(0, colocados);
  // The renames themselves must reach the disk before the files count as written.
  for (const TNelPasta* pasta : pastas)
    if (!pasta->Sincroniza(erro) && !falha) falha = TFalha{pasta->Caminho(), erro};
  RemoveTemporarios();  // those after a failed rename
  // The first failure in the batch's order: a rename comes before the temporary that failed later.
  if (!falha) falha = falhaGravando;
  if (falha) Falha(*falha);
}

void TNelLoteArquivos::Falha(const TFalha& falha) {
  throw ENelErro(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                     .arg(QDir::toNativeSeparators(falha.Caminho), falha.Motivo));
}

void TNelLoteArquivos::RemoveTemporarios() {
  for (const TPendente& p : std::as_const(FPendentes)) QFile::remove(Caminho(p));
  FPendentes.clear();
}

QString TNelLoteArquivos::Caminho(const TPendente& p) {
  return p.Arquivo.Pasta->Caminho() + QLatin1Char('/') + p.Temporario;
}
