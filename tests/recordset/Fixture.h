#pragma once
// A small order-item set shared by the record set tests.
#include <QDate>

#include "NelRecordSet.h"

// Fields: SELECIONAR 1, NUMERO 12, CODIGO (integer), NOME 20, VALOR float,
// EMISSAO date, STATUS 15.
inline void DefineCampos(TNelRecordSet& rs) {
  rs.FieldDefs().Clear();
  rs.FieldDefs().Add("SELECIONAR", ftString, 1);
  rs.FieldDefs().Add("NUMERO", ftString, 12);
  rs.FieldDefs().Add("CODIGO", ftInteger);
  rs.FieldDefs().Add("NOME", ftString, 20);
  rs.FieldDefs().Add("VALOR", ftFloat);
  rs.FieldDefs().Add("EMISSAO", ftDate);
  rs.FieldDefs().Add("STATUS", ftString, 15);
  rs.CreateDataSet();
}

struct TLinhaFixture {
  const char* Numero;
  int Codigo;
  const char* Nome;
  double Valor;
  QDate Emissao;
  const char* Status;
};

// Rows in natural order; CODIGO 5 appears twice, NOME has case variants and a quote.
inline const TLinhaFixture kLinhas[] = {
    {"100", 1, "Ana Paula", 10.5, QDate(2021, 1, 31), ""},
    {"100", 2, "MARIANA", 20.0, QDate(2021, 2, 1), "ENVIADO"},
    {"200", 5, "Joao", 30.25, QDate(2021, 3, 15), "RETORNO"},
    {"200", 5, "O'NEIL", 0.0, QDate(2020, 12, 31), ""},
    {"300", 7, "banana", -4.0, QDate(2021, 1, 31), "SEPARADO"},
    {"400", 9, "Zeca", 99.99, QDate(2022, 6, 1), ""},
};

inline void Preenche(TNelRecordSet& rs) {
  DefineCampos(rs);
  for (const auto& l : kLinhas) {
    rs.Append();
    rs.FieldByName("SELECIONAR").SetAsString("N");
    rs.FieldByName("NUMERO").SetAsString(l.Numero);
    rs.FieldByName("CODIGO").SetAsInteger(l.Codigo);
    rs.FieldByName("NOME").SetAsString(l.Nome);
    rs.FieldByName("VALOR").SetAsFloat(l.Valor);
    rs.FieldByName("EMISSAO").SetAsDate(l.Emissao);
    if (*l.Status) rs.FieldByName("STATUS").SetAsString(l.Status);
    rs.Post();
  }
  rs.First();
}

// The CODIGO values of the visible rows, in order.
inline std::vector<int> Codigos(TNelRecordSet& rs) {
  std::vector<int> saida;
  for (rs.First(); !rs.Eof(); rs.Next()) saida.push_back(rs.FieldByName("CODIGO").AsInteger());
  return saida;
}
inline std::vector<QString> Nomes(TNelRecordSet& rs) {
  std::vector<QString> saida;
  for (rs.First(); !rs.Eof(); rs.Next()) saida.push_back(rs.FieldByName("NOME").AsString());
  return saida;
}
