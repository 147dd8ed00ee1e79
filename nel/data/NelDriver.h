#pragma once
// What the connection asks of a database client library. One driver object
// per open connection; it holds the attachment and the one default
// transaction. Every failure is raised as ENelErroDriver with the server's text.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

#include "NelExcecao.h"
#include "NelTipoDado.h"

// Why a statement failed, where the layer treats the cause specially.
enum class TNelCausaErro { Outra, Cancelado, Deadlock, ConflitoBloqueio };

class ENelErroDriver : public EDatabaseError {
 public:
  ENelErroDriver(const QString& mensagem, TNelCausaErro causa = TNelCausaErro::Outra, long codigo = 0)
      : EDatabaseError(mensagem), FCausa(causa), FCodigo(codigo) {}
  TNelCausaErro Causa() const { return FCausa; }
  long Codigo() const { return FCodigo; }  // the server's error code, 0 when none

 private:
  TNelCausaErro FCausa;
  long FCodigo;
};

// One result column as the server describes it.
struct TNelColunaDriver {
  QString Nome;
  TNelTipoDado Tipo = TNelTipoDado::dtUnknown;
  int Tamanho = 0;             // characters of a string column, bytes otherwise
  int Precisao = 0;            // digits of a numeric column
  int Escala = 0;              // decimal places of a numeric column
  bool FixoEmBrancos = false;  // CHAR: the server pads with blanks
};

// Receives a result set: first its columns, then every row. The row buffer
// is reused from row to row; the receiver takes the values it keeps.
class TNelDestinoLinhas {
 public:
  virtual ~TNelDestinoLinhas() = default;
  virtual void Colunas(const QList<TNelColunaDriver>& colunas) = 0;
  virtual void Linha(QVariant* valores) = 0;  // one value per column; null is an invalid QVariant
  // Whether the trailing blanks of CHAR columns are dropped.
  virtual bool AparaBrancos() const { return true; }
};

class TNelConexaoDriver {
 public:
  virtual ~TNelConexaoDriver() = default;
  // Opens the connection from the "Name=Value" parameter list.
  virtual void Conecta(const QStringList& parametros) = 0;
  // Closes it; an open transaction must already be finished.
  virtual void Desconecta() = 0;
  virtual bool Conectada() const = 0;

  virtual bool TransacaoAtiva() const = 0;
  virtual void IniciaTransacao() = 0;
  virtual void Commit(bool retendo) = 0;
  virtual void Rollback(bool retendo) = 0;

  // Runs one statement in the active transaction. A statement that returns
  // rows delivers them all to destino (read in full); the result is the number
  // of rows changed, or -1 when the server does not say. With destino given,
  // a statement that returns no rows is refused before it runs.
  virtual qint64 Executa(const QString& sql, TNelDestinoLinhas* destino) = 0;
  // Whether the statement returns a result set (without running it).
  virtual bool RetornaLinhas(const QString& sql) = 0;
  // Stops the statement now running on this connection. Called from another
  // thread (the time-limit watchdog); does nothing when no statement runs.
  virtual void Cancela() = 0;
};

// The driver for a driver id ("FB"). "Ora" and "PG" are known but have no
// driver yet: asking for them, or for an unknown id, raises EDatabaseError.
std::unique_ptr<TNelConexaoDriver> CriaConexaoDriver(const QString& driverId);
