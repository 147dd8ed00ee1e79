#pragma once
// A record set on standard output as the text export writes it: a header
// line of field names, then one line per row, ";" after every value.
class TNelRecordSet;

void ImprimeRecordSet(TNelRecordSet& dados);
