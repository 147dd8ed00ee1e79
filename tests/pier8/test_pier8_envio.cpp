// The transmission run against the project's simulator of the Pier8 service.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>

#include "NelEstacao.h"
#include "NelExcecao.h"
#include "NelRelogio.h"
#include "NelTestSupport.h"
#include "Pier8Impressao.h"
#include "Pier8Registros.h"
#include "Pier8Servidores.h"
#include "untPier8Status.h"
#include "untPier8Transmissao.h"

namespace {
// Goes into the envelopes unchanged, while the "&" in kToken makes its escaped form differ from
// its plain one, so a test can tell the two apart.
const QString kApiKey = QStringLiteral("chave-api-7f3a9c");
const QString kToken = QStringLiteral("token-b81d&e2");

QString U(const char* s) { return QString::fromUtf8(s); }

// Gives each test its own folder, simulator, configuration and pair of data sets. A test fills ped
// and itens, may set rules or dialog answers, calls Transmite and then reads the outcome from four
// places: the requests the simulator saw, the calls noted in gravados, the log file, and the
// status left in the records.
class Pier8Envio : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running against a simulator that did not
    // start.
    ASSERT_TRUE(sim.Pronto());
    // The date gives the log its name, NelEDI_261215.log, which Log() reads; a different date here
    // would leave that method without its file.
    DefineRelogio([] { return QDateTime(QDate(2026, 12, 15), QTime(10, 20, 30)); });
    cfg.APIKey = kApiKey;
    cfg.Token = kToken;
    cfg.Almoxarifado = "ZANDOR-SP";
    cfg.ClientePier = "ZANDOR";
    cfg.URL = sim.URL;
    cfg.CertificadoCA = sim.CertificadoCA;
    CriaTabelasPier8(ped, itens);
  }

  // Runs "Transmitir" with a status writer that records and succeeds.
  void Transmite(const QString& ca = QString(), const TLimitesPier8& limites = {}) {
    // Every call builds a new transport, so no connection is carried over from one Transmite to
    // the next. An empty ca stands for the file in cfg, which is the one that matches the
    // simulator.
    TPier8TransporteCurl transporte(ca.isEmpty() ? cfg.CertificadoCA : ca, limites);
    TPier8Transmissao envio(cfg, transporte, gravaStatus);
    envio.TransmitePedidos(ped, itens);
    // Taken before envio goes out of scope, so that the tests can look at the result of each order
    // afterwards.
    envios = envio.Envios();
  }

  // Log lines of the run without the time of day: "title|kind|message|".
  QStringList Log() const {
    QStringList linhas;
    // The text is split at CR LF and the empty piece after the last line is dropped. section('|',
    // 1) then cuts the time: "10:20:30|T|E|msg|" becomes "T|E|msg|".
    for (const QString& l : DeAnsi(home.LeArquivo("Log/NelEDI_261215.log")).split("\r\n", Qt::SkipEmptyParts))
      linhas << l.section('|', 1);
    return linhas;
  }
  QStringList Perguntas() { return home.Dialogos().Textos(); }
  // Lists order numbers in the sequence the simulator received them, for one operation or, with an
  // empty argument, for both. The simulator keeps its requests across runs, so a test that
  // transmits twice must skip those of the first run.
  QStringList Pedidos(const QString& operacao = QString()) const {
    QStringList lista;
    for (const QJsonObject& r : sim.Requisicoes())
      if (operacao.isEmpty() || r["operacao"].toString() == operacao) lista << r["pedido"].toString();
    return lista;
  }

  TPastaTeste home;
  TSimuladorPier8 sim;
  TConfigPier8 cfg;
  TNelClientDataSet ped, itens;
  QStringList gravados;  // "N=S" per call of the status writer
  bool listaSuspensa = false;
  // Tests may replace this before calling Transmite, which hands over whatever writer is set at
  // that moment. The default one always succeeds, so a missing entry in gravados means that the
  // run did not call it.
  TPier8Transmissao::TGravaStatus gravaStatus = [this](const QString& n, const QString& s) {
    gravados << n + "=" + s;
    // Sampled inside the call because the controls are enabled again by the time the run returns.
    listaSuspensa = ped.ControlsDisabled();
    return true;
  };
  QList<TEnvioPier8> envios;
};
}  // namespace

