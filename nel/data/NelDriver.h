#pragma once
// What the connection asks of a database client library. One driver object
// per open connection; it holds the attachment and the one default
// transaction. Every failure is raised as ENelErroDriver with the server's text.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "NelExcecao.h"
#include "NelTipoDado.h"

// Why a statement failed, where the layer treats the cause specially.
// ConexaoPerdida: the link to the server broke; the connection component
// raises ENelConexaoPerdida for it.
enum class TNelCausaErro { Outra, Cancelado, Deadlock, ConflitoBloqueio, ConexaoPerdida };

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

// Receives a result set: first its columns, then every row, value by value
// (typed, so that nothing per value is allocated on the way).
class TNelDestinoLinhas {
 public:
  virtual ~TNelDestinoLinhas() = default;
  virtual void Colunas(const QList<TNelColunaDriver>& colunas) = 0;
  virtual void NovaLinha() = 0;
  virtual void Nulo(int coluna) = 0;
  virtual void Texto(int coluna, QStringView texto) = 0;
  virtual void Inteiro(int coluna, qint64 valor) = 0;
  virtual void Real(int coluna, double valor) = 0;
  // Dates, times, time stamps, booleans and binary blobs.
  virtual void Valor(int coluna, const QVariant& valor) = 0;
  // A time stamp as date and time of day, with no time zone attached.
  virtual void Momento(int coluna, QDate data, QTime hora) { Valor(coluna, QDateTime(data, hora)); }
  virtual void FimLinha() {}
  // Whether the trailing blanks of CHAR columns are dropped.
  virtual bool AparaBrancos() const { return true; }
};

// A receiver that takes each row as an array of QVariants (null: invalid).
class TNelDestinoVariantes : public TNelDestinoLinhas {
 public:
  void Colunas(const QList<TNelColunaDriver>& colunas) override { FLinha.assign(colunas.size(), QVariant()); }
  void NovaLinha() override {}
  void Nulo(int c) override { FLinha[c] = QVariant(); }
  void Texto(int c, QStringView texto) override { FLinha[c] = texto.toString(); }
  void Inteiro(int c, qint64 valor) override { FLinha[c] = static_cast<qlonglong>(valor); }
  void Real(int c, double valor) override { FLinha[c] = valor; }
  void Valor(int c, const QVariant& valor) override { FLinha[c] = valor; }
  void FimLinha() override { Linha(FLinha.data()); }
  virtual void Linha(QVariant* valores) = 0;

 private:
  std::vector<QVariant> FLinha;
};

// A statement prepared once and run again with new values. "?" marks its
// parameters, in order; the values travel in the client API's own parameter
// buffers, never inside the SQL text, so no value can change the statement.
// Freed before its connection is closed.
class TNelComandoPreparado {
 public:
  virtual ~TNelComandoPreparado() = default;
  // Runs in the connection's active transaction (started when there is none)
  // with one value per "?": text, whole and real numbers, dates, times, time
  // stamps, booleans; a null or invalid QVariant is NULL. Rows and the result
  // as TNelConexaoDriver::Executa.
  virtual qint64 Executa(const QList<QVariant>& valores, TNelDestinoLinhas* destino) = 0;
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
  // esperaBloqueio false: a row held by another transaction fails at once.
  virtual void IniciaTransacao(bool esperaBloqueio) = 0;
  virtual void Commit(bool retendo) = 0;
  virtual void Rollback(bool retendo) = 0;

  // Runs one statement in the active transaction. A statement that returns
  // rows delivers them all to destino (read in full); the result is the number
  // of rows changed, or -1 when the server does not say. With destino given,
  // a statement that returns no rows is refused before it runs.
  virtual qint64 Executa(const QString& sql, TNelDestinoLinhas* destino) = 0;
  // Prepares a statement with "?" parameters for many runs.
  virtual std::unique_ptr<TNelComandoPreparado> PreparaComando(const QString& sql) = 0;
  // Whether the statement returns a result set (without running it).
  virtual bool RetornaLinhas(const QString& sql) = 0;
  // Stops the statement now running on this connection. Called from another
  // thread (the time-limit watchdog); does nothing when no statement runs.
  virtual void Cancela() = 0;
};

// Makes the connection of a driver id (the id is passed on: one driver may
// serve several ids).
using TNelFabricaDriver = std::function<std::unique_ptr<TNelConexaoDriver>(const QString& driverId)>;

// The drivers known to the connection, by id. The layer itself knows none:
// each driver registers itself (RegistraDriversNativos of nel/drivers, called
// by whoever links the drivers), so this layer never includes a driver's
// header. A second registration of an id replaces the first.
void RegistraDriver(const QString& driverId, TNelFabricaDriver fabrica);

// The driver registered for a driver id ("FB" the Firebird client, "Ora" and
// "PG" ODBC once the built-in drivers are registered). An empty or unknown id
// raises EDatabaseError.
std::unique_ptr<TNelConexaoDriver> CriaConexaoDriver(const QString& driverId);
