// The data-type mapping tables of each server kind, installed on connect.
#include "NelDatabase.h"

using T = TNelTipoDado;

// Leaves no rules and OwnMapRules false; each method below starts from this state and then turns
// the flag on with its own list.
void TNelCustomDatabase::LimpaMapeamento() {
  FFormatOptions.MapRules.clear();
  FFormatOptions.OwnMapRules = false;
}

// The list is assigned whole, so a repeated call replaces the rules and never adds duplicates.
void TNelCustomDatabase::MapeamentoFirebird() {
  LimpaMapeamento();
  FFormatOptions.OwnMapRules = true;
  FFormatOptions.MapRules = {
      {T::dtBCD, T::dtDouble, 2, 21, 2, 15, -1, -1},
      {T::dtFmtBCD, T::dtDouble, 2, 21, 2, 15, -1, -1},
      // Mapped to a date and time, not to a bare time: a time stamp keeps its date.
      {T::dtDateTimeStamp, T::dtDateTime, -1, -1, -1, -1, -1, -1},
  };
}

// Two rows start from dtBCD, one leading to dtCurrency and one to dtInt32; besides the target only
// their numbers tell them apart, so a change to either must be checked against the other.
void TNelCustomDatabase::MapeamentoOracle() {
  LimpaMapeamento();
  FFormatOptions.OwnMapRules = true;
  FFormatOptions.MapRules = {
      {T::dtBCD, T::dtCurrency, 0, 18, 2, 4, 2, 8},
      {T::dtFmtBCD, T::dtDouble, 0, 38, 0, 38, 2, 8},
      {T::dtBCD, T::dtInt32, 0, 9, 0, 0, 0, 0},
      {T::dtDateTime, T::dtDate, -1, -1, -1, -1, -1, -1},
      {T::dtDateTimeStamp, T::dtDateTime, -1, -1, -1, -1, -1, -1},
      {T::dtWideHMemo, T::dtHMemo, -1, -1, -1, -1, -1, -1},
  };
}

// Every number here is -1, so the rows differ by their types alone. The wide text and memo types
// go to their non-wide counterparts.
void TNelCustomDatabase::MapeamentoPostgres() {
  LimpaMapeamento();
  FFormatOptions.OwnMapRules = true;
  FFormatOptions.MapRules = {
      {T::dtBCD, T::dtCurrency, -1, -1, -1, -1, -1, -1},
      {T::dtFmtBCD, T::dtDouble, -1, -1, -1, -1, -1, -1},
      {T::dtDateTime, T::dtDate, -1, -1, -1, -1, -1, -1},
      {T::dtDateTimeStamp, T::dtDateTime, -1, -1, -1, -1, -1, -1},
      {T::dtWideMemo, T::dtMemo, -1, -1, -1, -1, -1, -1},
      {T::dtWideHMemo, T::dtHMemo, -1, -1, -1, -1, -1, -1},
      {T::dtWideString, T::dtAnsiString, -1, -1, -1, -1, -1, -1},
  };
}