// Compares the whole order message as bytes, so a change in member order, spacing, escaping or
// encoding shows up here. The expected text also fixes the two layers of escaping: the name is
// first quoted for JSON and then escaped for XML.
TEST_F(Pier8Envio, OrderEnvelopeReachesTheServiceByteForByte) {
  TPedidoTeste p;
  p.Numero = "100001";
  // Holds a character for each layer: the quotes become \" in the JSON, "&" and "<" become &amp;
  // and &lt; in the XML, and the accented letters must arrive as UTF-8, two bytes each.
  p.Nome = U("Loja \"Sol\" & Cia Ação <Ltda>");
  p.Contato = "ANA SOUZA";
  // A whole and a fractional quantity, and a zero weight, which must be sent as 0 and not left
  // out.
  p.Itens = {{"P001", 2, 1.5}, {"P002", 0.25, 0}};
  AdicionaPedido(ped, itens, p);
  TPedidoTeste outro;  // its items share the item set and must stay out of the message
  outro.Numero = "100002";
  outro.Sel = "N";
  outro.Itens = {{"X9", 7, 7}};
  AdicionaPedido(ped, itens, outro);
  Transmite();

  const QList<QJsonObject> reqs = sim.Requisicoes();
  ASSERT_EQ(reqs.size(), 1);
  EXPECT_EQ(reqs[0]["caminho"].toString(), "/api/v2/ws/processaPedido.php?wsdl");
  // The header value is expected with its quotation marks, which are part of what is sent.
  EXPECT_EQ(reqs[0]["soapaction"].toString(), "\"" + sim.URL + "/api/v2/ws/processaPedido\"");
  EXPECT_EQ(reqs[0]["content_type"].toString(), "text/xml; charset=utf-8");
  EXPECT_EQ(sim.Corpo(reqs[0]),
            QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                       "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                       "<SOAP-ENV:Body><apikey>chave-api-7f3a9c</apikey><token>token-b81d&amp;e2</token><xml>"
                       "{\"pedido\":\"100001\",\"datapedido\":\"01/12/2026\",\"cliente_pier\":\"ZANDOR\","
                       "\"cliente_final\":\"12.345.678/0001-90\","
                       "\"cliente_final_nome\":\"Loja \\\"Sol\\\" &amp; Cia A\xC3\xA7\xC3\xA3o &lt;Ltda&gt;\","
                       "\"cliente_final_logradouro\":\"RUA DAS FLORES\",\"cliente_final_numero\":\"100\","
                       "\"cliente_final_bairro\":\"CENTRO\",\"cliente_final_complemento\":\"SALA 2\","
                       "\"cliente_final_cidade\":\"S\xC3\x83O PAULO\",\"cliente_final_uf\":\"SP\","
                       "\"cliente_final_cep\":\"01001000\",\"cliente_final_email\":\"compras@cliente.com.br\","
                       "\"almoxarifado\":\"ZANDOR-SP\",\"transportadora\":\"ANA\",\"modalidade_postagem\":\"EXPRESSO\","
                       "\"cotacao\":\"N\",\"itens\":["
                       "{\"codigo\":\"P001\",\"quantidade\":2,\"departamento\":\"GERAL\",\"pesounitario\":1.5},"
                       "{\"codigo\":\"P002\",\"quantidade\":0.25,\"departamento\":\"GERAL\",\"pesounitario\":0}]}"
                       "</xml></SOAP-ENV:Body></SOAP-ENV:Envelope>"));
  EXPECT_EQ(StatusNoRegistro(ped, "100001"), "1");
}

// Follows an invoice from the record to the wire: line breaks removed, text encoded as its
// declaration says, the bytes put into Base64 and placed in the envelope next to the order number.
TEST_F(Pier8Envio, InvoiceEnvelopeCarriesTheXmlBytesItDeclares) {
  TPedidoTeste p;
  p.Numero = "100004";
  // Status "1" together with a key and an XML text sends the order down the invoice path; with an
  // empty status it would go out as an order message.
  p.Status = "1";
  p.Chave = "35261212345678000190550010000000041000000040";
  // The replace turns the bare "&" into an entity, so the note is well-formed XML. Base64 then
  // carries that entity as it is, with no second escaping by the envelope.
  p.Xml = U("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<NFe>\r\n<xNome>José & Filhos Ação</xNome>\r\n</NFe>")
              .replace("&", "&amp;");
  AdicionaPedido(ped, itens, p);
  Transmite();

  const QList<QJsonObject> reqs = sim.Requisicoes();
  ASSERT_EQ(reqs.size(), 1);
  EXPECT_EQ(reqs[0]["caminho"].toString(), "/api/v2/ws/processaXml.php?wsdl");
  EXPECT_EQ(reqs[0]["soapaction"].toString(), "\"" + sim.URL + "/api/v2/ws/processaXml\"");
  // CR LF pairs removed, then the UTF-8 bytes the declaration names.
  const QByteArray nota(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe><xNome>Jos\xC3\xA9 &amp; Filhos A\xC3\xA7\xC3\xA3o"
      "</xNome></NFe>");
  EXPECT_EQ(sim.Corpo(reqs[0]),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
            "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
            "<SOAP-ENV:Body><apikey>chave-api-7f3a9c</apikey><token>token-b81d&amp;e2</token>"
            "<pedido>100004</pedido><xml>" +
                nota.toBase64() + "</xml></SOAP-ENV:Body></SOAP-ENV:Envelope>");
  EXPECT_EQ(StatusNoRegistro(ped, "100004"), "2");
  // One call only, with the new status: the invoice step moves the order from "1" to "2".
  EXPECT_EQ(gravados, QStringList{"100004=2"});
  EXPECT_EQ(Log(), QStringList{"EnviarPedidosFaturadosNF|I|Concluido. Vinculo do xml ao pedido 100004 Retorno "
                               "{\"status\":\"concluido\",\"pedido\":\"100004\"}|"});
}

