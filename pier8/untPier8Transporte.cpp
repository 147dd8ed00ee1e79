#include "untPier8Transporte.h"

#include <QFile>
#include <algorithm>

#include "NelCurl.h"
#include "NelExcecao.h"
#include "untPier8Mensagens.h"

namespace {
// What one request has moved so far: the posts started, the answer coming in.
struct TTroca {
  int envios = 0;  // times the request was about to leave on an established connection
  QByteArray* corpo = nullptr;
  qint64 tamanhoMaximo = 0;
  bool grande = false;  // the answer passed its size bound
  QByteArray contentType;
  QByteArray razao;  // the reason phrase of the last status line
};

// libcurl posts again on a new connection when a kept-alive one dropped
// after the request went out. The service may have read it already: a
// request that has left once is never sent a second time.
int AntesDoEnvio(void* dados, char*, char*, int, int) {
  auto* t = static_cast<TTroca*>(dados);
  return t->envios++ == 0 ? CURL_PREREQFUNC_OK : CURL_PREREQFUNC_ABORT;
}

size_t AcumulaCorpo(char* dados, size_t tamanho, size_t n, void* destino) {
  auto* t = static_cast<TTroca*>(destino);
  if (t->corpo->size() + qint64(tamanho * n) > t->tamanhoMaximo) {
    t->grande = true;
    return 0;  // stops the transfer
  }
  t->corpo->append(dados, static_cast<qsizetype>(tamanho * n));
  return tamanho * n;
}

size_t LeCabecalho(char* dados, size_t tamanho, size_t n, void* destino) {
  auto* t = static_cast<TTroca*>(destino);
  // Read in place: most header lines are neither of the two kept.
  const QByteArrayView linha = QByteArrayView(dados, static_cast<qsizetype>(tamanho * n)).trimmed();
  constexpr QByteArrayView kContentType("content-type:");
  if (linha.startsWith("HTTP/")) {
    // "HTTP/1.1 500 Internal Server Error": a new answer (after a 100 Continue) starts over.
    const qsizetype codigo = linha.indexOf(' ');
    const qsizetype razao = codigo < 0 ? -1 : linha.indexOf(' ', codigo + 1);
    t->razao = razao < 0 ? QByteArray() : linha.sliced(razao + 1).toByteArray();
    t->contentType.clear();
  } else if (linha.size() >= kContentType.size() &&
             qstrnicmp(linha.data(), kContentType.data(), kContentType.size()) == 0) {
    t->contentType = linha.sliced(kContentType.size()).trimmed().toByteArray();
  }
  return tamanho * n;
}

// Errors after which the service may have read the whole request.
bool CaiuDepoisDoEnvio(CURLcode rc) {
  return rc == CURLE_ABORTED_BY_CALLBACK || rc == CURLE_GOT_NOTHING || rc == CURLE_RECV_ERROR ||
         rc == CURLE_PARTIAL_FILE || rc == CURLE_SEND_ERROR;
}
}  // namespace

TLimitesPier8 LimitesPier8(long segundos) {
  TLimitesPier8 limites;
  limites.Total = segundos;
  limites.Conexao = std::min(limites.Conexao, segundos);
  limites.SemDados = std::min(limites.SemDados, segundos);
  return limites;
}

struct TPier8TransporteCurl::TPrivado {
  CURL* curl = nullptr;
  curl_slist* cabecalhos = nullptr;
  QByteArray endereco, acao, ca;
  char erro[CURL_ERROR_SIZE] = {};
  TTroca troca;  // the request under way
};

TPier8TransporteCurl::TPier8TransporteCurl(const QString& sCertificadoCA, const TLimitesPier8& limites)
    : d(std::make_unique<TPrivado>()), FLimites(limites) {
  d->curl = NovoCurl();
  if (!d->curl) throw ENelErro(QStringLiteral("Não foi possível iniciar o transporte HTTP."));
  d->ca = QFile::encodeName(sCertificadoCA);
  // What every request of the run shares is set once; Aponta sets the
  // address and its headers, Envia the envelope.
  CURL* c = d->curl;
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_PREREQFUNCTION, &AntesDoEnvio);
  curl_easy_setopt(c, CURLOPT_PREREQDATA, &d->troca);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &AcumulaCorpo);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &d->troca);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &LeCabecalho);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &d->troca);
  TPreparoCurl preparo;
  preparo.ConexaoSegundos = FLimites.Conexao;
  preparo.SemDadosSegundos = FLimites.SemDados;
  preparo.Tls = true;
  preparo.CertificadoCA = d->ca;
  preparo.Erro = d->erro;
  PreparaCurl(c, preparo);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, FLimites.Total);
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(FLimites.TamanhoMaximo));
  curl_easy_setopt(c, CURLOPT_TCP_KEEPALIVE, 1L);
}

