/*
 * Builds the table of fixed-width layouts on first use and answers lookups in it. Monta describes
 * each record kind through the small helpers above it, and LayoutsArmazem keeps the result for the
 * rest of the run, so the pointers the lookups return point into that one table and need no
 * freeing. ReconheceLayout finds a file's layout by name, then by first record; RegistroDaLinha
 * then tells which record kind each line is.
 */
#include "TLayoutsArmazem.h"

#include <QFileInfo>

#include "TNomeArquivoArmazem.h"
#include "untCorpEM.h"
#include "untCorpEMRetorno.h"

namespace {
using F = TFormatoCampo;
using E = TExigencia;

// The codes of a return-code table, as the characters a code field may hold.
QString Codigos(void (*carrega)(QList<TStrObj>&)) {
  // The codes are joined without a separator because the Opcao check looks for a single character
  // in the string, so each code has to be one character long.
  QList<TStrObj> lista;
  carrega(lista);
  QString codigos;
  for (const TStrObj& s : lista) codigos += s.Codigo;
  return codigos;
}

// The constant given here has to equal the record's own Tipo: RegistroDaLinha picks the record by
// that one, while the Fixo check compares column 1 with this one.
TCampoLayout Tipo(const char* tipo) {
  return {QStringLiteral("TIPO"), 1, 1, F::Fixo, E::Sempre, QString::fromLatin1(tipo), QChar()};
}
// Without the last arguments a field is optional free text. A codigo of 0 becomes a null QChar,
// which MotivoDoVazio takes as a field without a rejection code.
TCampoLayout Campo(const char* nome, int posicao, int largura, F formato = F::Texto, E exigencia = E::Livre,
                   char codigo = 0) {
  return {QString::fromLatin1(nome),
          posicao,
          largura,
          formato,
          exigencia,
          QString(),
          codigo ? QChar::fromLatin1(codigo) : QChar()};
}
// A code field is one character wide and required; opcoes lists the characters it may hold.
TCampoLayout Codigo(const char* nome, int posicao, const QString& opcoes) {
  return {QString::fromLatin1(nome), posicao, 1, F::Opcao, E::Sempre, opcoes, QChar()};
}

// Positions count from 1, so a field ends at position + largura - 1, and a record's last field
// should end at its Tamanho: BARRA at 161 with 14 ends at 174. Gaps are allowed: the order header
// has no field from 275 to 324, between NUM_END and COMPLEMENTO.
QList<TLayoutArquivo> Monta() {
  const TRegistroLayout mercadoria{
      QStringLiteral("mercadoria"),
      QChar(),
      TLugarRegistro::Qualquer,
      174,
      {Campo("CODIGO_COR", 1, 30, F::Texto, E::Sempre), Campo("DESCRICAO_COR", 31, 100), Campo("UNIDADE", 131, 20),
       Campo("DIVISOR", 151, 10, F::Digitos, E::Sempre), Campo("BARRA", 161, 14)}};
  // VALOR, QTDE and VALOR_UNIT are Digitos here, so a comma in them is flagged, unlike in the
  // Valor fields of the order files.
  const TRegistroLayout notaCompra{
      QStringLiteral("item da nota"),
      QChar(),
      TLugarRegistro::Qualquer,
      111,
      {Campo("ORDEM_COMPRA", 1, 30, F::Texto, E::Sempre), Campo("NOTAFISCAL", 31, 10, F::Texto, E::Sempre),
       Campo("SERIE", 41, 3), Campo("EMISSAO", 44, 8, F::Data, E::Sempre), Campo("VALOR", 52, 10, F::Digitos),
       Campo("CODIGO_COR", 62, 30, F::Texto, E::Sempre), Campo("QTDE", 92, 10, F::Digitos, E::Sempre),
       Campo("VALOR_UNIT", 102, 10, F::Digitos)}};
  // The header's rejection codes are the operator's processing codes.
  const TRegistroLayout cabecalho{
      QStringLiteral("cabeçalho"),
      QLatin1Char('1'),
      TLugarRegistro::Qualquer,
      388,
      {Tipo("1"), Campo("NOTA", 2, 9), Campo("SERIE", 11, 2, F::Texto, E::Faturado, '8'),
       Campo("DT_EMISSAO", 13, 8, F::Data, E::Faturado, '9'), Campo("VALOR", 21, 10, F::Valor, E::Faturado, 'A'),
       Campo("NUMERO", 31, 30, F::Texto, E::Sempre, '5'), Campo("NOME_CLI", 61, 50, F::Texto, E::Sempre, 'C'),
       Campo("CNPJ", 111, 14, F::Documento, E::Sempre, 'B'), Campo("CEP", 125, 8, F::Cep, E::Sempre, 'H'),
       Campo("COD_EST", 133, 2, F::Uf, E::Sempre, 'F'), Campo("NOME_CID", 135, 40, F::Texto, E::Sempre, 'E'),
       Campo("BAIRRO", 175, 30, F::Texto, E::Sempre, 'G'), Campo("ENDERECO", 205, 60, F::Texto, E::Sempre, 'D'),
       Campo("NUM_END", 265, 10), Campo("COMPLEMENTO", 325, 50),
       Campo("CNPJ_TRANS", 375, 14, F::Cnpj, E::Sempre, '4')}};
  // An empty PRECO or LOTE passes, as both are Livre; QTDE takes no comma, PRECO takes one.
  const TRegistroLayout itemPedido{
      QStringLiteral("item"),
      QLatin1Char('2'),
      TLugarRegistro::Qualquer,
      71,
      {Tipo("2"), Campo("CODIGO_COR", 2, 30, F::Texto, E::Sempre), Campo("QTDE", 32, 10, F::Digitos, E::Sempre),
       Campo("PRECO", 42, 10, F::Valor), Campo("LOTE", 52, 20)}};
  const TRegistroLayout cancelamento{
      QStringLiteral("cancelamento"),
      QChar(),
      TLugarRegistro::Qualquer,
      44,
      {Campo("NUMERO", 1, 30, F::Texto, E::Sempre), Campo("DATA", 31, 8, F::Data, E::Sempre),
       Campo("HORA", 39, 6, F::Hora, E::Sempre)}};
  // Starts with the same type '1' as the order header, so only the length, 78 against 388, tells
  // the two apart by content.
  const TRegistroLayout notaSaida{
      QStringLiteral("nota"),
      QLatin1Char('1'),
      TLugarRegistro::Qualquer,
      78,
      {Tipo("1"), Campo("NUMERO", 2, 30, F::Texto, E::Sempre), Campo("FATURA", 32, 9, F::Texto, E::Sempre),
       Campo("SERIE", 41, 2), Campo("DT_EMISSAO", 43, 8, F::Data, E::Sempre),
       Campo("VALOR", 51, 10, F::Valor, E::Sempre), Campo("CNPJ_TRANS", 61, 14, F::Cnpj, E::Sempre),
       Campo("VOLUMES", 75, 4, F::Digitos, E::Sempre)}};

  // The files the bridge reads: a record reaches the last position read.
  const QString numero = QStringLiteral("NUMERO");
  const TRegistroLayout confirmacao{
      QStringLiteral("cabeçalho"),
      QChar(),
      TLugarRegistro::Primeira,
      32,
      {Codigo("CODIGO", 2, Codigos(CarregaStatusProcPedido)), Campo("NUMERO", 3, 30, F::Texto, E::Sempre)}};
  // The code in column 2 comes from the item table, not the header's, and CODIGO_COR has 20
  // positions here against 30 in the outbound files.
  const TRegistroLayout confirmacaoItem{
      QStringLiteral("item"),
      QChar(),
      TLugarRegistro::Seguintes,
      22,
      {Codigo("CODIGO", 2, Codigos(CarregaStatusProcPedidoItem)), Campo("CODIGO_COR", 3, 20, F::Texto, E::Sempre)}};
  // The options "12" mean either '1' or '2', not the number twelve. Positions 32 to 71 belong to
  // no field.
  const TRegistroLayout separacao{QStringLiteral("separação"),
                                  QChar(),
                                  TLugarRegistro::Qualquer,
                                  72,
                                  {Campo("NUMERO", 2, 30, F::Texto, E::Sempre), Codigo("SEPARACAO", 72, "12")}};
  // Here the code follows the number, at 32, whereas in the processing confirmation it stands
  // before it.
  const TRegistroLayout confirmacaoNF{
      QStringLiteral("confirmação"),
      QChar(),
      TLugarRegistro::Qualquer,
      32,
      {Campo("NUMERO", 2, 30, F::Texto, E::Sempre), Codigo("CODIGO", 32, Codigos(CarregaStatusNotaSaida))}};
  const TRegistroLayout expedicao{QStringLiteral("expedição"),
                                  QChar(),
                                  TLugarRegistro::Qualquer,
                                  86,
                                  {Campo("NUMERO", 2, 30, F::Texto, E::Sempre), Codigo("EXPEDICAO", 86, "12")}};
  // The first field starts at 33, and 73 to 92 between QTDE and LOTE is also left without a field.
  const TRegistroLayout armazenagem{QStringLiteral("armazenagem"),
                                    QChar(),
                                    TLugarRegistro::Qualquer,
                                    112,
                                    {Campo("CODIGO_COR", 33, 30, F::Texto, E::Sempre),
                                     Campo("QTDE", 63, 10, F::Digitos, E::Sempre), Campo("LOTE", 93, 20)}};

  // The names are keys: LayoutPorNome compares them exactly, also with the word taken from a
  // return file's name. The outbound lengths 174, 111, 388, 44 and 78 all differ, which
  // recognition by content relies on. The order header must stay first in "pedido", since its
  // length is the one compared and PendenciasDoPedido takes the first record.
  return {{QStringLiteral("mercadorias"), true, {mercadoria}},
          {QStringLiteral("nota-compra"), true, {notaCompra}},
          {QStringLiteral("pedido"), true, {cabecalho, itemPedido}},
          {QStringLiteral("cancelamento"), true, {cancelamento}},
          {QStringLiteral("nota-saida"), true, {notaSaida}},
          {QStringLiteral("confirmacao"), false, {confirmacao, confirmacaoItem}},
          {QStringLiteral("separacao"), false, {separacao}},
          {QStringLiteral("confirmacaonf"), false, {confirmacaoNF}},
          {QStringLiteral("expedicao"), false, {expedicao}},
          {QStringLiteral("armazenagem"), false, {armazenagem}}};
}
}  // namespace

