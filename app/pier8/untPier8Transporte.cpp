/*
 * Posts SOAP envelopes through one reused libcurl handle and returns the status, content type and
 * raw body. Aponta stores the address and builds the header list, and Envia then sets the options,
 * performs the request and turns transport errors and HTTP statuses from 400 up into ENelErro. Two
 * callbacks gather the body and the header values while the request runs. Aponta must come before
 * the first Envia; later posts to the same endpoint may reuse its settings.
 */
#include "untPier8Transporte.h"

#include <curl/curl.h>

#include <QFile>
#include <mutex>

#include "NelExcecao.h"

namespace {
void IniciaCurl() {
  // The global set-up runs once per process, even if several transports are built at the same
  // time.
  static std::once_flag feito;
  std::call_once(feito, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// libcurl may deliver the body in several pieces, hence the append. Returning fewer bytes than
// received would make it abort the transfer.
size_t AcumulaCorpo(char* dados, size_t tamanho, size_t n, void* destino) {
  static_cast<QByteArray*>(destino)->append(dados, static_cast<qsizetype>(tamanho * n));
  return tamanho * n;
}

struct TCabecalhos {
  QByteArray contentType;
  QByteArray razao;  // the reason phrase of the last status line
};

size_t LeCabecalho(char* dados, size_t tamanho, size_t n, void* destino) {
  auto* c = static_cast<TCabecalhos*>(destino);
  const QByteArray linha = QByteArray(dados, static_cast<qsizetype>(tamanho * n)).trimmed();
  if (linha.startsWith("HTTP/")) {
    // "HTTP/1.1 500 Internal Server Error": a new answer (after a 100 Continue) starts over.
    const QList<QByteArray> partes = linha.split(' ');
    // With "HTTP/1.1 500 Internal Server Error" the cut is at 8 + 3 + 2 = 13, which leaves
    // "Internal Server Error". A line such as "HTTP/2 200" has two parts and gives an empty
    // phrase.
    c->razao = partes.size() > 2 ? linha.mid(partes[0].size() + partes[1].size() + 2) : QByteArray();
    c->contentType.clear();
  } else if (linha.toLower().startsWith("content-type:")) {
    // The name is matched in lower case, but its 13 characters are cut from the original line, so
    // the value keeps its case.
    c->contentType = linha.mid(13).trimmed();
  }
  return tamanho * n;
}
}  // namespace

struct TPier8TransporteCurl::TPrivado {
  CURL* curl = nullptr;
  // libcurl copies neither this list nor the error buffer, so both must live as long as the handle
  // may use them.
  curl_slist* cabecalhos = nullptr;
  QByteArray endereco, acao, ca;
  char erro[CURL_ERROR_SIZE] = {};
};

TPier8TransporteCurl::TPier8TransporteCurl(const QString& sCertificadoCA) : d(std::make_unique<TPrivado>()) {
  IniciaCurl();
  d->curl = curl_easy_init();
  if (!d->curl) throw ENelErro(QStringLiteral("Não foi possível iniciar o transporte HTTP."));
  d->ca = QFile::encodeName(sCertificadoCA);
}

TPier8TransporteCurl::~TPier8TransporteCurl() {
  if (d->cabecalhos) curl_slist_free_all(d->cabecalhos);
  if (d->curl) curl_easy_cleanup(d->curl);
}

void TPier8TransporteCurl::Aponta(const QString& sEndereco, const QString& sAcao) {
  d->endereco = sEndereco.toUtf8();
  d->acao = sAcao.toUtf8();
  // The handle may still point to the freed list, so Envia sets the new one before it performs.
  if (d->cabecalhos) curl_slist_free_all(d->cabecalhos);
  d->cabecalhos = curl_slist_append(nullptr, "Content-Type: text/xml; charset=utf-8");
  d->cabecalhos = curl_slist_append(d->cabecalhos, ("SOAPAction: \"" + d->acao + '"').constData());
  // libcurl would add "Expect: 100-continue" to larger posts and wait for it.
  d->cabecalhos = curl_slist_append(d->cabecalhos, "Expect:");
}

TRespostaHttp TPier8TransporteCurl::Envia(const QByteArray& envelope) {
  CURL* c = d->curl;
  TRespostaHttp resposta;
  TCabecalhos cab;
  // Clears the text of an earlier failure, so it cannot be reported for this request.
  d->erro[0] = 0;
  curl_easy_setopt(c, CURLOPT_URL, d->endereco.constData());
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, d->cabecalhos);
  curl_easy_setopt(c, CURLOPT_POST, 1L);
  // libcurl keeps the pointer without copying; the envelope outlives the blocking call below. The
  // explicit size spares it from looking for a terminating zero.
  curl_easy_setopt(c, CURLOPT_POSTFIELDS, envelope.constData());
  curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(envelope.size()));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &AcumulaCorpo);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &resposta.Corpo);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &LeCabecalho);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &cab);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, d->erro);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!d->ca.isEmpty()) curl_easy_setopt(c, CURLOPT_CAINFO, d->ca.constData());
  curl_easy_setopt(c, CURLOPT_TIMEOUT, FTempoLimite);
  // Keeps libcurl from using signals for timeouts, which would be unsuitable with several threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_TCP_KEEPALIVE, 1L);

  const CURLcode rc = curl_easy_perform(c);
  long novas = 0;
  // Read before the result is checked, so connections opened by failed requests count too. A
  // reused connection adds 0.
  curl_easy_getinfo(c, CURLINFO_NUM_CONNECTS, &novas);
  FConexoes += novas;
  if (rc != CURLE_OK) {
    // The buffer usually says more than the generic text for the code, which serves only when the
    // buffer is empty.
    const QString detalhe = QString::fromUtf8(d->erro).trimmed();
    throw ENelErro(detalhe.isEmpty() ? QString::fromUtf8(curl_easy_strerror(rc)) : detalhe);
  }
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &resposta.Status);
  resposta.ContentType = cab.contentType;
  // Redirects are not followed, so a 3xx status comes back as an ordinary answer.
  if (resposta.Status >= 400) {
    const QString razao = QString::fromLatin1(cab.razao);
    // Plain concatenation: the address may hold "%" signs that arg() would take as markers.
    throw ENelErro(QStringLiteral("Erro HTTP ") + QString::number(resposta.Status) +
                   (razao.isEmpty() ? QString() : QStringLiteral(" ") + razao) + QStringLiteral(" - URL:") +
                   QString::fromUtf8(d->endereco) + QStringLiteral(" - SOAPAction:") + QString::fromUtf8(d->acao));
  }
  return resposta;
}
