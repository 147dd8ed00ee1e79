#pragma once
// The names of the files exchanged with the operator, one rule per kind: the
// name a document's file gets, and the document a name stands for (nothing
// when the name is not one the rule writes). Generation, sending, the return
// routines and the inspector all go through it, so the name one side writes
// is the name the others read, and a stray file (a backup, a name without
// its extension) is never taken for a document.
#include <QString>
#include <optional>

#include "untCorpEM.h"

namespace NomeArquivoArmazem {
inline const QString Mercadorias = QStringLiteral("mercadorias.txt");

// Orders "N.txt", cancellations "cancelamentopedido_N.txt", outbound
// invoices "NF_N.txt" (N the order number).
QString DoPedido(const QString& numero);
QString DoCancelamento(const QString& numero);
QString DaNotaSaida(const QString& pedido);

// Purchase invoices: invoice number, the day written (ddMMyyyy) and the purchase order.
struct TNotaCompra {
  QString Nota, Dia, OrdemCompra;
};
QString DaNotaCompra(const TNotaCompra& nota);
std::optional<TNotaCompra> NotaCompraDoNome(const QString& nome);

// The document a file of the kind stands for (the order number for orders,
// cancellations and outbound invoices, the invoice number for purchase
// invoices, the name itself for the goods file); nothing when the generator
// does not write that name for the kind.
std::optional<QString> DocumentoDoNome(TTipoArquivo tipo, const QString& nome);
// The name the generator writes for the kind's document ("" for the goods file's any document).
QString NomeDoDocumento(TTipoArquivo tipo, const QString& documento);

// Return files: the operator's word in the name (confirmacaonf, confirmacao,
// separacao, expedicao, armazenagem; case ignored), "" when none.
QString PalavraDoRetorno(const QString& nome);
// Whether a routine that reads the files with `palavra` in their names takes
// this one (the word anywhere, case ignored; an empty word takes every file).
bool DaRotina(const QString& nome, const QString& palavra);
// Whether a storage file's name belongs to the invoice: it holds the number,
// "_", the series in three digits and "_", case ignored (the operator puts
// more around it, e.g. "000045871_001_armazenagem.txt"), the number starting
// the name or after a character that is neither letter nor digit (invoice
// 45871 is not 000045871).
bool ArmazenagemDaNota(const QString& nome, const QString& nota, const QString& serie);

// An upload travels under ".NOME.parcial" in the same folder and gets its
// name only once the server holds it whole: the operator takes no file that
// starts with a dot or does not end in ".txt".
QString Parcial(const QString& nome);
std::optional<QString> NomeDoParcial(const QString& nome);
}  // namespace NomeArquivoArmazem