// One order message per case: the simulator's rule for it, and what the run must show.
struct CasoPedido {
  // Becomes the last part of the generated test name, so it must be unique in the list and use
  // only letters, digits or underscores.
  const char* nome;
  // A JSON value, quotes included, that is pasted after the order number: "\"recusar\"" gives
  // {"200":"recusar"}. An object such as the one in "maiuscula" sets the answer's fields directly.
  const char* regra;
  const char* log;  // the log line; "%N" the order, "%U" the service address, "*" ends a prefix
  bool pergunta;
  // The status expected in the record after the run; "" means that it did not change.
  const char* status;
};

// Joins the fixture with gtest's parameter interface, so each case runs with a fresh folder,
// simulator and data sets.
class Pier8EnvioPedido : public Pier8Envio, public ::testing::WithParamInterface<CasoPedido> {};

// Sends a single order and checks all the visible effects of its branch together: log line,
// question, record status and status writer.
TEST_P(Pier8EnvioPedido, EachBranchLogsAsksAndSetsTheStatus) {
  const CasoPedido& c = GetParam();
  sim.DefineRegras(QByteArray("{\"200\":") + c.regra + "}");
  TPedidoTeste p;
  p.Numero = "200";
  AdicionaPedido(ped, itens, p);
  // Queued in every case, although only the refusal branches ask. The check on Perguntas() below
  // is what tells whether the question came up.
  home.Dialogos().Respostas = {mbYes};
  Transmite();

  QString esperado = U(c.log).replace("%N", "200").replace("%U", sim.URL);
  const QStringList log = Log();
  ASSERT_FALSE(log.isEmpty());
  // With the mark, only the text before it is compared and the parser's own details after it are
  // free to vary; chopped(1) removes the mark itself.
  if (esperado.endsWith('*'))
    EXPECT_TRUE(log[0].startsWith(esperado.chopped(1))) << log[0].toStdString();
  else
    EXPECT_EQ(log[0], esperado);
  EXPECT_EQ(Perguntas(),
            c.pergunta ? QStringList{U("Não foi possível enviar o pedido 200. Deseja Continuar?")} : QStringList());
  EXPECT_EQ(StatusNoRegistro(ped, "200"), c.status);
  // The writer must be called once on acceptance and not at all otherwise, so a refused or failed
  // order stays available with its old status.
  EXPECT_EQ(gravados, QString(c.status) == "1" ? QStringList{"200=1"} : QStringList());
}

// The cases fall into two groups. An answer that could be read but is not the accepted one,
// including one without parameters, logs "Retorno" and asks whether to go on. An answer that
// raises an error, such as an array, bad XML or HTTP 500, logs "Exceção" and asks nothing.
// "maiuscula" shows that the status is compared with its case: "Pedido inserido" is a refusal.
INSTANTIATE_TEST_SUITE_P(
    Ramos, Pier8EnvioPedido,
    ::testing::Values(
        CasoPedido{
            "aceito", "\"aceitar\"",
            "EnviarPedidosPendentes|I|Pedido Inserido %N Retorno {\"status\":\"pedido inserido\",\"pedido\":\"%N\"}|",
            false, "1"},
        CasoPedido{"recusado", "\"recusar\"",
                   "EnviarPedidosPendentes|E|Não foi possível enviar o pedido %N Retorno "
                   "{\"status\":\"pedido recusado\",\"pedido\":\"%N\"}|",
                   true, ""},
        CasoPedido{"maiuscula", "{\"status\":\"Pedido inserido\"}",
                   "EnviarPedidosPendentes|E|Não foi possível enviar o pedido %N Retorno "
                   "{\"status\":\"Pedido inserido\",\"pedido\":\"%N\"}|",
                   true, ""},
        // The raw body, whole, on one line.
        CasoPedido{"semParameters", "\"sem-parameters\"",
                   "EnviarPedidosPendentes|E|Não foi possível enviar o pedido %N Retorno "
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope "
                   "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:ns1=\"urn:processaPedido\">"
                   "<SOAP-ENV:Body><ns1:processaPedidoResponse><return>servico indisponivel</return>"
                   "</ns1:processaPedidoResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>|",
                   true, ""},
        CasoPedido{"array", "\"array\"",
                   "EnviarPedidosPendentes|E|Não foi possível enviar o pedido %N Exceção O retorno não é um objeto "
                   "JSON.|",
                   false, ""},
        CasoPedido{"xmlInvalido", "\"xml-invalido\"",
                   "EnviarPedidosPendentes|E|Não foi possível enviar o pedido %N Exceção XML mal formado*", false, ""},
        CasoPedido{"erro500", "\"erro-500\"",
                   "EnviarPedidosPendentes|E|Não foi possível enviar o pedido %N Exceção Erro HTTP 500 Internal Server "
                   "Error - URL:%U/api/v2/ws/processaPedido.php?wsdl - SOAPAction:%U/api/v2/ws/processaPedido|",
                   false, ""}),
    [](const auto& info) { return std::string(info.param.nome); });

