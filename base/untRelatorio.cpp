/*
 * Reads the report footer from EDI.ini anew on each call.
 */
#include "untRelatorio.h"

#include "NelIniFile.h"

QString RodapeRelatorio() {
  return TNelIniFile(CaminhoEDIIni()).ReadString(QStringLiteral("Relatorio"), QStringLiteral("Rodape"));
}
