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
  // Posts the envelope (UTF-8) and waits for the answer. A transport failure,
  // a time limit, an answer past the size bound or a status other than 2xx
  // raises ENelErro with its message. The envelope is posted at most once.
  virtual TRespostaHttp Envia(const QByteArray& envelope) = 0;
};

// The bounds of one request.
struct TLimitesPier8 {
  long Conexao = 15;                       // seconds to connect, TLS handshake included
  long SemDados = 30;                      // seconds without a byte either way
  long Total = 60;                         // seconds for the whole request ([Pier8] TempoLimite)
  qint64 TamanhoMaximo = 8 * 1024 * 1024;  // bytes of an answer; the service's are a few hundred
};
// The bounds for a whole-request limit of `segundos`: neither connecting nor
// a silence may take longer than the whole request.
TLimitesPier8 LimitesPier8(long segundos);

// One libcurl easy handle for the whole run, so the connection is kept alive
// between messages. Only https is spoken; the server certificate is always
// validated; sCertificadoCA names a CA file that replaces the system's
// authorities when set.
class TPier8TransporteCurl : public TPier8Transporte {
 public:
  explicit TPier8TransporteCurl(const QString& sCertificadoCA = QString(), const TLimitesPier8& limites = {});
  ~TPier8TransporteCurl() override;
  TPier8TransporteCurl(const TPier8TransporteCurl&) = delete;
  TPier8TransporteCurl& operator=(const TPier8TransporteCurl&) = delete;

  void Aponta(const QString& sEndereco, const QString& sAcao) override;
  TRespostaHttp Envia(const QByteArray& envelope) override;

  // New connections opened so far (1 for a run over one kept-alive connection).
  long ConexoesAbertas() const { return FConexoes; }

 private:
  struct TPrivado;
  std::unique_ptr<TPrivado> d;
  TLimitesPier8 FLimites;
  long FConexoes = 0;
};