// The invoice counterpart of CasoPedido. Its log text is compared whole, with "%N" as the only
// mark, and its failure status is "1", the one the order starts with.
struct CasoXml {
  const char* nome;
  const char* regra;
  const char* log;
  bool pergunta;
  const char* status;
};

class Pier8EnvioXml : public Pier8Envio, public ::testing::WithParamInterface<CasoXml> {};

// Same checks as for the order message, starting from an order already sent: status "1", with key
// and XML filled in. Success moves it to "2"; every other branch must leave it at "1".
TEST_P(Pier8EnvioXml, EachBranchLogsAsksAndSetsTheStatus) {
  const CasoXml& c = GetParam();
  sim.DefineRegras(QByteArray("{\"300\":") + c.regra + "}");
  TPedidoTeste p;
  p.Numero = "300";
  p.Status = "1";
  p.Chave = "35261200000000000000550010000003001000003001";
  p.Xml = "<NFe><nNF>300</nNF></NFe>";
  AdicionaPedido(ped, itens, p);
  home.Dialogos().Respostas = {mbYes};
  Transmite();

  const QStringList log = Log();
  ASSERT_FALSE(log.isEmpty());
  EXPECT_EQ(log[0], U(c.log).replace("%N", "300"));
  EXPECT_EQ(Perguntas(),
            c.pergunta ? QStringList{U("Não foi possível enviar o pedido 300. Deseja Continuar?")} : QStringList());
  EXPECT_EQ(StatusNoRegistro(ped, "300"), c.status);
  EXPECT_EQ(gravados, QString(c.status) == "2" ? QStringList{"300=2"} : QStringList());
  ASSERT_EQ(envios.size(), 1);
  // Picks the error branches: no question asked and the status still "1". Their log line does not
  // give the cause, so Detalhe is where the caller can find it.
  if (!c.pergunta && QString(c.status) == "1") EXPECT_FALSE(envios[0].Detalhe.isEmpty());  // the error, for the caller
}

// Refusals log the answer and ask, as on the order side. The three error cases differ from that
// side: they share one fixed line, without the text of the error.
INSTANTIATE_TEST_SUITE_P(
    Ramos, Pier8EnvioXml,
    ::testing::Values(
        CasoXml{"concluido", "\"aceitar\"",
                "EnviarPedidosFaturadosNF|I|Concluido. Vinculo do xml ao pedido %N Retorno "
                "{\"status\":\"concluido\",\"pedido\":\"%N\"}|",
                false, "2"},
        CasoXml{"recusado", "\"recusar\"",
                "EnviarPedidosFaturadosNF|E|Não foi possível enviar o pedido %N Retorno "
                "{\"status\":\"xml recusado\",\"pedido\":\"%N\"}|",
                true, "1"},
        CasoXml{"semParameters", "\"sem-parameters\"",
                "EnviarPedidosFaturadosNF|E|Não foi possível enviar o pedido %N Retorno "
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope "
                "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:ns1=\"urn:processaXml\">"
                "<SOAP-ENV:Body><ns1:processaXmlResponse><return>servico indisponivel</return>"
                "</ns1:processaXmlResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>|",
                true, "1"},
        CasoXml{"array", "\"array\"", "EnviarPedidosFaturadosNF|E|Não foi possível enviar o XML da nota do pedido %N|",
                false, "1"},
        CasoXml{"xmlInvalido", "\"xml-invalido\"",
                "EnviarPedidosFaturadosNF|E|Não foi possível enviar o XML da nota do pedido %N|", false, "1"},
        CasoXml{"erro500", "\"erro-500\"",
                "EnviarPedidosFaturadosNF|E|Não foi possível enviar o XML da nota do pedido %N|", false, "1"}),
    [](const auto& info) { return std::string(info.param.nome); });

