/*
 * Checks the text side of the Pier8 exchange without any network. Outgoing data is followed from
 * numbers and strings to the JSON of the order, then to the two envelopes and the Base64 of the
 * invoice. Incoming data goes the other way: bytes are decoded by charset, the value of
 * "parameters" is taken from the XML, read as a JSON object, and its fields are turned into text.
 * Most tests are tables of input and expected result, so a new rule usually means a new row.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "NelEstacao.h"
#include "NelExcecao.h"
#include "NelTestSupport.h"
#include "Pier8Impressao.h"
#include "untPier8Json.h"
#include "untPier8RespostaComum.h"
#include "untPier8Texto.h"
#include "untPier8Xml.h"

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
}  // namespace

// Numbers are rounded to 15 significant digits, which hides binary noise: 0.1 + 0.2 gives 0.3 and
// 123456789012345678 gives 123456789012346000. Very large and very small values are spelled out
// with zeros, and negative zero loses its sign.
TEST(Pier8Json, NumbersInShortestFormWithPointAndNoExponent) {
  const struct {
    double valor;
    const char* texto;
  } casos[] = {{2, "2"},
               {1.5, "1.5"},
               {0.25, "0.25"},
               {0, "0"},
               {-0.0, "0"},
               {-3.75, "-3.75"},
               {0.1 + 0.2, "0.3"},
               {1234.5678, "1234.5678"},
               {1e20, "100000000000000000000"},
               {1e-7, "0.0000001"},
               {-2.5e-6, "-0.0000025"},
               {123456789012345678.0, "123456789012346000"}};
  for (const auto& c : casos) EXPECT_EQ(JsonNumero(c.valor), c.texto) << c.texto;
}

TEST(Pier8Json, StringsEscapeQuoteBackslashAndControlsOnly) {
  EXPECT_EQ(JsonTexto(U("Jo\"ão\\/ & <x>")), U("\"Jo\\\"ão\\\\/ & <x>\""));
  EXPECT_EQ(JsonTexto(QString("a\nb\rc\td\be\ff") + QChar(0x01) + QChar(0x1F)),
            "\"a\\nb\\rc\\td\\be\\ff\\u0001\\u001f\"");
  EXPECT_EQ(JsonTexto(""), "\"\"");
}

// The contact decides the carrier when it is not blank, and its first word is used: "ANA SOUZA"
// gives ANA. Otherwise the carrier's name is used without its final EXPRESSO, which becomes the
// shipping mode. The mode depends on the carrier's name alone, so a contact does not change it,
// and CORREIOS yields an empty one.
TEST(Pier8Json, CarrierAndShippingMode) {
  const struct {
    const char *contato, *transportadora, *carrier, *modo;
  } casos[] = {
      {"ANA SOUZA", "TRANSPORTES RAPIDO EXPRESSO", "ANA", "EXPRESSO"},
      {"", "TRANSPORTES RAPIDO EXPRESSO", "TRANSPORTES RAPIDO", "EXPRESSO"},
      {"   ", "TRANSPORTES RAPIDO EXPRESSO", "TRANSPORTES RAPIDO", "EXPRESSO"},
      {"", "CORREIOS", "CORREIOS", ""},
      {"JOAO", "CORREIOS", "JOAO", ""},
      {"", "", "", ""},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(TransportadoraPier8(c.contato, c.transportadora), c.carrier) << c.contato << "/" << c.transportadora;
    EXPECT_EQ(ModalidadePostagem(c.transportadora), c.modo) << c.transportadora;
  }
}

TEST(Pier8Json, OrderDocumentMembersInOrderWithoutWhiteSpace) {
  TPastaTeste home;
  TPedidoPier8 p;
  p.Numero = "000123";
  // Midnight counts as "no time given", so only the date is written, as day/month/year.
  p.DtEmissao = QDateTime(QDate(2026, 12, 3), QTime(0, 0));
  p.Cnpj = "12.345.678/0001-90";
  p.Nome = U("Loja \"Sol\" & Cia Ação");
  p.Endereco = "RUA A";
  p.NumEnd = "10";
  p.Bairro = "CENTRO";
  p.Complemento = "";
  p.NomeCid = U("SÃO PAULO");
  p.CodEst = "SP";
  p.Cep = "01001000";
  p.Email = "a@b.com";
  p.Transportadora = "TRANSPORTES RAPIDO EXPRESSO";
  p.Contato = "ANA SOUZA";
  p.Cotacao = "N";
  p.Itens = {{"P1", 2, 1.5}, {"P2", 0, 0.25}};
  TConfigPier8 cfg;
  cfg.ClientePier = "CLI9";
  cfg.Almoxarifado = "ALM1";
  // The text is compared whole because the order of the members is part of what is checked. Empty
  // fields such as the complement are still written, as "", and every item carries the fixed
  // department GERAL. The "&" is still bare at this stage.
  EXPECT_EQ(MontaJsonPedido(p, cfg),
            U("{\"pedido\":\"000123\",\"datapedido\":\"03/12/2026\",\"cliente_pier\":\"CLI9\","
              "\"cliente_final\":\"12.345.678/0001-90\",\"cliente_final_nome\":\"Loja \\\"Sol\\\" & Cia Ação\","
              "\"cliente_final_logradouro\":\"RUA A\",\"cliente_final_numero\":\"10\","
              "\"cliente_final_bairro\":\"CENTRO\",\"cliente_final_complemento\":\"\","
              "\"cliente_final_cidade\":\"SÃO PAULO\",\"cliente_final_uf\":\"SP\",\"cliente_final_cep\":\"01001000\","
              "\"cliente_final_email\":\"a@b.com\",\"almoxarifado\":\"ALM1\",\"transportadora\":\"ANA\","
              "\"modalidade_postagem\":\"EXPRESSO\",\"cotacao\":\"N\",\"itens\":["
              "{\"codigo\":\"P1\",\"quantidade\":2,\"departamento\":\"GERAL\",\"pesounitario\":1.5},"
              "{\"codigo\":\"P2\",\"quantidade\":0,\"departamento\":\"GERAL\",\"pesounitario\":0.25}]}"));
  // A time of day other than midnight follows the date; no items give an empty array.
  p.DtEmissao = QDateTime(QDate(2026, 12, 3), QTime(14, 5, 9));
  p.Itens.clear();
  const QString json = MontaJsonPedido(p, cfg);
  EXPECT_TRUE(json.contains("\"datapedido\":\"03/12/2026 14:05:09\"")) << json.toStdString();
  EXPECT_TRUE(json.endsWith("\"itens\":[]}")) << json.toStdString();
}

// Each envelope gets values with characters that XML must escape, in the key, the token, the JSON
// and the order number. The declared encoding is spelled "UTF-8" in one and "utf-8" in the other,
// and the comparison keeps that difference.
TEST(Pier8Envelope, BothEnvelopesByteForByte) {
  // A quoted string is enough here, since the envelope treats the JSON as plain text. The \" made
  // by JsonTexto must survive, while "&" and the angle brackets become entities.
  const QString json = JsonTexto(U("Zé \"Bar\" & <Cia>"));
  const QByteArray pedido = MontaEnvelopePedido("k&y", "t<k>", json).toUtf8();
  EXPECT_EQ(pedido, QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                               "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                               "<SOAP-ENV:Body><apikey>k&amp;y</apikey><token>t&lt;k&gt;</token>"
                               "<xml>\"Z\xC3\xA9 \\\"Bar\\\" &amp; &lt;Cia&gt;\"</xml>"
                               "</SOAP-ENV:Body></SOAP-ENV:Envelope>"));
  // The Base64 sample contains "+", "/" and "=", which have to pass through as they are.
  const QByteArray nota = MontaEnvelopeXml("K", "T", "00&1", "QUJD+/==").toUtf8();
  EXPECT_EQ(nota, QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                             "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                             "<SOAP-ENV:Body><apikey>K</apikey><token>T</token><pedido>00&amp;1</pedido>"
                             "<xml>QUJD+/==</xml></SOAP-ENV:Body></SOAP-ENV:Envelope>"));
}

// The tag is given without its ">" and the value starts one character after it, which explains the
// row with an attribute: the space is skipped and the rest of the tag stays in the result. A
// missing tag, a missing end or an end that comes before the start gives "", and of two equal tags
// the first is read.
TEST(Pier8Resposta, ExtraiValorTag) {
  const struct {
    const char *texto, *tag, *esperado;
  } casos[] = {
      {"<a><parameters>{\"s\":1}</parameters></a>", "<parameters", "{\"s\":1}"},
      {"<parameters></parameters>", "<parameters", ""},
      {"<a>sem</a>", "<parameters", ""},
      {"<parameters>aberto", "<parameters", ""},
      {"x</parameters>", "<parameters", ""},
      {"</parameters><parameters>", "<parameters", ""},
      // Attributes are not supported: they stay in the value.
      {"<parameters t=\"s\">v</parameters>", "<parameters", "t=\"s\">v"},
      {"<p>1</p><p>2</p>", "<p", "1"},
  };
  for (const auto& c : casos) EXPECT_EQ(ExtraiValorTag(c.texto, c.tag), c.esperado) << c.texto;
}

// Every simple value comes back as text. Quotes around the value itself are removed, so
// "\"citado\"" gives citado, and the word null in any case counts as empty, like a real null or a
// missing field.
TEST(Pier8Resposta, LeCampoJSON) {
  TPastaTeste home;
  const QJsonObject o = QJsonDocument::fromJson(R"({"s":"pedido inserido","q":"\"citado\"","n":12,"d":1.5,
      "b":true,"z":null,"u":"null","U":"NuLl","o":{"a":1},"l":[1]})")
                            .object();
  const struct {
    const char *nome, *esperado;
  } casos[] = {{"s", "pedido inserido"},
               {"q", "citado"},
               {"n", "12"},
               {"d", "1.5"},
               {"b", "true"},
               {"z", ""},
               {"u", ""},
               {"U", ""},
               {"falta", ""}};
  for (const auto& c : casos) EXPECT_EQ(LeCampoJSON(o, c.nome), c.esperado) << c.nome;
  // A missing field is a normal result and must not bring up a message.
  EXPECT_TRUE(home.Dialogos().Registro.isEmpty());
  // An object or an array cannot be read as text: a plain message box, and "".
  EXPECT_EQ(LeCampoJSON(o, "o"), "");
  EXPECT_EQ(LeCampoJSON(o, "l"), "");
  // Fatal, because the next two lines index the list of dialogs.
  ASSERT_EQ(home.Dialogos().Registro.size(), 2);
  EXPECT_TRUE(home.Dialogos().Registro[0].Texto.startsWith(U("Não foi possivel encontrar o campo no JSON: o Erro: ")));
  EXPECT_TRUE(home.Dialogos().Registro[1].Texto.startsWith(U("Não foi possivel encontrar o campo no JSON: l Erro: ")));
}

// Separates three outcomes: an object, no value for text that is not valid JSON, and an error for
// valid JSON of another kind. A caller must handle both the empty optional and the exception.
TEST(Pier8Resposta, AnswerAsJsonObjectOrNoValueOrError) {
  auto obj = LeRespostaJson(U("{\"status\":\"concluído\"}"));
  ASSERT_TRUE(obj.has_value());
  // Each character outside ASCII turns into a single "?", so comparisons with such a status have
  // to use plain letters.
  EXPECT_EQ(obj->value("status").toString(), "conclu?do");  // outside ASCII: "?"
  // Blank, cut-off and trailing text all count as "no value", even when the text begins with a
  // complete object.
  for (const char* semValor : {"", "   ", "nada", "{\"a\":", "1,2", "{\"a\":1} lixo"})
    EXPECT_FALSE(LeRespostaJson(semValor).has_value()) << semValor;
  for (const char* naoObjeto : {"[{\"status\":\"pedido inserido\"}]", "[]", "\"texto\"", "42", "null", "true"})
    EXPECT_THROW(LeRespostaJson(naoObjeto), ENelErro) << naoObjeto;
}

// The declaration inside the text chooses the bytes, and without one UTF-8 is used. In ISO-8859-1
// and windows-1252 the "ç" and "ã" take one byte each, E7 and E3, against two each in UTF-8, so
// the Base64 differs as well.
TEST(Pier8Base64, InvoiceXmlInTheEncodingItDeclares) {
  TPastaTeste home;
  const QString corpo = U("<NFe><xNome>Ação</xNome></NFe>");
  const struct {
    QString xml;
    QByteArray bytes;
  } casos[] = {
      {corpo, corpo.toUtf8()},
      {U("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + corpo,
       QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + corpo.toUtf8()},
      {U("<?xml version='1.0' encoding='ISO-8859-1'?>") + corpo,
       QByteArray("<?xml version='1.0' encoding='ISO-8859-1'?><NFe><xNome>A\xE7\xE3o</xNome></NFe>")},
      {U("<?xml version=\"1.0\" encoding=\"windows-1252\"?>") + corpo,
       QByteArray("<?xml version=\"1.0\" encoding=\"windows-1252\"?><NFe><xNome>A\xE7\xE3o</xNome></NFe>")},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(BytesDoXml(c.xml), c.bytes) << c.xml.toStdString();
    EXPECT_EQ(CodificaBase64(c.xml), QString::fromLatin1(c.bytes.toBase64())) << c.xml.toStdString();
  }
  // The samples reach the last two characters of the alphabet and the padding: the bytes FB FF
  // split into 62, 63 and 60, which are "+", "/" and "8", followed by one "=".
  EXPECT_EQ(CodificaBase64(QByteArray("ab?")), "YWI/");
  EXPECT_EQ(CodificaBase64(QByteArray("\xfb\xff")), "+/8=");
  EXPECT_EQ(CodificaBase64(QByteArray()), "");
}

// The charset of the header comes first, then the one in the XML declaration, and UTF-8 when
// neither names one.
TEST(Pier8Resposta, DecodedByDeclaredCharset) {
  const QByteArray utf8 = QString::fromUtf8("<r>é</r>").toUtf8();
  const QByteArray latin = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>\xE9</r>";
  EXPECT_EQ(DecodificaResposta(utf8, "text/xml"), U("<r>é</r>"));
  EXPECT_EQ(DecodificaResposta(utf8, ""), U("<r>é</r>"));
  EXPECT_EQ(DecodificaResposta(latin, ""), U("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>é</r>"));
  // Byte 80 is the euro sign in windows-1252 but a control character in ISO-8859-1, so this shows
  // that the two are not treated as the same.
  EXPECT_EQ(DecodificaResposta("<r>\x80</r>", "text/xml; charset=\"windows-1252\""), U("<r>€</r>"));
  // The header wins over the declaration.
  const QByteArray declaraLatin = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>" + QByteArray("é") + "</r>";
  // Following the declaration here would turn the two bytes of "é" into two separate characters.
  EXPECT_EQ(DecodificaResposta(declaraLatin, "text/xml; charset=UTF-8"),
            U("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>é</r>"));
}

// The value of "parameters" is read without formatting the whole answer when
// it has its usual shape; whatever the shape, it is the value the indented
// form gives, and a malformed answer raises the same error.
TEST(Pier8Resposta, ParametersReadsAsInTheIndentedForm) {
  // Includes forms that XML does not allow, such as the encoding before the version or a space
  // before the declaration, as well as no declaration at all.
  const char* declaracoes[] = {"<?xml version=\"1.0\"?>",
                               "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>",
                               "<?xml version='1.0' encoding='ISO-8859-1'?>",
                               "<?xml version=\"1.1\"?>",
                               "<?xml encoding=\"UTF-8\" version=\"1.0\"?>",
                               "",
                               " <?xml version=\"1.0\"?>"};
  // Gathers the shapes in which a quick search could go wrong: the tag inside a comment, CDATA or
  // a processing instruction, a longer name with the same start, a prefix, attributes, child
  // elements, entities, undeclared prefixes, repeated attributes and tags that do not match. A
  // shape added to the quick reading needs its row here.
  const char* corpos[] = {
      "<r><parameters>{&quot;status&quot;:&quot;ok&quot;,\"a\":\"x &amp; y &lt; z\"}</parameters></r>",
      "<parameters>  {\"status\": \"ok\"}\n</parameters>",
      "<parameters> </parameters>",
      "<parameters></parameters>",
      "<parameters/><parameters>depois</parameters>",
      "<parameters a=\"1\">com atributo</parameters>",
      "<parameters xmlns=\"urn:p\">com espaco de nomes</parameters>",
      "<ns:parameters xmlns:ns=\"urn:p\">prefixado</ns:parameters><parameters>segundo</parameters>",
      "<parametersAntes>x</parametersAntes><parameters>y</parameters>",
      "<parameters>a<b>elemento</b>c</parameters>",
      "<!-- <parameters>no comentario</parameters> --><parameters>real</parameters>",
      "<parameters>antes</parameters><!-- depois -->",
      "<x><![CDATA[<parameters>cdata</parameters>]]></x><parameters>real</parameters>",
      "<parameters><![CDATA[{\"status\":1}]]></parameters>",
      "<?pi <parameters>?><parameters>real</parameters>",
      "<sem>parameters</sem>",
      "<parameters>aberto",
      "<parameters>x</parameters></e:Body>",
      "<parameters>&quot;a&quot; &apos;b&apos; &lt;&gt; &amp;amp; ></parameters>",
      "<parameters>&#65;</parameters>",
      "<parameters>a &nbsp; b</parameters>",
      "<parameters>x ]]> y</parameters>",
      "<parameters>a\r\nb</parameters>",
      "<parameters>\x01</parameters>",
      "<parameters>x</parameters ><vazio /><outro\ta = 'b'\n/>",
      "<p:x><parameters>y</parameters></p:x>",
      "<r a=\"1\" a=\"2\"><parameters>y</parameters></r>",
      "<r a=\"<\"><parameters>y</parameters></r>",
      "<r a=\"&amp;\" b='\"' xml:lang=\"pt\"><parameters>y</parameters></r>",
      "<r xmlns:p=\"urn:p\"><p:a p:b=\"1\"/><parameters>ok</parameters></r>",
      "<r xmlns:p=\"urn:p\"/><p:a/><parameters>fora do escopo</parameters>",
      "<r xmlns:p=\"\"><parameters>vazio</parameters></r>",
      "<r xmlns:xml=\"urn:x\"><parameters>reservado</parameters></r>",
      "<r><parameters>x</parameters></s>",
      "<r:><parameters>x</parameters></r:>",
      "<a:b:c><parameters>x</parameters></a:b:c>",
      "<ação><parameters>x</parameters></ação>",
      "<parameters>ação 😀</parameters>",
  };
  // Every declaration is combined with every body, since either of them alone can rule out the
  // quick reading.
  for (const char* declaracao : declaracoes)
    for (const char* corpo : corpos) {
      const QString xml =
          U(declaracao) + U("<e:Envelope xmlns:e=\"urn:e\"><e:Body>%1</e:Body></e:Envelope>").arg(U(corpo));
      SCOPED_TRACE(xml.toStdString());
      // Two pairs of value and error. Whichever side throws leaves its value empty and fills its
      // error, so a failure on one side only shows up as a difference below.
      QString esperado, erro, obtido, erroObtido;
      try {
        // The reference result: the whole answer is formatted first and the value is then cut out
        // of the indented text.
        esperado = ExtraiValorTag(FormataXml(xml), "<parameters");
      } catch (const ENelErro& e) {
        erro = e.Mensagem();
      }
      try {
        obtido = ExtraiParameters(xml);
      } catch (const ENelErro& e) {
        erroObtido = e.Mensagem();
      }
      EXPECT_EQ(obtido, esperado);
      EXPECT_EQ(erroObtido, erro);
    }
  // The service's usual answer takes the one-pass reading.
  EXPECT_EQ(ParametersDaRespostaComum(
                U("<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"urn:s\" "
                  "xmlns:ns1=\"urn:p\"><SOAP-ENV:Body><ns1:r><parameters>{&quot;status&quot;:1}</parameters>"
                  "</ns1:r></SOAP-ENV:Body></SOAP-ENV:Envelope>")),
            U("{\"status\":1}"));
}

// Formatting must not disturb the value of "parameters", because ExtraiValorTag reads it from the
// indented text.
TEST(Pier8Resposta, FormataXmlKeepsJsonReadableAndRejectsMalformed) {
  const QString resposta =
      U("<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope "
        "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body><ns1:processaPedidoResponse "
        "xmlns:ns1=\"urn:pier\"><parameters>{&quot;status&quot;:&quot;pedido inserido&quot;,\"a\":\"x &amp; "
        "y\"}</parameters></ns1:processaPedidoResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>");
  const QString formatado = FormataXml(resposta);
  // Inside the element text &quot; becomes a plain quote, which keeps the JSON readable, while
  // &amp; stays escaped. Nesting adds two spaces per level, and an element with only text stays on
  // one line.
  EXPECT_EQ(formatado, U("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">\n"
                         "  <SOAP-ENV:Body>\n"
                         "    <ns1:processaPedidoResponse xmlns:ns1=\"urn:pier\">\n"
                         "      <parameters>{\"status\":\"pedido inserido\",\"a\":\"x &amp; y\"}</parameters>\n"
                         "    </ns1:processaPedidoResponse>\n"
                         "  </SOAP-ENV:Body>\n"
                         "</SOAP-ENV:Envelope>\n"));
  // The value is cut out as it stands, so the ampersand is still written &amp; in the result.
  EXPECT_EQ(ExtraiValorTag(formatado, "<parameters"), U("{\"status\":\"pedido inserido\",\"a\":\"x &amp; y\"}"));
  // Text that is already indented comes out with the same layout. In an attribute &quot; has to
  // stay, as a bare quote would end the value, and the empty pair <c></c> is shortened to <c/>.
  EXPECT_EQ(FormataXml("<a>\n  <b x=\"1&amp;&quot;\"/>\n  <c></c>\n</a>"),
            "<a>\n  <b x=\"1&amp;&quot;\"/>\n  <c/>\n</a>\n");
  // Blank text, plain words, crossed or unclosed tags, an entity that XML does not define and a
  // second root element must each raise ENelErro.
  for (const char* ruim : {"", "   ", "nao e xml", "<a><b></a>", "<a>", "<a>&nbsp;</a>", "<a/><b/>"})
    EXPECT_THROW(FormataXml(ruim), ENelErro) << ruim;
}
