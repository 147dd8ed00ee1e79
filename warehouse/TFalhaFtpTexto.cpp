/*
 * Turns a failed transfer into a sentence for the operator. CausaFtp tries the server's reply code
 * first, then the library's result code, and falls back to the library's text. RespostaFtp is
 * independent of it and extracts the reply itself.
 */
#include "TFalhaFtpTexto.h"

#include <curl/curl.h>

#include <QRegularExpression>

namespace {
struct TCausaFtp {
  CURLcode Codigo;
  const char* Texto;
  // The library's text says which certificate or handshake step failed: it is
  // kept after the cause, in parentheses, for whoever sets the server up.
  bool MantemDetalhe;
};

// clang-format off
const TCausaFtp kCausas[] = {
    {CURLE_COULDNT_RESOLVE_HOST,      "o endereço do servidor FTP não foi encontrado", false},
    {CURLE_COULDNT_CONNECT,           "não foi possível conectar ao servidor FTP", false},
    {CURLE_LOGIN_DENIED,              "o servidor FTP recusou o usuário ou a senha", false},
    {CURLE_OPERATION_TIMEDOUT,        "o servidor FTP não respondeu no tempo limite", false},
    {CURLE_FTP_ACCEPT_TIMEOUT,        "o servidor FTP não respondeu no tempo limite", false},
    {CURLE_GOT_NOTHING,               "a conexão com o servidor FTP caiu", false},
    {CURLE_RECV_ERROR,                "a conexão com o servidor FTP caiu", false},
    {CURLE_SEND_ERROR,                "a conexão com o servidor FTP caiu", false},
    {CURLE_PARTIAL_FILE,              "a conexão com o servidor FTP caiu no meio da transferência", false},
    {CURLE_WEIRD_SERVER_REPLY,        "o servidor FTP deu uma resposta que não se entende", false},
    {CURLE_FTP_WEIRD_PASV_REPLY,      "o servidor FTP não abriu a conexão de dados", false},
    {CURLE_FTP_CANT_GET_HOST,         "o servidor FTP não abriu a conexão de dados", false},
    {CURLE_FTP_ACCEPT_FAILED,         "o servidor FTP não abriu a conexão de dados", false},
    {CURLE_REMOTE_FILE_NOT_FOUND,     "o arquivo não foi encontrado no servidor FTP", false},
    {CURLE_FTP_COULDNT_RETR_FILE,     "o servidor FTP não entregou o arquivo (não existe ou não há permissão)", false},
    {CURLE_REMOTE_ACCESS_DENIED,      "o servidor FTP negou acesso à pasta (não existe ou não há permissão)", false},
    {CURLE_UPLOAD_FAILED,             "o servidor FTP recusou gravar o arquivo (sem permissão ou sem espaço)", false},
    {CURLE_REMOTE_DISK_FULL,          "o servidor FTP está sem espaço", false},
    {CURLE_QUOTE_ERROR,               "o servidor FTP recusou o comando (renomear ou apagar)", false},
    {CURLE_USE_SSL_FAILED,            "o servidor FTP não aceita conexão segura (TLS)", false},
    {CURLE_SSL_CONNECT_ERROR,         "a conexão segura (TLS) com o servidor FTP falhou", true},
    {CURLE_PEER_FAILED_VERIFICATION,  "o certificado do servidor FTP não foi aceito", true},
    {CURLE_SSL_CACERT_BADFILE,        "o arquivo das autoridades de certificação não pôde ser lido", true},
};
// clang-format on

// A refusal whose reply code says more than the library's code (a 550 on a
// retrieval is a missing file or a permission the server keeps to itself).
struct TRespostaFtp {
  // Three digits compared with the start of the reply, so a full line and a bare code both match.
  const char* Codigo;
  const char* Texto;
};
const TRespostaFtp kRespostas[] = {
    {"530", "o servidor FTP recusou o usuário ou a senha"},
    {"421", "o servidor FTP encerrou a conexão"},
    {"552", "o servidor FTP está sem espaço"},
    {"553", "o servidor FTP não aceita esse nome de arquivo"},
};
}  // namespace

QString RespostaFtp(const QString& textoBiblioteca, const QString& resposta) {
  if (!resposta.isEmpty()) return resposta;
  // Takes only a 4xx or 5xx code standing after a colon: "Failed FTP upload: 550" gives "550",
  // while ": 226" and ": 5501" give nothing.
  static const QRegularExpression codigo(QStringLiteral(":\\s*([45]\\d\\d)\\b"));
  // Without a match the capture is an empty string, which tells the caller that no reply is known.
  return codigo.match(textoBiblioteca).captured(1);
}

QString CausaFtp(int codigo, const QString& textoBiblioteca, const QString& resposta) {
  // The reply wins over the library's code: "552 ..." together with CURLE_UPLOAD_FAILED gives the
  // text about missing space, not the one that also names permission. An empty reply matches no
  // row, and a code not listed here, such as 550, leaves the choice to kCausas. The texts hold
  // accents, hence fromUtf8 and not fromLatin1.
  for (const TRespostaFtp& r : kRespostas)
    if (resposta.startsWith(QLatin1String(r.Codigo))) return QString::fromUtf8(r.Texto);
  for (const TCausaFtp& c : kCausas) {
    if (c.Codigo != codigo) continue;
    const QString texto = QString::fromUtf8(c.Texto);
    // The detail is added only when there is one, so that no empty parentheses appear. A
    // certificate failure reads "o certificado do servidor FTP não foi aceito (...)", with the
    // library's text inside.
    return c.MantemDetalhe && !textoBiblioteca.isEmpty()
               ? texto + QStringLiteral(" (") + textoBiblioteca + QLatin1Char(')')
               : texto;
  }
  return textoBiblioteca;
}