// Runs the same list twice, answering No and then Yes to the refusal of order 2. The first run
// must stop right after that order; the second shows that a stopped run leaves a list that can
// simply be transmitted again.
TEST_F(Pier8Envio, NoOnTheSecondOfFiveLeavesTheLastThreeUntouched) {
  sim.DefineRegras(R"({"2":"recusar"})");
  for (const char* n : {"1", "2", "3", "4", "5"}) {
    TPedidoTeste p;
    p.Numero = n;
    AdicionaPedido(ped, itens, p);
  }
  home.Dialogos().Respostas = {mbNo};
  Transmite();
  // Order 2 was posted, and its refusal led to the question; orders 3 to 5 never left.
  EXPECT_EQ(Pedidos(), QStringList({"1", "2"}));
  EXPECT_EQ(gravados, QStringList{"1=1"});
  const QStringList status = {StatusNoRegistro(ped, "1"), StatusNoRegistro(ped, "2"), StatusNoRegistro(ped, "3"),
                              StatusNoRegistro(ped, "4"), StatusNoRegistro(ped, "5")};
  EXPECT_EQ(status, QStringList({"1", "", "", "", ""}));
  ASSERT_EQ(home.Dialogos().Registro.size(), 1);
  // The recorded dialog is checked in full, including No as the default button, so that a plain
  // Enter stops the run.
  const TNelPedidoDialogo& d = home.Dialogos().Registro[0];
  EXPECT_EQ(d.Texto, U("Não foi possível enviar o pedido 2. Deseja Continuar?"));
  EXPECT_EQ(d.Titulo, "Zandor EDI");
  EXPECT_EQ(d.Icone, TNelIcone::Pergunta);
  EXPECT_EQ(d.Botoes, mbYes | mbNo);
  EXPECT_EQ(d.BotaoPadrao(), mbNo);
  EXPECT_FALSE(ped.ControlsDisabled());
  EXPECT_TRUE(listaSuspensa);  // the list's display was suspended during the run

  // Yes goes on: the rest is sent, over the one connection of the run.
  gravados.clear();
  // The rule for order 2 still holds, so it is refused and asked about again, this time with Yes.
  home.Dialogos().Respostas = {mbYes};
  Transmite();
  // mid(2) skips the two requests of the first run. Order 1 is absent because it has status "1"
  // and neither key nor XML, so there is nothing to send for it.
  EXPECT_EQ(Pedidos().mid(2), QStringList({"2", "3", "4", "5"}));
  EXPECT_EQ(gravados, QStringList({"3=1", "4=1", "5=1"}));
  // Collects the distinct connection numbers of the second run; four requests that yield one
  // number prove that the connection was reused.
  QSet<int> conexoes;
  for (const QJsonObject& r : sim.Requisicoes().mid(2)) conexoes << r["conexao"].toInt();
  EXPECT_EQ(conexoes.size(), 1);
}

// The run as a job: a stop requested while the second of four orders is
// accepted ends the run before the third, with the second's status written;
// the progress names each order sent, n of m, the bar at the orders done.
TEST_F(Pier8Envio, AStopRequestedInTheMiddleEndsTheRunBeforeTheNextOrder) {
  for (const char* n : {"1", "2", "3", "4"}) {
    TPedidoTeste p;
    p.Numero = n;
    AdicionaPedido(ped, itens, p);
  }
  // Writes texts, maximum and positions into one list, so the check at the end covers their order
  // relative to each other and not just their values.
  struct TAnotado : INelProgresso {
    QStringList linhas;
    void Texto(const QString& t) override { linhas << t; }
    void Maximo(int m) override { linhas << QString("max %1").arg(m); }
    void Posicao(int p) override { linhas << QString("pos %1").arg(p); }
  } progresso;
  TNelTrabalho* job = nullptr;
  // A copy of the fixture's writer, taken before gravaStatus is replaced. The new lambda calls the
  // copy; calling gravaStatus instead would call itself without end.
  const auto grava = gravaStatus;
  gravaStatus = [&](const QString& n, const QString& s) {
    // The stop is asked for before the status is recorded, yet grava still runs, which is why
    // "2=1" is expected below.
    if (n == "2") job->PedeParada();
    return grava(n, s);
  };
  TNelTrabalho trabalho(
      [&](TNelControle& controle) {
        TPier8TransporteCurl transporte(cfg.CertificadoCA, {});
        TPier8Transmissao envio(cfg, transporte, gravaStatus);
        // Connects the run to the job, so that it can report progress and notice the stop request.
        envio.DefineControle(&controle);
        envio.TransmitePedidos(ped, itens);
        envios = envio.Envios();
      },
      &progresso);
  job = &trabalho;
  // The results are read only after the job has ended. RelancaErro then brings an error raised
  // inside the job into the test, where it counts as a failure.
  trabalho.Espera();
  trabalho.RelancaErro();
  EXPECT_EQ(Pedidos(), QStringList({"1", "2"}));
  EXPECT_EQ(gravados, QStringList({"1=1", "2=1"}));
  EXPECT_EQ(envios.size(), 2);
  EXPECT_EQ(StatusNoRegistro(ped, "3"), "");
  // The position is the number of orders finished before the current one, so order 2 of 4 shows
  // "pos 1". Nothing about order 3 appears, since the run ended before announcing it.
  EXPECT_EQ(progresso.linhas,
            QStringList({"max 4", "Enviando o pedido 1 (1 de 4)", "pos 0", "Enviando o pedido 2 (2 de 4)", "pos 1"}));
}

