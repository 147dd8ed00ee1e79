/*
 * Builds the text sent to the service and reads the text that comes back. On the way out,
 * credentials and payload are escaped into a SOAP envelope; an invoice XML first becomes bytes in
 * its declared encoding, then Base64. On the way back, the text between two tags is cut out,
 * parsed as a JSON object and read member by member as plain text. The functions keep no state
 * between calls.
 */
#include "untPier8Texto.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QRegularExpression>
#include <QStringEncoder>

#include "NelDialogos.h"
#include "NelEstacao.h"
#include "NelExcecao.h"
#include "untAplicacao.h"
#include "untPier8Json.h"
#include "untPier8Mensagens.h"

namespace {
const QString kInicioEnvelope =
    QStringLiteral("<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>");
const QString kFimEnvelope = QStringLiteral("</SOAP-ENV:Body></SOAP-ENV:Envelope>");

// Only the value is escaped, which lets JSON holding "&" or "<" travel as character data; the
// element names are fixed in this file.
QString Elemento(const QString& nome, const QString& valor) {
  return QLatin1Char('<') + nome + QLatin1Char('>') + EscapaXml(valor) + QStringLiteral("</") + nome + QLatin1Char('>');
}
}  // namespace

QString EscapaXml(const QString& texto) {
  // The characters that need no escape are copied in runs, not one by one;
  // a text with nothing to escape is the text itself.
  QString saida;
  // For "a<b&c", the "<" copies "a" and moves the start to 2, the "&" copies "b" and moves it to
  // 4, and the tail "c" is added after the loop.
  qsizetype corrido = 0;  // start of the run not yet copied
  for (qsizetype i = 0; i < texto.size(); ++i) {
    const char16_t c = texto[i].unicode();
    if (c != u'&' && c != u'<' && c != u'>') continue;
    // A null saida doubles as the mark that nothing has been escaped yet, so the buffer is
    // allocated only at the first escape.
    if (saida.isNull()) saida.reserve(texto.size() + 16);
    saida += QStringView(texto).mid(corrido, i - corrido);
    corrido = i + 1;
    saida += c == u'&' ? QLatin1String("&amp;") : c == u'<' ? QLatin1String("&lt;") : QLatin1String("&gt;");
  }
  if (saida.isNull()) return texto;
  saida += QStringView(texto).mid(corrido);
  return saida;
}

QString MontaEnvelopePedido(const QString& sApiKey, const QString& sToken, const QString& sJson) {
  return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + kInicioEnvelope +
         Elemento(QStringLiteral("apikey"), sApiKey) + Elemento(QStringLiteral("token"), sToken) +
         Elemento(QStringLiteral("xml"), sJson) + kFimEnvelope;
}

QString MontaEnvelopeXml(const QString& sApiKey, const QString& sToken, const QString& sNumero,
                         const QString& sBase64) {
  return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>") + kInicioEnvelope +
         Elemento(QStringLiteral("apikey"), sApiKey) + Elemento(QStringLiteral("token"), sToken) +
         Elemento(QStringLiteral("pedido"), sNumero) + Elemento(QStringLiteral("xml"), sBase64) + kFimEnvelope;
}

QString ExtraiValorTag(const QString& sTexto, const QString& sTag) {
  if (sTag.isEmpty()) return QString();
  // "<parameters" becomes "</parameters", also without its ">".
  const QString fecha = sTag.left(1) + QLatin1Char('/') + sTag.mid(1);
  const qsizetype inicio = sTexto.indexOf(sTag);
  const qsizetype fim = sTexto.indexOf(fecha);
  if (inicio < 0 || fim < 0) return QString();
  // The extra 1 steps over the ">". In "<parameters>abc</parameters>", de is 0 + 11 + 1 = 12 and
  // fim is 15, which leaves "abc".
  const qsizetype de = inicio + sTag.size() + 1;
  if (fim <= de) return QString();  // the closing tag comes first: nothing between
  return sTexto.mid(de, fim - de);
}

