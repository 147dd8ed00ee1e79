#pragma once
// Numbers meant for a machine (the spreadsheet's XML, partner files, SQL text)
// never follow the workstation's locale. On Unix, Qt's application object sets
// the C library's locale from the environment (setlocale(LC_ALL, "")): under
// pt_BR the printf family and strtod of this process, which libxlsxwriter and
// the embedded Firebird engine use, would then write and read "1234,5".
// Texts for a person follow the workstation settings object, not LC_NUMERIC.

// Puts LC_NUMERIC back to "C"; the rest of the locale (character classes,
// messages) stays the workstation's.
void MantemNumerosC();

// Every application object of the program and of its tests' mains is made
// through this, so LC_NUMERIC is "C" from the moment the object exists.
template <class TBase>
class TComNumerosC : public TBase {
 public:
  TComNumerosC(int& argc, char** argv) : TBase(argc, argv) { MantemNumerosC(); }
};
