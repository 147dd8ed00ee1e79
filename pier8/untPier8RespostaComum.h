#pragma once
// The answers of the Pier8 service nearly always have one shape: an XML
// declaration and elements with attributes and text, the value in a plain
// <parameters> element. This reads such an answer in one pass over its
// text, checking as it goes that the document is well formed, without
// setting up an XML reader for every order.
#include <QString>
#include <QStringView>
#include <optional>

// The text of the first element whose name starts with "parameters" (entity
// references resolved), when the answer is a well-formed document of the
// usual shape and that element is exactly <parameters> with text only and
// not empty. Anything else (comments, CDATA, instructions, a DTD, character
// references, non-ASCII names, an odd declaration, a malformed document, or
// another form of the element) answers nullopt: the XML reader decides.
std::optional<QString> ParametersDaRespostaComum(QStringView xml);