// One order for each combination of mark, status, key and XML. Unmarked A is ignored; B is already
// at "2"; C has no key and D no XML; E has everything the invoice message needs; F has an empty
// status and therefore goes out as an order, even with a key and an XML.
TEST_F(Pier8Envio, SelectionAndStatusDecideWhatIsSent) {
  const QString chave = "35261200000000000000550010000000011000000011";
  const QString xml = "<NFe/>";
  TPedidoTeste naoMarcado;
  naoMarcado.Numero = "A";
  naoMarcado.Sel = "N";
  TPedidoTeste concluido;
  concluido.Numero = "B";
  concluido.Status = "2";
  concluido.Chave = chave;
  concluido.Xml = xml;
  TPedidoTeste semChave;
  semChave.Numero = "C";
  semChave.Status = "1";
  semChave.Xml = xml;
  TPedidoTeste semXml;
  semXml.Numero = "D";
  semXml.Status = "1";
  semXml.Chave = chave;
  TPedidoTeste faturado;
  faturado.Numero = "E";
  faturado.Status = "1";
  faturado.Chave = chave;
  faturado.Xml = xml;
  // Listed by the invoiced part and never sent: an order message with quantity 0.
  TPedidoTeste nuncaEnviado;
  nuncaEnviado.Numero = "F";
  nuncaEnviado.Chave = chave;
  nuncaEnviado.Xml = xml;
  nuncaEnviado.Itens = {{"P1", 0, 2}, {"P2", 0, 3}};
  for (const TPedidoTeste& p : {naoMarcado, concluido, semChave, semXml, faturado, nuncaEnviado})
    AdicionaPedido(ped, itens, p);
  Transmite();

  EXPECT_EQ(Pedidos("processaXml"), QStringList{"E"});
  EXPECT_EQ(Pedidos("processaPedido"), QStringList{"F"});
  const QList<QJsonObject> reqs = sim.Requisicoes();
  ASSERT_EQ(reqs.size(), 2);
  // E was added before F, so the second request is F's. Zero quantities must be written as 0 and
  // their items kept in the list.
  EXPECT_TRUE(
      sim.Corpo(reqs[1]).contains("\"itens\":[{\"codigo\":\"P1\",\"quantidade\":0,\"departamento\":\"GERAL\","
                                  "\"pesounitario\":2},{\"codigo\":\"P2\",\"quantidade\":0,"));
  EXPECT_EQ(gravados, QStringList({"E=2", "F=1"}));
  QStringList pulados;
  for (const TEnvioPier8& e : envios)
    if (e.Tipo == TEnvioPier8::Pulado) pulados << e.Numero;
  // Skipped orders are still reported to the caller, in list order. A is missing from them: an
  // unmarked order is not reported as skipped.
  EXPECT_EQ(pulados, QStringList({"B", "C", "D"}));
}

// Covers the moment after the service has accepted the order but the database refuses the update.
// The record in the list must show "1" all the same, and the failure is only logged, without a
// question.
TEST_F(Pier8Envio, FailedStatusUpdateIsLoggedAndTheRecordKeepsItsStatus) {
  // Uses the real status writer, with a statement runner that throws in place of the database.
  gravaStatus = GravadorStatusPier8("PEDIDO_001", [](const QStringList&) {
    throw EDatabaseError("Erro NelQuery.ExecSQL: lock conflict on no wait transaction");
  });
  TPedidoTeste p;
  p.Numero = "400";
  AdicionaPedido(ped, itens, p);
  Transmite();
  EXPECT_EQ(StatusNoRegistro(ped, "400"), "1");
  EXPECT_EQ(Log(), QStringList({"EnviarPedidosPendentes|I|Pedido Inserido 400 Retorno "
                                "{\"status\":\"pedido inserido\",\"pedido\":\"400\"}|",
                                U("AtualizaStatusPedido|E|Não foi possível atualizar o status do pedido 400|")}));
  EXPECT_TRUE(Perguntas().isEmpty());
}

// Logging is secondary to sending: both orders must be posted and recorded although no log line
// can be written.
TEST_F(Pier8Envio, UnwritableLogFolderDoesNotStopTheRun) {
  // A plain file takes the name of the log folder, so the folder cannot be created.
  home.EscreveArquivo("Log", "not a folder");
  for (const char* n : {"500", "501"}) {
    TPedidoTeste p;
    p.Numero = n;
    AdicionaPedido(ped, itens, p);
  }
  Transmite();
  EXPECT_EQ(Pedidos(), QStringList({"500", "501"}));
  EXPECT_EQ(gravados, QStringList({"500=1", "501=1"}));
  EXPECT_EQ(StatusNoRegistro(ped, "501"), "1");
}

TEST_F(Pier8Envio, CertificateTheCaFileDoesNotVouchForFailsTheOrder) {
  for (const char* n : {"600", "601"}) {
    TPedidoTeste p;
    p.Numero = n;
    AdicionaPedido(ped, itens, p);
  }
  // A CA file unrelated to the simulator's certificate makes the TLS handshake fail, so the
  // request, with its key and token, is not sent; that is why the simulator's list must be empty.
  Transmite(CaDesconhecida());
  EXPECT_TRUE(sim.Requisicoes().isEmpty());
  const QStringList log = Log();
  // Needed before the loop, which indexes both lines.
  ASSERT_EQ(log.size(), 2);
  // libcurl's own words, for each order, and the run goes on without a question.
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(log[i],
              U("EnviarPedidosPendentes|E|Não foi possível enviar o pedido 60%1 Exceção SSL certificate problem: "
                "unable to get local issuer certificate|")
                  .arg(i));
  EXPECT_TRUE(Perguntas().isEmpty());
  EXPECT_EQ(StatusNoRegistro(ped, "600"), "");
}