QString LeCampoJSON(const QJsonObject& oJson, const QString& sNome) {
  const QJsonValue valor = oJson.value(sNome);
  QString texto;
  switch (valor.type()) {
    case QJsonValue::Undefined:
    case QJsonValue::Null:
      return QString();
    case QJsonValue::String:
      texto = valor.toString();
      break;
    case QJsonValue::Double:
      texto = JsonNumero(valor.toDouble());
      break;
    case QJsonValue::Bool:
      texto = valor.toBool() ? QStringLiteral("true") : QStringLiteral("false");
      break;
    case QJsonValue::Object:
    case QJsonValue::Array:
      MessageDlg(
          Pier8Msg::CampoJsonIlegivel(sNome, valor.isObject() ? Pier8Msg::ErroCampoObjeto : Pier8Msg::ErroCampoMatriz),
          TituloJanela, TNelIcone::Nenhum, mbOK);
      return QString();
  }
  // Each end is tested on its own, so a quote on one side only is dropped as well. This comes
  // before the NULL test, so a quoted null also reads as empty.
  if (texto.startsWith(QLatin1Char('"'))) texto.remove(0, 1);
  if (texto.endsWith(QLatin1Char('"'))) texto.chop(1);
  return texto.toUpper() == QStringLiteral("NULL") ? QString() : texto;
}

std::optional<QJsonObject> LeRespostaJson(const QString& sResposta) {
  // One byte per UTF-16 unit keeps the sizes equal; a character stored as a surrogate pair becomes
  // two "?".
  QByteArray ascii(sResposta.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < sResposta.size(); ++i) {
    const char16_t c = sResposta[i].unicode();
    ascii[i] = c < 0x80 ? static_cast<char>(c) : '?';
  }
  QJsonParseError erro{};
  const QJsonDocument doc = QJsonDocument::fromJson(ascii, &erro);
  if (doc.isObject()) return doc.object();
  if (doc.isArray()) throw ENelErro(Pier8Msg::ErroNaoObjeto);
  // Qt reads only objects and arrays at the top: a lone string, number,
  // Boolean or null is valid JSON too, and must fail the same way an array does.
  const QJsonDocument comoLista = QJsonDocument::fromJson('[' + ascii + ']', &erro);
  // The wrapped text must hold exactly one element: "true" gives one and raises, while an empty
  // answer gives none and "1,2" gives two, so both return no value. The transmission records the
  // raise as Falha and the missing value as SemRetorno.
  if (comoLista.isArray() && comoLista.array().size() == 1) throw ENelErro(Pier8Msg::ErroNaoObjeto);
  return std::nullopt;
}

QString CodificacaoDeclarada(const QString& sXml) {
  // The match is anchored at the start, past an optional byte order mark and blanks, and [^>]
  // keeps it inside the declaration, so an encoding attribute further down is not picked up.
  static const QRegularExpression declaracao(
      QStringLiteral("^\\x{FEFF}?\\s*<\\?xml\\s[^>]*?\\bencoding\\s*=\\s*[\"']([^\"']*)[\"']"));
  const QRegularExpressionMatch m = declaracao.match(sXml);
  return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

QByteArray BytesDoXml(const QString& sXml) {
  const QString nome = CodificacaoDeclarada(sXml).toLower();
  if (nome.isEmpty() || nome == QStringLiteral("utf-8") || nome == QStringLiteral("utf8")) return sXml.toUtf8();
  if (nome == QStringLiteral("windows-1252") || nome == QStringLiteral("cp1252")) return ParaAnsi(sXml);
  if (nome == QStringLiteral("iso-8859-1") || nome == QStringLiteral("latin1") || nome == QStringLiteral("us-ascii"))
    return sXml.toLatin1();
  QStringEncoder codificador(nome.toLatin1().constData(), QStringEncoder::Flag::Default);
  // A name that Qt has no converter for falls back to UTF-8.
  if (!codificador.isValid()) return sXml.toUtf8();
  return codificador.encode(sXml);
}

QString CodificaBase64(const QByteArray& bytes) { return QString::fromLatin1(bytes.toBase64()); }

// Going through BytesDoXml makes the decoded bytes agree with the encoding named in the XML
// itself.
QString CodificaBase64(const QString& sTexto) { return CodificaBase64(BytesDoXml(sTexto)); }
