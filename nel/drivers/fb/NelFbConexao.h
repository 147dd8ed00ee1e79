#pragma once
// The Firebird driver: one attachment and its default transaction. An empty
// host attaches the database file through the embedded engine; a host goes
// over TCP. Text travels in WIN1252 and is converted here: cheaper than
// asking the server for UTF8, and lossless for the ERP's WIN1252 databases.
#include <firebird/Interface.h>

#include <QByteArray>
#include <mutex>

#include "NelDriver.h"

class TNelFbConexao : public TNelConexaoDriver {
 public:
  TNelFbConexao() = default;
  ~TNelFbConexao() override;

  void Conecta(const QStringList& parametros) override;
  void Desconecta() override;
  bool Conectada() const override { return FAnexo != nullptr; }

  bool TransacaoAtiva() const override { return FTransacao != nullptr; }
  void IniciaTransacao(bool esperaBloqueio) override;
  void Commit(bool retendo) override;
  void Rollback(bool retendo) override;

  qint64 Executa(const QString& sql, TNelDestinoLinhas* destino) override;
  std::unique_ptr<TNelComandoPreparado> PreparaComando(const QString& sql) override;
  bool RetornaLinhas(const QString& sql) override;
  void Cancela() override;

  Firebird::IAttachment* Anexo() const { return FAnexo; }
  Firebird::ITransaction* Transacao() const { return FTransacao; }

 private:
  Firebird::IStatement* PreparaFb(const QString& sql);

  Firebird::IAttachment* FAnexo = nullptr;
  Firebird::ITransaction* FTransacao = nullptr;
  std::mutex FMutexAnexo;  // the watchdog reads FAnexo from its own thread
};

// The statement without one final ";" (and the blanks after it).
QString SemTerminador(const QString& sql);

// The connection string of the client: "host/port:path", "host:path" or the path.
QString TextoConexaoFb(const QString& host, int porta, const QString& banco);
