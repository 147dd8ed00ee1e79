/*
 * Checks the HTTPS posting transport against a local echo server. The sending tests build a
 * transport with the authority it should accept, give it a URL and SOAP action through Aponta,
 * then call Envia, and judge it by the echoed reply or the error text. The server is shared by the
 * tests, while each transport is local, so its connection count starts afresh. Two cases leave the
 * echo server aside: a port nobody listens on, and a raw socket that accepts and stays silent.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "NelExcecao.h"
#include "NelTestSupport.h"
#include "Pier8Impressao.h"
#include "Pier8Servidores.h"
#include "untPier8Transporte.h"

namespace {
// One server for the whole suite: making its certificates takes seconds.
TServidorEco* Servidor() {
  static TServidorEco servidor;
  return &servidor;
}

// Turns a failed send into its message so that tests can compare text. A null QString means Envia
// returned normally; an exception of another type escapes and fails the test.
QString Erro(TPier8Transporte& t, const QByteArray& corpo) {
  try {
    t.Envia(corpo);
  } catch (const ENelErro& e) {
    return e.Mensagem();
  }
  return QString();
}
}  // namespace

TEST(Pier8Transporte, PostsUtf8WithHeadersOverOneKeptAliveConnection) {
  ASSERT_TRUE(Servidor()->Pronto());
  TPier8TransporteCurl t(Servidor()->Ca());
  const QByteArray envelope = QString::fromUtf8("<x>Ação & \"aspas\"</x>").toUtf8();
  QByteArray portaCliente;
  for (int i = 0; i < 4; ++i) {
    // The two operations alternate, as in a run with orders and invoices.
    const QString op = i % 2 ? QStringLiteral("processaXml") : QStringLiteral("processaPedido");
    t.Aponta(Servidor()->Base() + "/eco/api/v2/ws/" + op + ".php?wsdl", Servidor()->Base() + "/api/v2/ws/" + op);
    const TRespostaHttp r = t.Envia(envelope);
    EXPECT_EQ(r.Status, 200);
    EXPECT_EQ(r.ContentType, "text/plain; charset=utf-8");
    // The echo answers in four lines: content type, SOAP action, body and client port. The
    // envelope must therefore hold no line break, or the split would give more than four. The size
    // is asserted before any line is indexed.
    const QList<QByteArray> linhas = r.Corpo.split('\n');
    ASSERT_EQ(linhas.size(), 4) << r.Corpo.toStdString();
    EXPECT_EQ(linhas[0], "text/xml; charset=utf-8");
    // The action is given to Aponta bare but must arrive between double quotes.
    EXPECT_EQ(linhas[1], "\"" + (Servidor()->Base() + "/api/v2/ws/" + op).toUtf8() + "\"");
    EXPECT_EQ(linhas[2], envelope);
    if (i == 0) portaCliente = linhas[3];
    // A reused TCP connection keeps its client port, so the port seen in round 0 must come back in
    // rounds 1 to 3, although the URL changes each time.
    EXPECT_EQ(linhas[3], portaCliente) << "a new connection for message " << i;
  }
  EXPECT_EQ(t.ConexoesAbertas(), 1);
}

TEST(Pier8Transporte, HttpErrorStatusIsAnErrorWithTheServersReason) {
  ASSERT_TRUE(Servidor()->Pronto());
  TPier8TransporteCurl t(Servidor()->Ca());
  t.Aponta(Servidor()->Base() + "/erro?wsdl", "urn:acao");
  EXPECT_EQ(Erro(t, "<x/>"),
            "Erro HTTP 500 Internal Server Error - URL:" + Servidor()->Base() + "/erro?wsdl - SOAPAction:urn:acao");
  // The handle stays usable after a failure.
  t.Aponta(Servidor()->Base() + "/eco", "urn:acao");
  EXPECT_EQ(t.Envia("<y/>").Status, 200);
}

TEST(Pier8Transporte, CertificateNotVouchedForFailsWithTheTransportsMessage) {
  ASSERT_TRUE(Servidor()->Pronto());
  for (const QString& ca : {Servidor()->OutraCa(), QString()}) {  // another authority, the system's
    TPier8TransporteCurl t(ca);
    t.Aponta(Servidor()->Base() + "/eco", "urn:acao");
    const QString erro = Erro(t, "<x/>");
    EXPECT_TRUE(erro.contains("certificate", Qt::CaseInsensitive)) << erro.toStdString();
  }
  // Validation covers the host name too: the certificate names 127.0.0.1 only.
  TPier8TransporteCurl t(Servidor()->Ca());
  // Works on a copy, since replace edits the string in place. The authority is the right one here,
  // so only the host name can make validation fail.
  t.Aponta(QString(Servidor()->Base()).replace("127.0.0.1", "localhost") + "/eco", "urn:acao");
  const QString erro = Erro(t, "<x/>");
  EXPECT_TRUE(erro.contains("localhost")) << erro.toStdString();
  // Nobody listening: the transport's own message.
  TPier8TransporteCurl fechado(Servidor()->Ca());
  fechado.Aponta("https://127.0.0.1:1/x", "urn:a");
  EXPECT_FALSE(Erro(fechado, "<x/>").isEmpty());
}

// A server that takes the connection and never answers the TLS handshake.
TEST(Pier8Transporte, StalledHandshakeFailsWithinTheConnectLimit) {
  const int escuta = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(escuta, 0);
  sockaddr_in endereco{};
  endereco.sin_family = AF_INET;
  endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t tamanho = sizeof endereco;
  ASSERT_EQ(bind(escuta, reinterpret_cast<sockaddr*>(&endereco), tamanho), 0);
  ASSERT_EQ(listen(escuta, 4), 0);  // the system completes the TCP handshake; nobody speaks TLS
  // Port 0, from the zeroed structure, lets the system pick a free port at bind; the number is
  // known only after reading it back.
  ASSERT_EQ(getsockname(escuta, reinterpret_cast<sockaddr*>(&endereco), &tamanho), 0);
  const QString url = QStringLiteral("https://127.0.0.1:%1/x").arg(ntohs(endereco.sin_port));

  TLimitesPier8 limites;
  // One second keeps the wait short, and the same figure must appear in the message.
  limites.Conexao = 1;
  TPier8TransporteCurl t(QString(), limites);
  t.Aponta(url, "urn:a");
  EXPECT_EQ(Erro(t, "<x/>"), QString::fromUtf8("Tempo limite de conexão esgotado (1 s) - URL:") + url);
  close(escuta);
}

TEST(Pier8Transporte, LimitsFollowTheWholeRequestLimit) {
  // The limits for connecting and for silence must not exceed the whole: 60 gives 15, 30 and 60,
  // while 5 brings all three down to 5.
  const TLimitesPier8 padrao = LimitesPier8(60);
  EXPECT_EQ(padrao.Conexao, 15);
  EXPECT_EQ(padrao.SemDados, 30);
  EXPECT_EQ(padrao.Total, 60);
  const TLimitesPier8 curto = LimitesPier8(5);
  EXPECT_EQ(curto.Conexao, 5);
  EXPECT_EQ(curto.SemDados, 5);
  EXPECT_EQ(curto.Total, 5);
}
