/*
 * Turns the raw bytes of an answer into text and rewrites the XML in it in indented form. Decoding
 * takes the character set from the HTTP header, then from the XML declaration, and falls back to
 * UTF-8. FormataXml reads the whole document into a tree of TNo and writes it out only after the
 * reader has ended without error. ExtraiParameters tries two shorter routes to a single element
 * and builds that tree only when neither fits, so all routes must give the same text.
 */
#include "untPier8Xml.h"

#include <QStringDecoder>
#include <QXmlStreamReader>
#include <memory>
#include <vector>

#include "NelEstacao.h"
#include "NelExcecao.h"
#include "untPier8Mensagens.h"
#include "untPier8RespostaComum.h"
#include "untPier8Texto.h"

namespace {
// Compares with fixed characters, so neither the locale nor a negative char from a non-ASCII byte
// matters, as both would with isspace.
bool Branco(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The value of the first "charset" of the Content-Type followed by "=" and a
// value, quoted or not ("text/xml; charset=utf-8"); empty when none is.
QString CharsetDoContentType(QByteArrayView tipo) {
  constexpr QByteArrayView kNome("charset");
  const qsizetype n = tipo.size();
  // In "text/xml; charset=utf-8" the name matches at i = 10, "=" stands at 17 and the value runs
  // from 18 to the end. A match without "=" or with an empty value does not end the scan, which
  // goes on one byte further.
  for (qsizetype i = 0; i + kNome.size() <= n; ++i) {
    if (qstrnicmp(tipo.data() + i, kNome.size(), kNome.data(), kNome.size()) != 0) continue;
    qsizetype j = i + kNome.size();
    while (j < n && Branco(tipo[j])) ++j;
    if (j == n || tipo[j] != '=') continue;
    ++j;
    while (j < n && Branco(tipo[j])) ++j;
    if (j < n && tipo[j] == '"') ++j;
    const qsizetype inicio = j;
    while (j < n && tipo[j] != '"' && tipo[j] != ';' && !Branco(tipo[j])) ++j;
    if (j > inicio) return QString::fromLatin1(tipo.sliced(inicio, j - inicio));
  }
  return {};
}
}  // namespace

// A charset in the header wins even when the XML declaration names another. Only the first 200
// bytes are searched for the declaration.
QString CharsetDaResposta(const QByteArray& corpo, const QByteArray& sContentType) {
  const QString charset = CharsetDoContentType(sContentType);
  if (!charset.isEmpty()) return charset;
  // The declaration is ASCII in every encoding a SOAP service would use.
  return CodificacaoDeclarada(QString::fromLatin1(corpo.left(200)));
}

QString DecodificaResposta(const QByteArray& corpo, const QByteArray& sContentType) {
  const QString nome = CharsetDaResposta(corpo, sContentType).toLower();
  if (nome == QStringLiteral("windows-1252") || nome == QStringLiteral("cp1252")) return DeAnsi(corpo);
  if (nome == QStringLiteral("iso-8859-1") || nome == QStringLiteral("latin1") || nome == QStringLiteral("us-ascii"))
    return QString::fromLatin1(corpo);
  if (!nome.isEmpty() && nome != QStringLiteral("utf-8") && nome != QStringLiteral("utf8")) {
    // A name Qt has no converter for leaves the decoder invalid; the answer is then read as UTF-8
    // rather than refused.
    QStringDecoder decodificador(nome.toLatin1().constData());
    if (decodificador.isValid()) return decodificador.decode(corpo);
  }
  QStringDecoder utf8(QStringDecoder::Utf8);
  return utf8.decode(corpo);
}

namespace {
QString EscapaAtributo(const QString& texto) {
  QString saida = EscapaXml(texto);
  // Quotes are replaced after EscapaXml: done before it, the "&" of the new entity would itself be
  // escaped.
  saida.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
  return saida;
}

// One node of the document, kept just long enough to know, before writing an
// element, whether it holds other elements (then its children are indented).
struct TNo {
  enum Tipo { Elemento, Texto, Bruto } tipo = Elemento;
  QString nome;      // element: qualified name and attributes, as written in the start tag
  QString conteudo;  // text (unescaped) or raw markup (comments, CDATA, instructions)
  // A node owns its children, and pai only leads back up. Each child lives on the heap, so
  // pointers to it stay valid while this vector grows.
  std::vector<std::unique_ptr<TNo>> filhos;
  TNo* pai = nullptr;

