#pragma once
// The record set as a word-processor table, written directly as an RTF
// document (saved under the ".doc" name rule): Word and LibreOffice Writer
// both open RTF content whatever the name's extension, with no office
// package on the machine that exports. Row 1 holds the field names (not the
// display labels), each further row one record's display texts, every field
// in field order.
#include "NelProgresso.h"

class QIODevice;
class TNelRecordSet;

// Word's tables take at most 63 columns.
constexpr int kMaxCamposDocumento = 63;

void EscreveDOC(TNelRecordSet& dados, QIODevice& saida, INelProgresso* progresso = nullptr);
