#pragma once
// The one exception type of the system: failures carry a Portuguese message
// meant for the operator (database errors wrap the server's text).
#include <QByteArray>
#include <QString>
#include <exception>

class ENelErro : public std::exception {
 public:
  explicit ENelErro(const QString& mensagem) : FMensagem(mensagem), FUtf8(mensagem.toUtf8()) {}
  const QString& Mensagem() const { return FMensagem; }
  const char* what() const noexcept override { return FUtf8.constData(); }

 private:
  QString FMensagem;
  QByteArray FUtf8;
};

// A database error: the layer's own prefix followed by the server's message.
class EDatabaseError : public ENelErro {
 public:
  using ENelErro::ENelErro;
};

// The connection to the database server went away in the middle of the work
// (server stopped, session ended by its administrator, network down). It is
// no error of one record: every later statement would fail the same way, so
// it is deliberately not an ENelErro, and the handlers that log a record's
// error and go on let it pass; it ends the run with its one message.
class ENelConexaoPerdida : public std::exception {
 public:
  // commitIncerto: the connection went while a commit waited for its answer;
  // the server may or may not have kept the changes.
  ENelConexaoPerdida(const QString& mensagem, bool commitIncerto)
      : FMensagem(mensagem), FUtf8(mensagem.toUtf8()), FCommitIncerto(commitIncerto) {}
  const QString& Mensagem() const { return FMensagem; }
  const char* what() const noexcept override { return FUtf8.constData(); }
  bool CommitIncerto() const { return FCommitIncerto; }

 private:
  QString FMensagem;
  QByteArray FUtf8;
  bool FCommitIncerto;
};
