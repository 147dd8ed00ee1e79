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
