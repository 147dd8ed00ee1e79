#pragma once
// The filter of the grid's filter dialog, without widgets: up to three
// condition rows turned into a filter text added to the screen's own filter.
#include <QList>
#include <QString>
#include <QStringList>

class TNelRecordSet;

// Operator codes as the condition rows store them.
enum TNelOperadorFiltro {
  opIgual,
  opDiferente,
  opContem,
  opNaoContem,
  opComecaCom,
  opTerminaCom,
  opMaiorIgual,
  opMaior,
  opMenorIgual,
  opMenor
};
// The operators' captions, in code order.
const QStringList& CaptionsOperadores();

// One condition row.
struct TNelCondicaoFiltro {
  QString Condicao;  // connector to the previous row: "E" or "Ou"
  QString Coluna;    // the column's title caption; empty: the row is skipped
  int Operador = opIgual;
  QString Valor;
  QString FieldName;  // the column's field name
};

namespace NelMsgFiltro {
inline const QString kDataInvalida = QStringLiteral("Data inválida.");
inline const QString kValorInvalido = QStringLiteral("Valor inválido.");
QString OperadorInvalidoData();
QString OperadorInvalidoNumero();
}  // namespace NelMsgFiltro

// What a confirmation did to the record set.
struct TNelFiltroAplicado {
  QString Erro;             // a row's check failed: the record set is left without filter
  bool bCondicoes = false;  // some row gave a condition; Colunas and Campos are new
  QString Colunas;          // the complete filter text applied
  QStringList Campos;       // "*" + field name + "*" per condition
};

// Confirms the rows on the record set: the screen's own part of the filter is
// kept (without what a former confirmation added, "(1=1)" when blank), the
// conditions are appended after " AND (3=3) AND " and filtering goes on.
// Raises the record set's error for an unknown field or an unreadable filter.
TNelFiltroAplicado AplicaFiltro(TNelRecordSet& R, const QList<TNelCondicaoFiltro>& linhas);
