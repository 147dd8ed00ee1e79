/*
 * Lays out the record sets in which products, purchase invoices and orders are handed on. Each
 * layout function gives Define a table of names, types and sizes; this only replaces the field
 * definitions, and the set itself comes into being when EsvaziaOuCria calls CreateDataSet. The
 * gatherings fill and search these sets by field name as text, so a renamed field still compiles
 * and shows up only at run time. Fields that link two sets, such as NUMERO, need the same size in
 * both.
 */
#include "untCorpEMCampos.h"

#include <initializer_list>

#include "NelRecordSet.h"

namespace {
// tamanho is the text length for ftString; the date, float and integer fields in the tables below
// give 0.
struct TCampo {
  const char* nome;
  TNelFieldType tipo;
  int tamanho;
};

void Define(TNelRecordSet& t, std::initializer_list<TCampo> campos) {
  auto& d = t.FieldDefs();
  // Without this, a second call on the same set would add its fields on top of the earlier ones.
  d.Clear();
  for (const TCampo& c : campos) d.Add(QString::fromLatin1(c.nome), c.tipo, c.tamanho);
}
}  // namespace

void CriaCamposMercadorias(TNelRecordSet& t) {
  Define(t, {{"SELECIONAR", ftString, 1},
             {"CODIGO", ftString, 15},
             {"DESCRICAO", ftString, 80},
             {"UNIDADE", ftString, 3},
             {"DIVISOR", ftFloat, 0},
             {"BARRA", ftString, 15},
             {"COR", ftString, 6},
             {"DESC_COR", ftString, 20}});
}

// NOTAFISCAL, CREDOR and SERIE form the search key, so their sizes must cover the source columns.
// A number of 10 characters would be stored as 9, and the next search with all 10 would not find
// it.
void CriaCamposNotaFiscais(TNelRecordSet& t) {
  Define(t, {{"SELECIONAR", ftString, 1},
             {"NOTAFISCAL", ftString, 9},
             {"SERIE", ftString, 3},
             {"CREDOR", ftString, 5},
             {"EMISSAO", ftDate, 0},
             {"NOME_CREDOR", ftString, 80},
             {"VALOR", ftFloat, 0},
             {"ORDEM_COMPRA", ftString, 12},
             {"SINC_ESTOQUE", ftString, 1}});
}

void CriaCamposNotaItens(TNelRecordSet& t) {
  Define(t, {{"SELECIONAR", ftString, 1},
             {"NOTAFISCAL", ftString, 9},
             {"CREDOR", ftString, 5},
             {"SERIE", ftString, 3},
             {"EMISSAO", ftDate, 0},
             {"CODIGO", ftString, 15},
             {"DESCRICAO", ftString, 100},
             {"COR", ftString, 6},
             {"DESC_COR", ftString, 80},
             {"QTDE", ftFloat, 0},
             {"VALOR", ftFloat, 0},
             {"ORDEM_COMPRA", ftString, 12},
             {"VALOR_UNIT", ftFloat, 0}});
}

// REJEICAO and PENDENCIAS have no column in the orders query and are left unset when BuscaPedidos
// appends a row.
void CriaCamposPedidos(TNelRecordSet& t) {
  Define(t, {{"SELECIONAR", ftString, 1}, {"STATUS", ftString, 15},     {"NOTA", ftString, 7},
             {"SERIE", ftString, 3},      {"DT_EMISSAO", ftDate, 0},    {"ENTREGA", ftDate, 0},
             {"VALOR", ftFloat, 0},       {"NUMERO", ftString, 12},     {"CODCLI", ftString, 5},
             {"NOME_CLI", ftString, 80},  {"CNPJ", ftString, 18},       {"CEP", ftString, 8},
             {"COD_EST", ftString, 2},    {"NOME_CID", ftString, 50},   {"BAIRRO", ftString, 35},
             {"ENDERECO", ftString, 50},  {"NUM_END", ftString, 15},    {"COMPLEMENTO", ftString, 50},
             {"COD_TRANS", ftString, 4},  {"NOME_TRANS", ftString, 80}, {"CNPJ_TRANS", ftString, 18},
             {"REJEICAO", ftString, 100}, {"PENDENCIAS", ftString, 400}});
}

void CriaCamposItensPedido(TNelRecordSet& t) {
  Define(t, {{"SELECIONAR", ftString, 1},
             {"NUMERO", ftString, 12},
             {"CODIGO", ftString, 15},
             {"DESC_PRODUTO", ftString, 100},
             {"QTDE", ftFloat, 0},
             {"QTDE_ORIG", ftFloat, 0},
             {"PRECO", ftFloat, 0},
             {"REJEICAO", ftString, 100},
             {"COR", ftString, 6},
             {"DESC_COR", ftString, 80},
             {"ESTOQUE", ftFloat, 0},
             {"LOTE", ftString, 100},
             {"CUSTO", ftFloat, 0}});
}

// FATURA holds the query's NOTA and has the same size as NOTA in the orders set, so the two can be
// matched.
void CriaCamposNotasPedido(TNelRecordSet& t) {
  Define(t, {{"SELECIONAR", ftString, 1},
             {"NUMERO", ftString, 12},
             {"STATUS", ftString, 15},
             {"FATURA", ftString, 7},
             {"SERIE", ftString, 3},
             {"DT_EMISSAO", ftDate, 0},
             {"VALOR", ftFloat, 0},
             {"CNPJ_TRANS", ftString, 18},
             {"VOLUMES", ftInteger, 0},
             {"REJEICAO", ftString, 100}});
}

void EsvaziaOuCria(TNelRecordSet& t, void (*criaCampos)(TNelRecordSet&)) {
  if (t.Active()) {
    t.EmptyDataSet();
  } else {
    // The definitions must be in place before CreateDataSet. An open set skips this step and keeps
    // the fields it already has, whatever criaCampos would define.
    criaCampos(t);
    t.CreateDataSet();
  }
}
