#pragma once
// What this process exchanged so far, for the unattended service's summary
// of a cycle (the difference of two readings): return files read to their
// end, and stock movements committed. A movement counts once the booking of
// its document is committed; a document rolled back adds nothing.
struct TContagemTrocas {
  int ArquivosLidos = 0;
  int MovimentosLancados = 0;
};

TContagemTrocas ContagemTrocas();
// A return file moved into the operator's "Lidos" folder.
void ContaArquivoLido();
// The booking of one document begins: movements written before and not
// committed (a rollback) are dropped.
void IniciaMovimentos();
// One movement written in the booking's transaction.
void ContaMovimento();
// The booking's transaction was committed.
void ConfirmaMovimentos();
