// The operator's return codes and their texts, in the order the operator
// publishes them.
#include "untCorpEM.h"
#include "untCorpEMRetorno.h"

namespace {
// Clearing first lets a list be loaded again without doubled entries. The texts carry accents,
// hence the conversion from UTF-8.
void Carrega(QList<TStrObj>& lista, std::initializer_list<std::pair<const char*, const char*>> codigos) {
  lista.clear();
  for (const auto& [codigo, texto] : codigos) lista.append({QString::fromUtf8(codigo), QString::fromUtf8(texto)});
}
}  // namespace

// Codes are single characters that run on from 9 to A, so they have to be kept as text and not
// read as numbers.
void CarregaStatusProcPedido(QList<TStrObj>& lista) {
  Carrega(lista, {{"0", "Documento Ok"},
                  {"1", "No. NF Inválido"},
                  {"2", "Dt. Emi. Inválida"},
                  {"3", "NF/Ped. Existente"},
                  {"4", "CNPJ Transp. não Informado"},
                  {"5", "No. Pedido não Informado"},
                  {"6", "Merc(s). Rejeitada(s)"},
                  {"7", "No. N.F. não Informado"},
                  {"8", "Série N.F. não Informada"},
                  {"9", "Dt. Emissão não Informada"},
                  {"A", "Vl. N.F. não Informado"},
                  {"B", "CNPJ/CPF Dest. não Informado"},
                  {"C", "R. Social Dest. não Informado"},
                  {"D", "Logradouro não Informado"},
                  {"E", "Município não Informado"},
                  {"F", "UF não Informada"},
                  {"G", "Bairro não Informado"},
                  {"H", "CEP não Informado"},
                  {"I", "Vl. N.F. Inválido"}});
}

// Answers for one item of an order, apart from the list for the whole order, where code 6 only
// tells that goods were rejected.
void CarregaStatusProcPedidoItem(QList<TStrObj>& lista) {
  Carrega(lista,
          {{"0", "Item Doc. Ok"}, {"1", "Cód. Merc. Inexistente"}, {"2", "Qt. Inválida"}, {"3", "Saldo Insuficiente"}});
}

void CarregaStatusCancPedido(QList<TStrObj>& lista) {
  Carrega(lista, {{"0", "Documento Ok"},
                  {"1", "Pedido Inexistente"},
                  {"2", "Ped. já Cancelado"},
                  {"3", "Ped. já Embarcado"},
                  {"4", "Dt. Canc. inválida"},
                  {"5", "Hora Canc. inválida"}});
}

// The same code means different things from list to list: A is a differing carrier CNPJ here but a
// missing invoice value in CarregaStatusProcPedido. A code must therefore be looked up in the list
// of its own kind of return.
void CarregaStatusNotaSaida(QList<TStrObj>& lista) {
  Carrega(lista, {{"0", "Documento Ok"},
                  {"1", "Pedido Inexistente"},
                  {"2", "Ped. já possui N.F."},
                  {"3", "N.F. já importada"},
                  {"4", "No. N.F. inválido"},
                  {"5", "Dt. Emi. N.F. inválida"},
                  {"6", "Valor N.F. inválido"},
                  {"7", "Qt. Volumes N.F. inválido"},
                  {"8", "Qt. Volumes N.F. divergente"},
                  {"9", "CNPJ Transp. não informado"},
                  {"A", "CNPJ Transp. divergente"},
                  {"B", "Pedido Cancelado"},
                  {"C", "Pedido Embarcado"},
                  {"D", "Tamanho L.I.V. não é múltiplo de Qt. Volumes"},
                  {"E", "Tamanho Identificação Volume maior que 50"},
                  {"F", "Chave NF-e não informada"},
                  {"G", "PDF DANFE não encontrado"}});
}

// Letter case is ignored, so "a" finds the text of "A", but blanks are not trimmed and " A" finds
// nothing. An unknown code gives nullopt, which callers can tell from a known code with an empty
// text.
std::optional<QString> TextoDoCodigo(const QList<TStrObj>& lista, const QString& codigo) {
  for (const TStrObj& s : lista)
    if (s.Codigo.compare(codigo, Qt::CaseInsensitive) == 0) return s.Status;
  return std::nullopt;
}

// Accepts only a bare file name, with no folder part. Two dots in a row are refused anywhere, so
// "nota.txt" passes while "nota..txt" does not, and an empty name fails too.
bool NomeLocalSeguro(const QString& nome) {
  if (nome.isEmpty() || nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')) ||
      nome.contains(QLatin1String("..")))
    return false;
  // Control characters, delete (127) included, are refused as well.
  for (QChar c : nome)
    if (c.unicode() < 32 || c.unicode() == 127) return false;
  return true;
}
