/*
 * Turns a record set into semicolon text, an HTML table or an XML document, row by row into a
 * device the caller owns. The text and HTML writers build each line as a QString and pass it to
 * GravaLinha, which encodes it in the ANSI code page and raises unless the device takes the whole
 * line. The XML writer leaves encoding and escaping to QXmlStreamWriter and looks for a failure
 * once, at the end.
 */
#include "NelExportaTexto.h"

#include <QIODevice>
#include <QXmlStreamWriter>

#include "NelEstacao.h"
#include "NelExcecao.h"
#include "NelExportaMensagens.h"
#include "NelRecordSet.h"

namespace {
const QByteArray kFimLinha = QByteArrayLiteral("\r\n");

void GravaLinha(QIODevice& saida, const QString& linha) {
  const QByteArray bytes = ParaAnsi(linha) + kFimLinha;
  if (saida.write(bytes) != bytes.size()) throw ENelErro(saida.errorString());
}

// HTML text in the ANSI code page: markup characters escaped, characters the
// code page lacks as numeric references instead of "?".
QString TextoHtml(const QString& texto) {
  QString s;
  s.reserve(texto.size());
  // Escaping comes first; the other way round, the "&" of a numeric reference would itself be
  // escaped.
  for (const QChar c : texto.toHtmlEscaped()) {
    // ParaAnsi yields "?" for a character the code page lacks; a real "?" is below 0x80 and passes
    // the first test. A Greek omega, U+03A9, missing from the page becomes "&#937;".
    if (c.unicode() < 0x80 || ParaAnsi(QString(c)) != "?")
      s += c;
    else
      s += QStringLiteral("&#%1;").arg(c.unicode());
  }
  return s;
}
}  // namespace

void EscreveTXT(TNelRecordSet& dados, QIODevice& saida, INelProgresso* progresso) {
  const int campos = dados.FieldCount();
  QString linha;
  for (int c = 0; c < campos; ++c) linha += dados.Fields()[c].DisplayLabel() + QLatin1Char(';');
  GravaLinha(saida, linha);
  for (int r = 0, n = dados.RecordCount(); r < n; ++r) {
    linha.clear();
    for (int c = 0; c < campos; ++c) linha += dados.TextoExibicao(r, c) + QLatin1Char(';');
    GravaLinha(saida, linha);
    AvancaProgresso(progresso, r + 1, n);
  }
}

void EscreveHTML(TNelRecordSet& dados, QIODevice& saida, INelProgresso* progresso) {
  const int campos = dados.FieldCount();
  GravaLinha(saida, QStringLiteral("<meta charset=\"windows-1252\">"));
  GravaLinha(saida, QStringLiteral("<table border=\"1\">"));
  QString linha = QStringLiteral("<tr>");
  for (int c = 0; c < campos; ++c) linha += "<th>" + TextoHtml(dados.Fields()[c].DisplayLabel()) + "</th>";
  GravaLinha(saida, linha + "</tr>");
  for (int r = 0, n = dados.RecordCount(); r < n; ++r) {
    linha = QStringLiteral("<tr>");
    for (int c = 0; c < campos; ++c) linha += "<td>" + TextoHtml(dados.TextoExibicao(r, c)) + "</td>";
    GravaLinha(saida, linha + "</tr>");
    AvancaProgresso(progresso, r + 1, n);
  }
  GravaLinha(saida, QStringLiteral("</table>"));
}

// "Valor-2" passes, "2Valor" fails on its first character and "Valor Total" on the blank.
bool NomeElementoXmlValido(const QString& nome) {
  if (nome.isEmpty()) return false;
  // Colons are left out: a prefix without a declared namespace breaks readers.
  const QChar primeiro = nome.front();
  if (!primeiro.isLetter() && primeiro != QLatin1Char('_')) return false;
  for (const QChar c : nome) {
    // An accent stored as a combining mark of its own is accepted, though not as the first
    // character.
    const bool marca = c.category() == QChar::Mark_NonSpacing || c.category() == QChar::Mark_SpacingCombining;
    if (!c.isLetterOrNumber() && !marca && c != QLatin1Char('_') && c != QLatin1Char('-') && c != QLatin1Char('.'))
      return false;
  }
  return true;
}

void EscreveXML(TNelRecordSet& dados, QIODevice& saida, INelProgresso* progresso) {
  const int campos = dados.FieldCount();
  QStringList rotulos;
  for (int c = 0; c < campos; ++c) {
    rotulos << dados.Fields()[c].DisplayLabel();
    if (!NomeElementoXmlValido(rotulos.back())) throw ENelErro(NelExpMsg::RotuloXmlInvalido(rotulos.back()));
  }
  QXmlStreamWriter xml(&saida);
  xml.setAutoFormatting(true);
  xml.writeStartDocument();
  xml.writeStartElement(QStringLiteral("DataSet"));
  for (int r = 0, n = dados.RecordCount(); r < n; ++r) {
    xml.writeStartElement(QStringLiteral("row"));
    for (int c = 0; c < campos; ++c) xml.writeTextElement(rotulos[c], dados.TextoExibicao(r, c));
    xml.writeEndElement();
    AvancaProgresso(progresso, r + 1, n);
  }
  // Closes the DataSet element, which is still open here.
  xml.writeEndDocument();
  // The writer's error state stays set once a write has failed, so one test after the last row
  // covers the whole document.
  if (xml.hasError()) throw ENelErro(saida.errorString());
}
