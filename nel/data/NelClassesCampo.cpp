#include "NelClassesCampo.h"

#include "NelExcecao.h"

TNelFieldType TipoCampoDoDado(TNelTipoDado tipo, bool fixo) {
  using T = TNelTipoDado;
  switch (tipo) {
    case T::dtBoolean:
      return ftBoolean;
    case T::dtInt16:
      return ftSmallint;
    case T::dtInt32:
      return ftInteger;
    case T::dtInt64:
      return ftLargeint;
    case T::dtSingle:
    case T::dtDouble:
      return ftFloat;
    case T::dtCurrency:
      return ftCurrency;
    case T::dtBCD:
      return ftBCD;
    case T::dtFmtBCD:
      return ftFMTBcd;
    case T::dtDate:
      return ftDate;
    case T::dtTime:
      return ftTime;
    case T::dtDateTime:
      return ftDateTime;
    case T::dtDateTimeStamp:
      return ftTimeStamp;
    case T::dtAnsiString:
      return fixo ? ftFixedChar : ftString;
    case T::dtWideString:
      return ftWideString;
    case T::dtMemo:
    case T::dtHMemo:
      return ftMemo;
    case T::dtWideMemo:
    case T::dtWideHMemo:
      return ftWideMemo;
    case T::dtBlob:
      return ftBlob;
    default:
      return ftUnknown;
  }
}

void TNelFloatField::CheckTypeSize(int tamanho) {
  if (tamanho < 0 || tamanho > 32) throw EDatabaseError(QStringLiteral("Invalid field size"));
}

TNelClasseCampo TNelFloatField::Classe() {
  return {QStringLiteral("TNelFloatField"), [](TNelFieldDef& d) { CheckTypeSize(d.Size); },
          [](TNelField& f) { f.SetCurrency(false); }};
}

TNelFieldType TNelBlobField::SetFieldType(TNelFieldType tipo) { return tipo == ftOraClob ? ftMemo : tipo; }

TNelClasseCampo TNelBlobField::Classe() {
  return {QStringLiteral("TNelBlobField"), [](TNelFieldDef& d) { d.DataType = SetFieldType(d.DataType); }, {}};
}

TNelClasseCampo ClasseDoCampo(TNelFieldType tipo) {
  switch (tipo) {
    case ftCurrency:
      return TNelFloatField::Classe();
    case ftMemo:
    case ftOraClob:
      return TNelBlobField::Classe();
    default:
      return {QStringLiteral("T") + NomeTipo(tipo).mid(2) + QStringLiteral("Field"), {}, {}};
  }
}
