#include "NelExportaDocumento.h"

#include <QIODevice>
#include <QStringList>

#include "NelEstacao.h"
#include "NelExcecao.h"
#include "NelRecordSet.h"

namespace {
// A4 portrait with 1 cm margins, in twips: the table spans the text width in equal columns.
constexpr int kLarguraPagina = 11906, kAlturaPagina = 16838, kMargem = 567;
constexpr int kLarguraTexto = kLarguraPagina - 2 * kMargem;

// Text as RTF: control characters escaped, line breaks as \line, what the
// ANSI code page holds as \'hh, anything else as a Unicode escape.
QByteArray TextoRtf(const QString& texto) {
  QByteArray s;
  s.reserve(texto.size() + 8);
  for (qsizetype i = 0; i < texto.size(); ++i) {
    const QChar c = texto[i];
    const char16_t u = c.unicode();
    if (u == '\\' || u == '{' || u == '}') {
      s += '\\';
      s += char(u);
    } else if (u == '\r' || u == '\n') {
      if (u == '\r' && i + 1 < texto.size() && texto[i + 1] == QLatin1Char('\n')) ++i;
      s += "\\line ";
    } else if (u == '\t') {
      s += "\\tab ";
    } else if (u < 0x20) {
      continue;
    } else if (u < 0x80) {
      s += char(u);
    } else if (const QByteArray ansi = ParaAnsi(QString(c)); ansi != "?") {
      s += "\\'" + ansi.toHex();
    } else {
      // RTF's \u takes a signed 16-bit number; a reader without Unicode shows the "?".
      s += "\\u" + QByteArray::number(static_cast<int16_t>(u)) + '?';
    }
  }
  return s;
}

void Grava(QIODevice& saida, const QByteArray& bytes) {
  if (saida.write(bytes) != bytes.size()) throw ENelErro(saida.errorString());
}
}  // namespace

void EscreveDOC(TNelRecordSet& dados, QIODevice& saida, INelProgresso* progresso) {
  const int campos = dados.FieldCount();
  // Every row repeats the row definition: the cells' right edges and their borders.
  QByteArray definicao = "\\trowd\\trgaph70\\trleft0";
  for (int c = 0; c < campos; ++c)
    definicao +=
        "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10"
        "\\cellx" +
        QByteArray::number(kLarguraTexto * (c + 1) / campos);
  definicao += "\r\n\\pard\\intbl ";
  auto linha = [&](const QStringList& textos) {
    QByteArray bytes = definicao;
    for (const QString& t : textos) bytes += TextoRtf(t) + "\\cell ";
    Grava(saida, bytes + "\\row\r\n");
  };

  Grava(saida, "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\r\n\\paperw" +
                   QByteArray::number(kLarguraPagina) + "\\paperh" + QByteArray::number(kAlturaPagina) + "\\margl" +
                   QByteArray::number(kMargem) + "\\margr" + QByteArray::number(kMargem) + "\\f0\\fs18\r\n");
  QStringList textos;
  for (int c = 0; c < campos; ++c) textos << dados.Fields()[c].FieldName();
  linha(textos);
  for (int r = 0, n = dados.RecordCount(); r < n; ++r) {
    for (int c = 0; c < campos; ++c) textos[c] = dados.TextoExibicao(r, c);
    linha(textos);
    AvancaProgresso(progresso, r + 1, n);
  }
  Grava(saida, "\\pard\\par\r\n}\r\n");
}