TEST_F(Pier8Envio, MissingServiceAddressFailsEachOrderWithAClearError) {
  // Cleared after SetUp filled it; the other settings stay valid, so the address is the only
  // possible cause of the error.
  cfg.URL.clear();
  TPedidoTeste p;
  p.Numero = "800";
  AdicionaPedido(ped, itens, p);
  Transmite();
  EXPECT_EQ(Log(), QStringList{U("EnviarPedidosPendentes|E|Não foi possível enviar o pedido 800 Exceção O endereço do "
                                 "serviço Pier8 não está configurado (chave URL da seção Pier8 do EDI.ini).|")});
  EXPECT_TRUE(sim.Requisicoes().isEmpty());
}

// A service that misbehaves costs one order its limit, never the run: the
// order fails with the limit's message and keeps its status.
TEST_F(Pier8Envio, MisbehavingServiceFailsTheOrderWithinItsBound) {
  // In limites the second number is the silence allowed and the third the time for the whole
  // request, both in seconds. With {2, 1, 20} a mute service is cut after 1 s of silence. With {2,
  // 5, 2} the slow bytes keep the silence below 5 s, so the total of 2 s ends it. The endless
  // answer hits the size limit of 8388608 bytes, which is 8 MiB. The redirect is not followed: 302
  // is reported as an error, even though its body would accept the order.
  struct Caso {
    const char* nome;
    const char* regra;
    TLimitesPier8 limites;
    const char* erro;  // %U: the order address
  } casos[] = {
      {"never answers",
       R"({"modo": "lento", "atraso": 30})",
       {2, 1, 20},
       "O serviço ficou 1 s sem enviar dados - URL:%U"},
      {"answers a byte at a time", R"("gotejar")", {2, 5, 2}, "Tempo limite da requisição esgotado (2 s) - URL:%U"},
      {"answer never ends",
       R"("sem-fim")",
       {2, 5, 20},
       "O retorno do serviço passou do limite de 8388608 bytes - URL:%U"},
      {"redirect whose body accepts", R"("redirecionar")", {}, "Erro HTTP 302 Found - URL:%U - SOAPAction:%A"},
  };
  int n = 900;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Numbers run from 901 to 904. A new one for each case ties the rule just set to this order
    // alone.
    const QString numero = QString::number(++n);
    sim.DefineRegras(QByteArray("{\"") + numero.toLatin1() + "\": " + c.regra + "}");
    // Removes the order of the previous case, which kept its empty status and would otherwise be
    // sent again and break the count of one below.
    ped.EmptyDataSet();
    TPedidoTeste p;
    p.Numero = numero;
    AdicionaPedido(ped, itens, p);
    gravados.clear();
    Transmite(QString(), c.limites);
    ASSERT_EQ(envios.size(), 1);
    EXPECT_EQ(envios[0].Tipo, TEnvioPier8::Falha);
    EXPECT_EQ(envios[0].Detalhe, U(c.erro).replace("%U", cfg.EnderecoPedido()).replace("%A", cfg.AcaoPedido()));
    EXPECT_EQ(StatusNoRegistro(ped, numero), "");
    EXPECT_TRUE(gravados.isEmpty());
  }
  EXPECT_TRUE(Perguntas().isEmpty());
}

// libcurl posts again on a new connection when a kept-alive one drops after
// the request went out; the service may have read the first post.
TEST_F(Pier8Envio, DroppedConnectionAfterTheRequestFailsTheOrderWithoutASecondPost) {
  // Only the second order is dropped. The first one opens the connection, so the drop falls on a
  // connection that is being reused, the situation described above.
  sim.DefineRegras(R"({"100002": "derrubar"})");
  for (const char* numero : {"100001", "100002", "100003"}) {
    TPedidoTeste p;
    p.Numero = numero;
    AdicionaPedido(ped, itens, p);
  }
  Transmite();
  EXPECT_EQ(Pedidos(), (QStringList{"100001", "100002", "100003"}));  // each posted once
  ASSERT_EQ(envios.size(), 3);
  EXPECT_EQ(envios[1].Tipo, TEnvioPier8::Falha);
  // The message tells the user to check at the service, because the order may have arrived
  // although no answer came back.
  EXPECT_EQ(envios[1].Detalhe, U("A conexão com o serviço caiu depois do envio; a mensagem não foi reenviada (confira "
                                 "no serviço se ela chegou) - URL:") +
                                   cfg.EnderecoPedido());
  EXPECT_EQ(StatusNoRegistro(ped, "100002"), "");
  EXPECT_EQ(envios[2].Tipo, TEnvioPier8::PedidoInserido);  // the run goes on
}

