#pragma once
// The driver of "Ora" and "PG": one ODBC connection (unixODBC here, the
// system's ODBC manager on Windows) and its default transaction. The
// statements arrive already in the server's dialect; this class only runs them.
#include <mutex>

#include "NelDriver.h"
#include "NelOdbcApi.h"

class TNelOdbcConexao : public TNelConexaoDriver {
 public:
  explicit TNelOdbcConexao(QString driverId);
  ~TNelOdbcConexao() override;

  void Conecta(const QStringList& parametros) override;
  void Desconecta() override;
  bool Conectada() const override { return FConexao != SQL_NULL_HDBC; }

  bool TransacaoAtiva() const override { return FTransacaoAtiva; }
  void IniciaTransacao(bool esperaBloqueio) override;
  void Commit(bool retendo) override;
  void Rollback(bool retendo) override;

  qint64 Executa(const QString& sql, TNelDestinoLinhas* destino) override;
  std::unique_ptr<TNelComandoPreparado> PreparaComando(const QString& sql) override;
  bool RetornaLinhas(const QString& sql) override;
  void Cancela() override;

  // The statement now running (SQL_NULL_HSTMT: none), for Cancela; a running
  // statement opens the server's next transaction in manual-commit mode.
  void Executando(SQLHSTMT comando);
  void LiberaComando(SQLHSTMT comando);
  // Runs a call on this connection; a failure on a link the driver finds
  // dead is raised again as a lost connection, whatever state it reported.
  template <typename Chamada>
  auto Vigia(Chamada chamada) const -> decltype(chamada()) {
    try {
      return chamada();
    } catch (const ENelErroDriver& e) {
      ReclassificaPerda(e);
      throw;
    }
  }

 private:
  SQLHSTMT NovoComando(const QString& sql, bool preparar);
  qint64 ExecutaTexto(const QString& sql, TNelDestinoLinhas* destino);
  std::unique_ptr<TNelComandoPreparado> Prepara(const QString& sql);
  void ReclassificaPerda(const ENelErroDriver& erro) const;
  void Termina(SQLSMALLINT acao, bool retendo);

  QString FDriverId;
  SQLHDBC FConexao = SQL_NULL_HDBC;
  // ODBC has no commit-retaining: the flag keeps the transaction "active"
  // across a commit, and the next statement opens the server's next one.
  bool FTransacaoAtiva = false;
  SQLHSTMT FComandoAtual = SQL_NULL_HSTMT;  // the watchdog cancels it from its thread
  std::mutex FMutexComando;
};
