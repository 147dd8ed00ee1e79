#pragma once
// Text pieces of the Pier8 messages: the two SOAP envelopes, the reading of
// the service's answer and the Base64 form of the invoice XML.
#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <optional>

// XML character data: "&", "<" and ">" as entity references, the rest unchanged.
QString EscapaXml(const QString& texto);

// The envelope of processaPedido around the order JSON.
QString MontaEnvelopePedido(const QString& sApiKey, const QString& sToken, const QString& sJson);
// The envelope of processaXml around the Base64 text of the invoice XML.
QString MontaEnvelopeXml(const QString& sApiKey, const QString& sToken, const QString& sNumero, const QString& sBase64);

// The text between the opening-tag prefix sTag (e.g. "<parameters") plus one
// character and the matching closing tag; empty when either is missing.
QString ExtraiValorTag(const QString& sTexto, const QString& sTag);

// A member read as text: missing or null gives "", strings their value,
// numbers and Booleans their text form, one pair of enclosing quotes dropped,
// and "NULL" in any case gives "". An object or an array shows a message box
// and gives "".
QString LeCampoJSON(const QJsonObject& oJson, const QString& sNome);

// The answer of the parameters element as JSON: its characters outside ASCII
// become "?" first. No value when it does not parse; raises ENelErro when it
// is valid JSON but not an object.
std::optional<QJsonObject> LeRespostaJson(const QString& sResposta);

// The encoding that an XML text declares in its declaration; empty when none.
QString CodificacaoDeclarada(const QString& sXml);
// The bytes of an XML text in the encoding it declares (UTF-8 when none).
QByteArray BytesDoXml(const QString& sXml);
// Standard Base64, one line, of bytes.
QString CodificaBase64(const QByteArray& bytes);
// Base64 of the text's bytes in the encoding its XML declaration names (UTF-8 when none).
QString CodificaBase64(const QString& sTexto);
