/*
 * Builds the names of the interchange's files and reads them back. For each file type a builder
 * joins prefix, document and extension, and DocumentoDoNome undoes it, giving nullopt for a name
 * that does not fit. Other functions recognise return files by words or invoice marks in their
 * names, and wrap and unwrap the name of a partial file.
 */
#include "TNomeArquivoArmazem.h"

#include <QDate>

#include "untCorpEMRetorno.h"
#include "untCorpEMTexto.h"

namespace NomeArquivoArmazem {
namespace {
const QString kTxt = QStringLiteral(".txt");
const QString kCancelamento = QStringLiteral("cancelamentopedido_");
const QString kNotaSaida = QStringLiteral("NF_");
const QString kParcial = QStringLiteral(".parcial");

// A document as a part of a name: it keeps the file in its folder, is no
// hidden name and holds no dot, so no extension can hide in it.
bool DocumentoValido(const QString& documento) {
  return NomeLocalSeguro(documento) && !documento.contains(QLatin1Char('.'));
}

// The part of `nome` between `prefixo` and ".txt", when it is a valid document.
std::optional<QString> Entre(const QString& nome, const QString& prefixo, const QString& sufixo = kTxt) {
  // The size test rejects an empty document and a name in which prefix and suffix would overlap.
  if (!nome.startsWith(prefixo) || !nome.endsWith(sufixo) || nome.size() <= prefixo.size() + sufixo.size())
    return std::nullopt;
  // "NF_123.txt" with prefix "NF_" has 10 characters: from position 3, 10 - 3 - 4 = 3 are taken,
  // giving "123".
  const QString documento = nome.mid(prefixo.size(), nome.size() - prefixo.size() - sufixo.size());
  if (!DocumentoValido(documento)) return std::nullopt;
  return documento;
}
}  // namespace

QString DoPedido(const QString& numero) { return numero + kTxt; }
QString DoCancelamento(const QString& numero) { return kCancelamento + numero + kTxt; }
QString DaNotaSaida(const QString& pedido) { return kNotaSaida + pedido + kTxt; }

QString DaNotaCompra(const TNotaCompra& nota) {
  return nota.Nota + QLatin1Char('_') + nota.Dia + QLatin1Char('_') + nota.OrdemCompra + kTxt;
}

std::optional<TNotaCompra> NotaCompraDoNome(const QString& nome) {
  if (!nome.endsWith(kTxt)) return std::nullopt;
  const QString base = nome.left(nome.size() - kTxt.size());
  const qsizetype primeiro = base.indexOf(QLatin1Char('_'));
  if (primeiro <= 0) return std::nullopt;
  const qsizetype segundo = base.indexOf(QLatin1Char('_'), primeiro + 1);
  // Exactly eight characters must lie between the underscores: in "123_15122026_77" they stand at
  // 3 and 12. A missing second underscore gives -1 and fails here too.
  if (segundo != primeiro + 9) return std::nullopt;
  // The purchase order is all that follows the second underscore, so it may hold further
  // underscores; the invoice number cannot hold one.
  TNotaCompra nota{base.left(primeiro), base.mid(primeiro + 1, 8), base.mid(segundo + 1)};
  if (!DocumentoValido(nota.Nota) || !QDate::fromString(nota.Dia, QStringLiteral("ddMMyyyy")).isValid())
    return std::nullopt;
  // The purchase order, last before ".txt", may be empty or hold a dot.
  if (!nota.OrdemCompra.isEmpty() && !NomeLocalSeguro(nota.OrdemCompra)) return std::nullopt;
  return nota;
}

std::optional<QString> DocumentoDoNome(TTipoArquivo tipo, const QString& nome) {
  switch (tipo) {
    case tpAMercadoria:
      // This type has a single fixed name, which serves as its own document.
      return nome == Mercadorias ? std::optional<QString>(nome) : std::nullopt;
    case tpANotaFiscalCompra:
      if (const auto nota = NotaCompraDoNome(nome)) return nota->Nota;
      return std::nullopt;
    case tpAPedidos:
      // With an empty prefix, names starting with "NF_" or "cancelamentopedido_" are not excluded:
      // the caller's type decides how a name is read.
      return Entre(nome, QString());
    case tpAPedidoCancelado:
      return Entre(nome, kCancelamento);
    case tpANotas:
      return Entre(nome, kNotaSaida);
  }
  return std::nullopt;
}

QString NomeDoDocumento(TTipoArquivo tipo, const QString& documento) {
  switch (tipo) {
    case tpAPedidos:
      return DoPedido(documento);
    case tpAPedidoCancelado:
      return DoCancelamento(documento);
    case tpANotas:
      return DaNotaSaida(documento);
    case tpAMercadoria:
      return Mercadorias;
    case tpANotaFiscalCompra:
      break;  // named by invoice, day and purchase order: DaNotaCompra
  }
  return QString();
}

// Gives the word as spelled in this list, whatever the case in the name, or an empty string when
// none occurs.
QString PalavraDoRetorno(const QString& nome) {
  // The longer word before the one it contains.
  for (const char* palavra : {"confirmacaonf", "confirmacao", "separacao", "expedicao", "armazenagem"})
    if (nome.contains(QLatin1String(palavra), Qt::CaseInsensitive)) return QString::fromLatin1(palavra);
  return QString();
}

// An empty word is contained in every name and so gives true.
bool DaRotina(const QString& nome, const QString& palavra) { return nome.contains(palavra, Qt::CaseInsensitive); }

bool ArmazenagemDaNota(const QString& nome, const QString& nota, const QString& serie) {
  // Invoice "123" of series "1" gives the mark "123_001_".
  const QString marca =
      nota + QLatin1Char('_') + PreencheEsquerda(serie.trimmed(), QStringLiteral("0"), 3) + QLatin1Char('_');
  // An occurrence preceded by a letter or digit belongs to a longer number, so the search goes on:
  // in "9123_001_123_001_" the one at 1 is refused and the one at 9 accepted.
  for (qsizetype i = nome.indexOf(marca, 0, Qt::CaseInsensitive); i >= 0;
       i = nome.indexOf(marca, i + 1, Qt::CaseInsensitive))
    if (i == 0 || !nome.at(i - 1).isLetterOrNumber()) return true;
  return false;
}

QString Parcial(const QString& nome) { return QLatin1Char('.') + nome + kParcial; }

std::optional<QString> NomeDoParcial(const QString& nome) {
  // The strict size test refuses ".parcial", where one dot would serve both ends, and "..parcial",
  // whose inner name is empty. ".123.txt.parcial" gives back "123.txt".
  if (!nome.startsWith(QLatin1Char('.')) || !nome.endsWith(kParcial) || nome.size() <= 1 + kParcial.size())
    return std::nullopt;
  return nome.mid(1, nome.size() - 1 - kParcial.size());
}
}  // namespace NomeArquivoArmazem