  // Raw markup counts as an element here: an element holding only a CDATA section or a comment is
  // spread over several lines too.
  bool TemElementos() const {
    for (const auto& f : filhos)
      if (f->tipo == Elemento || f->tipo == Bruto) return true;
    return false;
  }
};

void Escreve(const TNo& no, int nivel, QString& saida) {
  const QString recuo(nivel * 2, QLatin1Char(' '));
  if (no.tipo == TNo::Texto) {
    saida += recuo + EscapaXml(no.conteudo) + QLatin1Char('\n');
    return;
  }
  if (no.tipo == TNo::Bruto) {
    saida += recuo + no.conteudo + QLatin1Char('\n');
    return;
  }
  // nome also carries the attributes, so the end tag takes just the part before the first blank.
  const QString nomeFim = no.nome.section(QLatin1Char(' '), 0, 0);
  if (no.filhos.empty()) {
    saida += recuo + QLatin1Char('<') + no.nome + QStringLiteral("/>\n");
  } else if (!no.TemElementos()) {
    // Text alone stays on the line of its tags with its blanks untouched, since a line break or
    // indent added here would become part of the value.
    saida += recuo + QLatin1Char('<') + no.nome + QLatin1Char('>');
    for (const auto& f : no.filhos) saida += EscapaXml(f->conteudo);
    saida += QStringLiteral("</") + nomeFim + QStringLiteral(">\n");
  } else {
    saida += recuo + QLatin1Char('<') + no.nome + QStringLiteral(">\n");
    for (const auto& f : no.filhos) {
      // White space between elements is layout, not content.
      if (f->tipo == TNo::Texto && f->conteudo.trimmed().isEmpty()) continue;
      Escreve(*f, nivel + 1, saida);
    }
    saida += recuo + QStringLiteral("</") + nomeFim + QStringLiteral(">\n");
  }
}
}  // namespace

QString FormataXml(const QString& sXml) {
  QXmlStreamReader leitor(sXml);
  TNo raiz;  // stands above the document element: declaration, comments, the element
  TNo* atual = &raiz;
  QString cabecalho;
  bool temElemento = false;
  // Hangs a new node under the current one. The plain pointer is taken before the move, because
  // the parent's list owns the node afterwards.
  auto Adiciona = [&](TNo::Tipo tipo, const QString& conteudo) {
    auto no = std::make_unique<TNo>();
    no->tipo = tipo;
    no->conteudo = conteudo;
    no->pai = atual;
    TNo* p = no.get();
    atual->filhos.push_back(std::move(no));
    return p;
  };
  while (!leitor.atEnd()) {
    switch (leitor.readNext()) {
      case QXmlStreamReader::StartDocument:
        if (leitor.documentVersion().isEmpty()) break;  // no declaration in the text
        cabecalho = QStringLiteral("<?xml version=\"") + leitor.documentVersion().toString() + QLatin1Char('"');
        if (!leitor.documentEncoding().isEmpty())
          cabecalho += QStringLiteral(" encoding=\"") + leitor.documentEncoding().toString() + QLatin1Char('"');
        if (leitor.isStandaloneDocument()) cabecalho += QStringLiteral(" standalone=\"yes\"");
        cabecalho += QStringLiteral("?>\n");
        break;
      case QXmlStreamReader::StartElement: {
        QString inicio = leitor.qualifiedName().toString();
        // The reader reports namespace declarations apart from the attributes. They are written
        // first, so an xmlns that followed an attribute in the source now precedes it.
        for (const QXmlStreamNamespaceDeclaration& ns : leitor.namespaceDeclarations())
          inicio +=
              (ns.prefix().isEmpty() ? QStringLiteral(" xmlns") : QStringLiteral(" xmlns:") + ns.prefix().toString()) +
              QStringLiteral("=\"") + EscapaAtributo(ns.namespaceUri().toString()) + QLatin1Char('"');
        for (const QXmlStreamAttribute& a : leitor.attributes())
          inicio += QLatin1Char(' ') + a.qualifiedName().toString() + QStringLiteral("=\"") +
                    EscapaAtributo(a.value().toString()) + QLatin1Char('"');
        TNo* no = Adiciona(TNo::Elemento, QString());
        no->nome = inicio;
        atual = no;
        temElemento = true;
        break;
      }
      case QXmlStreamReader::EndElement:
        // Cannot climb above raiz: an end tag without its start is a reader error, which ends the
        // loop instead of arriving here.
        atual = atual->pai;
        break;
      // Text outside the document element can only be white space. It is dropped here because the
      // final loop calls Escreve directly, without the check that skips blank text between
      // elements.
      case QXmlStreamReader::Characters:
        if (leitor.isCDATA())
          Adiciona(TNo::Bruto, QStringLiteral("<![CDATA[") + leitor.text().toString() + QStringLiteral("]]>"));
        else if (atual != &raiz)
          Adiciona(TNo::Texto, leitor.text().toString());
        break;
      case QXmlStreamReader::Comment:
        Adiciona(TNo::Bruto, QStringLiteral("<!--") + leitor.text().toString() + QStringLiteral("-->"));
        break;
      case QXmlStreamReader::ProcessingInstruction:
        Adiciona(TNo::Bruto, QStringLiteral("<?") + leitor.processingInstructionTarget().toString() + QLatin1Char(' ') +
                                 leitor.processingInstructionData().toString() + QStringLiteral("?>"));
        break;
      case QXmlStreamReader::DTD:
        Adiciona(TNo::Bruto, leitor.text().toString());
        break;
      default:
        break;
    }
  }
  // The loop also ends on a reader error, so this check must come before anything is written;
  // otherwise a truncated tree would pass for the document.
  if (leitor.hasError())
    throw ENelErro(Pier8Msg::ErroXmlMalFormado(leitor.errorString(), leitor.lineNumber(), leitor.columnNumber()));
  if (!temElemento) throw ENelErro(Pier8Msg::ErroXmlVazio);
  QString saida = cabecalho;
  for (const auto& f : raiz.filhos) Escreve(*f, 0, saida);
  return saida;
}

// The reader hands text over unescaped, while the indented form holds it escaped. Both short
// routes therefore escape their result, to match what the long one cuts out of the document.
QString ExtraiParameters(const QString& sXml) {
  if (const std::optional<QString> comum = ParametersDaRespostaComum(sXml)) return EscapaXml(*comum);
  const QString tag = QStringLiteral("<parameters");
  // The usual shape: before the first element whose name starts with
  // "parameters" nothing that the indented form writes raw (comments, CDATA,
  // instructions, a DTD), and that element is exactly <parameters> with text
  // only. Its value is then that text escaped; anything else, a malformed
  // document included, goes the long way.
  QXmlStreamReader leitor(sXml);
  // dentro holds between the start and end tags, achou from the end tag on, and comum drops to
  // false as soon as the long way is needed. Reading goes on to the end of the document even after
  // achou, so that an error further down is still noticed.
  bool dentro = false;
  bool achou = false;
  bool comum = true;
  QString texto;
  while (comum && !leitor.atEnd()) {
    switch (leitor.readNext()) {
      case QXmlStreamReader::StartElement:
        if (dentro) {
          comum = false;
        } else if (!achou && leitor.qualifiedName().startsWith(QLatin1String("parameters"))) {
          comum = leitor.qualifiedName() == QLatin1String("parameters") && leitor.attributes().isEmpty() &&
                  leitor.namespaceDeclarations().isEmpty();
          dentro = true;
        }
        break;
      case QXmlStreamReader::EndElement:
        if (dentro) {
          dentro = false;
          achou = true;
          comum = !texto.isEmpty();  // <parameters/> is written without a closing tag
        }
        break;
      case QXmlStreamReader::Characters:
        // achou is still false before and inside the element, so CDATA there forces the long way;
        // after the element it makes no difference. The same holds for the markup cases below.
        if (leitor.isCDATA())
          comum = achou;
        else if (dentro)
          texto += leitor.text();
        break;
      case QXmlStreamReader::Comment:
      case QXmlStreamReader::ProcessingInstruction:
      case QXmlStreamReader::DTD:
        comum = achou;
        break;
      default:
        break;
    }
  }
  // With no such element, or with a reader error, the long way decides: FormataXml raises for the
  // malformed document.
  if (comum && achou && !leitor.hasError()) return EscapaXml(texto);
  return ExtraiValorTag(FormataXml(sXml), tag);
}