// The first kind that fits wins, in list order. A kind without type or place restriction fits any
// line, even an empty one, so it has to come after more specific kinds.
const TRegistroLayout* TLayoutArquivo::RegistroDaLinha(int linha, const QByteArray& texto) const {
  for (const TRegistroLayout& r : Registros) {
    if (r.Linha == TLugarRegistro::Primeira && linha != 1) continue;
    if (r.Linha == TLugarRegistro::Seguintes && linha == 1) continue;
    // The empty test comes first because at(0) needs at least one byte.
    if (!r.Tipo.isNull() && (texto.isEmpty() || texto.at(0) != r.Tipo.toLatin1())) continue;
    return &r;
  }
  return nullptr;
}

const QList<TLayoutArquivo>& LayoutsArmazem() {
  static const QList<TLayoutArquivo> layouts = Monta();
  return layouts;
}

const TLayoutArquivo* LayoutPorNome(const QString& nome) {
  for (const TLayoutArquivo& l : LayoutsArmazem())
    if (l.Nome == nome) return &l;
  return nullptr;
}

// The first line must come without its line end, since its size in bytes is compared with Tamanho.
// With an uninformative name, 78 bytes starting with '1' fit the order header's type but not its
// 388, and go on to match nota-saida.
const TLayoutArquivo* ReconheceLayout(const QString& nomeArquivo, const QByteArray& primeiraLinha) {
  namespace N = NomeArquivoArmazem;
  // An upload's temporary (".N.parcial") is read as the file it will become.
  const QString arquivo = QFileInfo(nomeArquivo).fileName();
  const QString nome = N::NomeDoParcial(arquivo).value_or(arquivo);
  // A return word ends the search: if no layout bears it the answer is null, and the first record
  // is not consulted.
  if (const QString palavra = N::PalavraDoRetorno(nome); !palavra.isEmpty()) return LayoutPorNome(palavra);
  // The names the generator writes; an order's name ("N.txt") tells nothing, its first record does.
  if (N::DocumentoDoNome(tpAMercadoria, nome)) return LayoutPorNome(QStringLiteral("mercadorias"));
  if (N::DocumentoDoNome(tpAPedidoCancelado, nome)) return LayoutPorNome(QStringLiteral("cancelamento"));
  if (N::DocumentoDoNome(tpANotas, nome)) return LayoutPorNome(QStringLiteral("nota-saida"));
  if (N::DocumentoDoNome(tpANotaFiscalCompra, nome)) return LayoutPorNome(QStringLiteral("nota-compra"));

  // An outbound file under another name: its first record's type and length.
  for (const TLayoutArquivo& l : LayoutsArmazem())
    if (l.Saida && l.RegistroDaLinha(1, primeiraLinha) && l.Registros.first().Tamanho == primeiraLinha.size())
      return &l;
  // Order files are named by the order alone: a header type that no length matched is still an order.
  if (primeiraLinha.startsWith('1')) return LayoutPorNome(QStringLiteral("pedido"));
  // An empty first line ends here, as no outbound length is 0.
  return nullptr;
}
