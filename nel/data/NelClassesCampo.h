#pragma once
// How result columns become fields: the server type, after the connection's
// mapping rules, gives the field type; the field-class table of the query
// gives the class, which may adjust the field. (The fields themselves are in
// recordset/NelField.h.)
#include <QString>
#include <functional>

#include "NelField.h"
#include "NelTipoDado.h"

// The field type for a column's (mapped) data type. fixo: a CHAR column.
TNelFieldType TipoCampoDoDado(TNelTipoDado tipo, bool fixo = false);

// One entry of the field-class table.
struct TNelClasseCampo {
  QString Nome;  // "TNelFloatField", "TNelBlobField", or the standard class name
  // Adjusts the definition before the field is created (type, size check).
  std::function<void(TNelFieldDef&)> AjustaDefinicao;
  // Adjusts the created field (display settings).
  std::function<void(TNelField&)> AjustaCampo;
};

// Currency columns: shown as plain numbers, not money; any declared size from
// 0 to 32 is accepted.
struct TNelFloatField {
  static TNelClasseCampo Classe();
  static void CheckTypeSize(int tamanho);  // raises "Invalid field size" above 32
};

// Memo columns, and Oracle character LOBs read as memo.
struct TNelBlobField {
  static TNelClasseCampo Classe();
  static TNelFieldType SetFieldType(TNelFieldType tipo);  // the type recorded for tipo
};

// The query's field-class table: the standard classes except currency
// (TNelFloatField) and memo and Oracle CLOB (TNelBlobField).
TNelClasseCampo ClasseDoCampo(TNelFieldType tipo);
