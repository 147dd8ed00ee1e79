/*
 * Wraps another FTP client so that each operation of the interface goes through RodaEmFundo to the
 * wrapped object. A method packs its call in a lambda, hands it over and passes back the result,
 * where there is one, through a local variable. The wrapper's only state is the client it owns.
 */
#include "TClienteFtpEmFundo.h"

#include "untEmFundo.h"

namespace {
class TClienteFtpEmFundo : public IClienteFtp {
 public:
  explicit TClienteFtpEmFundo(std::unique_ptr<IClienteFtp> cliente) : FCliente(std::move(cliente)) {}

  void Conecta(const TConfigFtp& config) override {
    RodaEmFundo([&] { FCliente->Conecta(config); });
  }
  void MudaPasta(const QString& pasta) override {
    RodaEmFundo([&] { FCliente->MudaPasta(pasta); });
  }
  TListagemFtp ListaDetalhes() override {
    // The worker fills this local through a reference, as the other lambdas reach their arguments,
    // so RodaEmFundo must not return before the work has ended.
    TListagemFtp listagem;
    RodaEmFundo([&] { listagem = FCliente->ListaDetalhes(); });
    return listagem;
  }
  qint64 Tamanho(const QString& nome) override {
    qint64 tamanho = -1;
    RodaEmFundo([&] { tamanho = FCliente->Tamanho(nome); });
    return tamanho;
  }
  void Baixa(const QString& nome, const QString& caminhoLocal) override {
    RodaEmFundo([&] { FCliente->Baixa(nome, caminhoLocal); });
  }
  qint64 Envia(const QString& caminhoLocal, const QString& nomeRemoto) override {
    qint64 tamanho = -1;
    RodaEmFundo([&] { tamanho = FCliente->Envia(caminhoLocal, nomeRemoto); });
    return tamanho;
  }
  void Renomeia(const QString& nome, const QString& novoCaminho) override {
    RodaEmFundo([&] { FCliente->Renomeia(nome, novoCaminho); });
  }
  void Apaga(const QString& nome) override {
    RodaEmFundo([&] { FCliente->Apaga(nome); });
  }
  void Encerra() override {
    RodaEmFundo([&] { FCliente->Encerra(); });
  }

 private:
  std::unique_ptr<IClienteFtp> FCliente;
};
}  // namespace

std::unique_ptr<IClienteFtp> ClienteFtpEmFundo(std::unique_ptr<IClienteFtp> cliente) {
  return std::make_unique<TClienteFtpEmFundo>(std::move(cliente));
}
