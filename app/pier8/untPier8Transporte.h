#pragma once
// The SOAP-over-HTTP transport of the Pier8 messages. The flow talks to this
// interface; TPier8TransporteCurl is the real one (HTTPS through libcurl).
#include <QByteArray>
#include <QString>
#include <memory>

struct TRespostaHttp {
  long Status = 0;         // HTTP status code
  QByteArray ContentType;  // the Content-Type header of the answer, as received
  QByteArray Corpo;        // the body, undecoded
};

class TPier8Transporte {
 public:
  virtual ~TPier8Transporte() = default;
  // Points the transport at an endpoint address and its SOAP action.
  virtual void Aponta(const QString& sEndereco, const QString& sAcao) = 0;
  // Posts the envelope (UTF-8) and waits for the answer. A transport failure
  // or an HTTP error status raises ENelErro with the transport's message.
  virtual TRespostaHttp Envia(const QByteArray& envelope) = 0;
};

// One libcurl easy handle for the whole run, so the connection is kept alive
// between messages. The server certificate is always validated; sCertificadoCA
// names a CA file that replaces the system's authorities when set.
class TPier8TransporteCurl : public TPier8Transporte {
 public:
  explicit TPier8TransporteCurl(const QString& sCertificadoCA = QString());
  ~TPier8TransporteCurl() override;
  TPier8TransporteCurl(const TPier8TransporteCurl&) = delete;
  TPier8TransporteCurl& operator=(const TPier8TransporteCurl&) = delete;

  void Aponta(const QString& sEndereco, const QString& sAcao) override;
  TRespostaHttp Envia(const QByteArray& envelope) override;

  // Seconds for the whole request; 0 (the default) sets no limit.
  void DefineTempoLimite(long segundos) { FTempoLimite = segundos; }
  // New connections opened so far (1 for a run over one kept-alive connection).
  long ConexoesAbertas() const { return FConexoes; }

 private:
  struct TPrivado;
  std::unique_ptr<TPrivado> d;
  long FTempoLimite = 0;
  long FConexoes = 0;
};
