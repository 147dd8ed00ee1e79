#pragma once
// The data types of result columns, as the connection's mapping rules name
// them. A driver reports each column with its source type; the mapping rules
// of the connection may turn it into another before the field is created.
#include <QString>

enum class TNelTipoDado {
  dtUnknown,
  dtBoolean,
  dtInt16,
  dtInt32,
  dtInt64,
  dtSingle,
  dtDouble,
  dtCurrency,
  dtBCD,
  dtFmtBCD,
  dtDate,
  dtTime,
  dtDateTime,
  dtDateTimeStamp,
  dtAnsiString,
  dtWideString,
  dtMemo,
  dtWideMemo,
  dtHMemo,
  dtWideHMemo,
  dtBlob,
};

QString NomeTipoDado(TNelTipoDado tipo);

// A rule: a column of type Origem whose precision, scale and size fall in the
// ranges becomes Destino. A bound of -1 means "any".
struct TNelRegraMapeamento {
  TNelTipoDado Origem = TNelTipoDado::dtUnknown;
  TNelTipoDado Destino = TNelTipoDado::dtUnknown;
  int PrecMin = -1, PrecMax = -1;
  int EscalaMin = -1, EscalaMax = -1;
  int TamMin = -1, TamMax = -1;
  bool operator==(const TNelRegraMapeamento&) const = default;
};

// The first rule that matches decides; without a match the type stays.
TNelTipoDado AplicaMapeamento(const QList<TNelRegraMapeamento>& regras, TNelTipoDado tipo, int precisao, int escala,
                              int tamanho);