TPier8TransporteCurl::~TPier8TransporteCurl() {
  if (d->cabecalhos) curl_slist_free_all(d->cabecalhos);
  if (d->curl) curl_easy_cleanup(d->curl);
}

void TPier8TransporteCurl::Aponta(const QString& sEndereco, const QString& sAcao) {
  const QByteArray endereco = sEndereco.toUtf8();
  const QByteArray acao = sAcao.toUtf8();
  if (d->cabecalhos && endereco == d->endereco && acao == d->acao) return;  // the run's orders share both
  d->endereco = endereco;
  d->acao = acao;
  if (d->cabecalhos) curl_slist_free_all(d->cabecalhos);
  d->cabecalhos = curl_slist_append(nullptr, "Content-Type: text/xml; charset=utf-8");
  d->cabecalhos = curl_slist_append(d->cabecalhos, ("SOAPAction: \"" + d->acao + '"').constData());
  // libcurl would add "Expect: 100-continue" to larger posts and wait for it.
  d->cabecalhos = curl_slist_append(d->cabecalhos, "Expect:");
  curl_easy_setopt(d->curl, CURLOPT_URL, d->endereco.constData());
  curl_easy_setopt(d->curl, CURLOPT_HTTPHEADER, d->cabecalhos);
}

TRespostaHttp TPier8TransporteCurl::Envia(const QByteArray& envelope) {
  CURL* c = d->curl;
  TRespostaHttp resposta;
  TTroca& troca = d->troca;
  troca = TTroca();
  troca.corpo = &resposta.Corpo;
  troca.tamanhoMaximo = FLimites.TamanhoMaximo;
  d->erro[0] = 0;
  // The envelope from memory: libcurl sends it in the same write as the
  // headers (below 64 KiB), one round of encryption and one read for the service.
  curl_easy_setopt(c, CURLOPT_POSTFIELDS, envelope.constData());
  curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(envelope.size()));

  const CURLcode rc = curl_easy_perform(c);
  long novas = 0;
  curl_easy_getinfo(c, CURLINFO_NUM_CONNECTS, &novas);
  FConexoes += novas;
  if (rc != CURLE_OK) {
    const QString url = QString::fromUtf8(d->endereco);
    if (troca.grande || rc == CURLE_FILESIZE_EXCEEDED)
      throw ENelErro(Pier8Msg::ErroRespostaGrande(FLimites.TamanhoMaximo, url));
    // The request leaves only once the connection stands; which of the other
    // two limits ended it, libcurl's own text tells (its clock may end the
    // whole request a moment before ours reads the limit).
    if (rc == CURLE_OPERATION_TIMEDOUT) {
      if (troca.envios == 0) throw ENelErro(Pier8Msg::ErroTempoConexao(FLimites.Conexao, url));
      if (QByteArrayView(d->erro).startsWith("Operation too slow"))
        throw ENelErro(Pier8Msg::ErroSemDados(FLimites.SemDados, url));
      throw ENelErro(Pier8Msg::ErroTempoTotal(FLimites.Total, url));
    }
    if (troca.envios > 0 && CaiuDepoisDoEnvio(rc)) throw ENelErro(Pier8Msg::ErroCaiuDepoisDoEnvio(url));
    const QString detalhe = QString::fromUtf8(d->erro).trimmed();
    throw ENelErro(detalhe.isEmpty() ? QString::fromUtf8(curl_easy_strerror(rc)) : detalhe);
  }
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &resposta.Status);
  resposta.ContentType = troca.contentType;
  // Only a 2xx answer is the service's: a redirect or an error page is not.
  if (resposta.Status < 200 || resposta.Status >= 300) {
    const QString url = QString::fromUtf8(d->endereco);
    const QString razao = QString::fromLatin1(troca.razao);
    // Plain concatenation: the address may hold "%" signs that arg() would take as markers.
    throw ENelErro(QStringLiteral("Erro HTTP ") + QString::number(resposta.Status) +
                   (razao.isEmpty() ? QString() : QStringLiteral(" ") + razao) + QStringLiteral(" - URL:") + url +
                   QStringLiteral(" - SOAPAction:") + QString::fromUtf8(d->acao));
  }
  return resposta;
}
