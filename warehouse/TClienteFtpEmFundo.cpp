#include "TClienteFtpEmFundo.h"

#include <QEventLoop>
#include <QThread>
#include <exception>

namespace {
class TClienteFtpEmFundo : public IClienteFtp {
 public:
  explicit TClienteFtpEmFundo(std::unique_ptr<IClienteFtp> cliente) : FCliente(std::move(cliente)) {}

  void Conecta(const TConfigFtp& config) override {
    Roda([&] { FCliente->Conecta(config); });
  }
  void MudaPasta(const QString& pasta) override {
    Roda([&] { FCliente->MudaPasta(pasta); });
  }
  TListagemFtp ListaDetalhes() override {
    TListagemFtp listagem;
    Roda([&] { listagem = FCliente->ListaDetalhes(); });
    return listagem;
  }
  qint64 Tamanho(const QString& nome) override {
    qint64 tamanho = -1;
    Roda([&] { tamanho = FCliente->Tamanho(nome); });
    return tamanho;
  }
  void Baixa(const QString& nome, const QString& caminhoLocal) override {
    Roda([&] { FCliente->Baixa(nome, caminhoLocal); });
  }
  void Envia(const QString& caminhoLocal) override {
    Roda([&] { FCliente->Envia(caminhoLocal); });
  }
  void Renomeia(const QString& nome, const QString& novoCaminho) override {
    Roda([&] { FCliente->Renomeia(nome, novoCaminho); });
  }
  void Encerra() override {
    Roda([&] { FCliente->Encerra(); });
  }

 private:
  template <typename Passo>
  void Roda(Passo passo) {
    std::exception_ptr erro;
    QEventLoop espera;
    std::unique_ptr<QThread> trabalho(QThread::create([&] {
      try {
        passo();
      } catch (...) {
        erro = std::current_exception();
      }
    }));
    // Queued to this thread: the loop ends even when the step was over before it started.
    QObject::connect(trabalho.get(), &QThread::finished, &espera, &QEventLoop::quit);
    trabalho->start();
    espera.exec();
    trabalho->wait();
    if (erro) std::rethrow_exception(erro);
  }

  std::unique_ptr<IClienteFtp> FCliente;
};
}  // namespace

std::unique_ptr<IClienteFtp> ClienteFtpEmFundo(std::unique_ptr<IClienteFtp> cliente) {
  return std::make_unique<TClienteFtpEmFundo>(std::move(cliente));
}
