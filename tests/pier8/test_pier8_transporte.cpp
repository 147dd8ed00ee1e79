#include <gtest/gtest.h>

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
    const QList<QByteArray> linhas = r.Corpo.split('\n');
    ASSERT_EQ(linhas.size(), 4) << r.Corpo.toStdString();
    EXPECT_EQ(linhas[0], "text/xml; charset=utf-8");
    EXPECT_EQ(linhas[1], "\"" + (Servidor()->Base() + "/api/v2/ws/" + op).toUtf8() + "\"");
    EXPECT_EQ(linhas[2], envelope);
    if (i == 0) portaCliente = linhas[3];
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
  t.Aponta(QString(Servidor()->Base()).replace("127.0.0.1", "localhost") + "/eco", "urn:acao");
  const QString erro = Erro(t, "<x/>");
  EXPECT_TRUE(erro.contains("localhost")) << erro.toStdString();
  // Nobody listening: the transport's own message.
  TPier8TransporteCurl fechado(Servidor()->Ca());
  fechado.Aponta("https://127.0.0.1:1/x", "urn:a");
  EXPECT_FALSE(Erro(fechado, "<x/>").isEmpty());
}
