#pragma once
// The record sets of the three warehouse pages: their fields and sizes (a
// longer text is cut to the size when stored).
class TNelRecordSet;

void CriaCamposMercadorias(TNelRecordSet& t);
void CriaCamposNotaFiscais(TNelRecordSet& t);
void CriaCamposNotaItens(TNelRecordSet& t);
void CriaCamposPedidos(TNelRecordSet& t);
void CriaCamposItensPedido(TNelRecordSet& t);
void CriaCamposNotasPedido(TNelRecordSet& t);

// Empties an open set; creates a closed one from the given fields.
void EsvaziaOuCria(TNelRecordSet& t, void (*criaCampos)(TNelRecordSet&));
