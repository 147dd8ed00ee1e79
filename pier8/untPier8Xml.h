#pragma once
// The service's answer: its bytes decoded by the declared character set, and
// the XML document written out again in indented form.
#include <QByteArray>
#include <QString>

// The character set of the answer: the charset of the HTTP Content-Type
// header, else the encoding of the XML declaration, else UTF-8.
QString CharsetDaResposta(const QByteArray& corpo, const QByteArray& sContentType);
QString DecodificaResposta(const QByteArray& corpo, const QByteArray& sContentType);

// The XML document indented by two blanks per level. Text is written with
// "&", "<" and ">" escaped only, so JSON carried in an element stays readable.
// Raises ENelErro when the text is not well-formed XML (or is empty).
QString FormataXml(const QString& sXml);

// What the element "parameters" of the answer holds, as it reads in the
// indented form (ExtraiValorTag(FormataXml(sXml), "<parameters")), without
// writing the document out when the answer has its usual shape. Raises as
// FormataXml does.
QString ExtraiParameters(const QString& sXml);