// The key and the token travel in every envelope: an address that is not
// https never gets one (file:// even "answered" without a network request).
TEST_F(Pier8Envio, OnlyAnHttpsAddressIsPostedTo) {
  // The first address is the simulator's own with only the scheme changed, so host and port are
  // right and the scheme alone must cause the refusal.
  for (const QString url :
       {QString(sim.URL).replace("https://", "http://"), QString("file:///tmp"), QString("ftp://127.0.0.1")}) {
    SCOPED_TRACE(url.toStdString());
    cfg.URL = url;
    // Empties the list so that order 810 can be added again for each address, leaving one order
    // and one result per pass.
    ped.EmptyDataSet();
    TPedidoTeste p;
    p.Numero = "810";
    AdicionaPedido(ped, itens, p);
    Transmite();
    ASSERT_EQ(envios.size(), 1);
    EXPECT_EQ(envios[0].Tipo, TEnvioPier8::Falha);
    EXPECT_EQ(envios[0].Detalhe, U("O endereço do serviço Pier8 deve começar com https:// (chave URL da seção Pier8 do "
                                   "EDI.ini)."));
  }
  EXPECT_TRUE(sim.Requisicoes().isEmpty());
}

TEST(Pier8Segredos, JsonAndXmlFormsOfTheSecretsAreHiddenToo) {
  TConfigPier8 cfg;
  // Contains characters that the formats write differently: the slash and the quote in JSON, the
  // ampersand in XML. The token adds a backslash, which JSON doubles.
  cfg.APIKey = "ab/cd\"ef&g";
  cfg.Token = "tok\\en/x";
  // Exists only because the constructor needs one. This test calls OcultaSegredos and posts
  // nothing, which is also why the status writer can be null.
  TPier8TransporteCurl transporte;
  const TPier8Transmissao envio(cfg, transporte, nullptr);
  // The pairs go from the plain key to the XML form, the JSON form with and without the escaped
  // slash, and JSON inside XML. The last row holds the token twice, as tok\\en\/x and as tok\en/x,
  // and each must become its own "****".
  const struct {
    const char* texto;
    const char* oculto;
  } casos[] = {
      {"k=ab/cd\"ef&g;", "k=****;"},
      {"k=ab/cd\"ef&amp;g;", "k=****;"},
      {"{\"k\":\"ab\\/cd\\\"ef&g\"}", "{\"k\":\"****\"}"},
      {"{\"k\":\"ab/cd\\\"ef&g\"}", "{\"k\":\"****\"}"},
      {"<p>{\"k\":\"ab\\/cd\\\"ef&amp;g\"}</p>", "<p>{\"k\":\"****\"}</p>"},
      {"t=tok\\\\en\\/x t=tok\\en/x", "t=**** t=****"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(envio.OcultaSegredos(QString::fromUtf8(c.texto)), QString::fromUtf8(c.oculto)) << c.texto;
}

TEST(Pier8Segredos, KeyAndTokenNeverReachTheLogOrAQuestion) {
  TPastaTeste home;
  DefineRelogio([] { return QDateTime(QDate(2026, 12, 15), QTime(10, 0, 0)); });
  TServidorEco eco;  // its mirror path answers the envelope itself: XML without parameters
  ASSERT_TRUE(eco.Pronto());
  TConfigPier8 cfg;
  cfg.APIKey = kApiKey;
  cfg.Token = kToken;
  // The mirror sends the envelope back as the answer, so the key and token really are in the text
  // that the run logs as "Retorno".
  cfg.URL = eco.Base() + "/espelho";
  TNelClientDataSet ped, itens;
  CriaTabelasPier8(ped, itens);
  TPedidoTeste p;
  p.Numero = "700";
  AdicionaPedido(ped, itens, p);
  home.Dialogos().Respostas = {mbYes};
  TPier8TransporteCurl transporte(eco.Ca());
  TPier8Transmissao envio(cfg, transporte, nullptr);
  envio.TransmitePedidos(ped, itens);

  const QString log = DeAnsi(home.LeArquivo("Log/NelEDI_261215.log"));
  EXPECT_TRUE(log.contains(U("Não foi possível enviar o pedido 700 Retorno <?xml"))) << log.toStdString();
  EXPECT_TRUE(log.contains("<apikey>****</apikey><token>****</token>")) << log.toStdString();
  // These two checks keep the loops below from passing just because there was nothing to look at.
  ASSERT_FALSE(home.Dialogos().Textos().isEmpty());
  ASSERT_FALSE(envio.Envios().isEmpty());
  // The third value is the token as it stands in the XML envelope; searching for the plain form
  // alone would not find it.
  for (const QString& segredo : {kApiKey, kToken, QString("token-b81d&amp;e2")}) {
    EXPECT_FALSE(log.contains(segredo));
    for (const QString& t : home.Dialogos().Textos()) EXPECT_FALSE(t.contains(segredo));
    for (const TEnvioPier8& e : envio.Envios()) EXPECT_FALSE(e.Detalhe.contains(segredo));
  }
}
