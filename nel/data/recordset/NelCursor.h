#pragma once
// The inside of a record set: its view of the shared store (visible rows in
// order), its position, its edit buffer and its listeners.
//
// The visible rows are kept only when needed: with no filter, no order and
// no deleted rows, row i is store row i. Otherwise the list is rebuilt on
// demand (a FIELD = 'value' filter reads its rows from a hash index) and
// kept up to date by this cursor's own appends, edits and deletes; changes
// made through another cursor over the same store drop it.
#include <memory>
#include <vector>

#include "NelDados.h"
#include "NelFiltro.h"
#include "NelRecordSet.h"

struct TNelChaveOrdem {
  int Campo;
  bool Desc;
  bool SemCaixa;
};

struct TNelCursorInterno {
  TNelRecordSet* Dono = nullptr;
  std::shared_ptr<TNelDados> Dados;  // null while closed
  TNelDataSetState Estado = dsInactive;
  std::unique_ptr<TNelFiltro> Filtro;
  std::vector<TNelChaveOrdem> Ordem;

  std::vector<uint32_t> Vis;
  bool VisValida = false;

  // Position: the current store row and its place among the visible rows;
  // either may be unknown (-1) and is worked out from the other on demand.
  int64_t Atual = -1;
  int Pos = -1;
  bool PrimeiroPendente = false;  // go to the first row when next asked
  bool FEof = true, FBof = true;

  // The edit buffer: while inserting, every field; while editing, only the
  // fields written so far (Alterados), the others read from the store, so
  // that starting an edit costs nothing per field.
  std::vector<QVariant> Buffer;
  std::vector<uint8_t> Alterados;
  bool Modificado = false;
  int64_t AtualAntesInsercao = -1;

  std::vector<INelObservadorRecordSet*> Observadores;
  bool AvisoPendente = false;
  bool EstruturaPendente = false;
  bool Carregando = false;
  int64_t LinhaCarga = -1;

  // The store column and row of a record set's current field when its value
  // is read from the store (not from an edit buffer, on a row); null
  // otherwise. Lets the field's readers skip the QVariant.
  static const TNelColuna* ColunaAtual(const TNelRecordSet& rs, int campo, uint32_t& id);
  // Whether the current record's field is read from the edit buffer.
  bool NoBuffer(int campo) const { return Estado == dsInsert || (Estado == dsEdit && Alterados[campo]); }
  bool Implicita() const { return Filtro == nullptr && Ordem.empty() && Dados->Vivas == Dados->Linhas; }
  int Contagem();
  uint32_t IdNa(int pos);
  void Garante();
  bool Passa(uint32_t id) const;
  bool Menor(uint32_t a, uint32_t b) const;  // order of the visible rows
  int LimiteInferior(uint32_t id);           // where id stands or would stand
  void Resolve();
  void VaiPara(int pos);  // current := visible row pos (clamped), no events

  void Anexa();
  void Desanexa();
  void MudancaExterna();                // another cursor changed the store
  void AvisaOutros();                   // tell the other cursors
  void VisaoMudou(bool bIrAoPrimeiro);  // filter or order changed

  void Avisa(TNelAvisoTipo tipo, int linha = -1);
  void AvisaCursor();
  bool Ouvintes() const;
};
