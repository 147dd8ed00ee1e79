// Editing a record set: append, edit, field writes, post, cancel, delete.
#include <algorithm>

#include "NelCursor.h"
#include "NelFormato.h"
#include "NelRecordSet.h"

// Edits go through a one-row buffer kept beside the shared store: Edit and Append open it,
// GravaValor writes into it, Post copies it to the store and Cancel drops it. The state in F
// decides which calls act, and a flag per field marks what was written, so an edit reads untouched
// fields from the store. Post and Delete then bring the visible row list, the cursor and the
// observers into line. Handlers may cancel midway, so the state is tested again after BeforePost
// and OnValidate.
void TNelRecordSet::VerificaAtivo() const {
  if (!Active()) throw ENelErro(NelMsg::ConjuntoFechado());
}

void TNelRecordSet::Dispara(const TNelDataSetNotifyEvent& evento) {
  if (evento) {
    const TNelDataSetNotifyEvent copia = evento;  // the handler may detach itself
    copia(*this);
  }
}

bool TNelRecordSet::Modified() const { return F->Modificado; }

// An edit or insert without a single write is cancelled instead of posted, so an untouched new row
// never reaches the store.
void TNelRecordSet::CheckBrowseMode() {
  if (F->Estado != dsEdit && F->Estado != dsInsert) return;
  if (F->Modificado)
    Post();
  else
    Cancel();
}

QVariant TNelRecordSet::LeValor(int campo) const {
  if (!F->Dados) return {};
  if (F->NoBuffer(campo)) return F->Buffer[campo];
  F->Resolve();
  if (F->Atual < 0) return {};
  return F->Dados->Le(static_cast<uint32_t>(F->Atual), campo);
}

// Gives direct access to the stored column. It returns nullptr, leaving id unset, when the value
// sits in the edit buffer or there is no current row.
const TNelColuna* TNelCursorInterno::ColunaAtual(const TNelRecordSet& rs, int campo, uint32_t& id) {
  TNelCursorInterno& c = *rs.F;
  if (!c.Dados || c.NoBuffer(campo)) return nullptr;
  c.Resolve();
  if (c.Atual < 0) return nullptr;
  id = static_cast<uint32_t>(c.Atual);
  return &c.Dados->Colunas[campo];
}

// Skips the buffer, so during an edit it still gives the value from before the edit. A row being
// inserted has no old value.
QVariant TNelRecordSet::LeValorAntigo(int campo) const {
  if (!F->Dados || F->Estado == dsInsert) return {};
  F->Resolve();
  if (F->Atual < 0) return {};
  return F->Dados->Le(static_cast<uint32_t>(F->Atual), campo);
}

void TNelRecordSet::GravaValor(TNelField& campo, const QVariant& valor) {
  VerificaAtivo();
  if (F->Estado != dsEdit && F->Estado != dsInsert) throw ENelErro(NelMsg::NaoEmEdicao());
  if (campo.ReadOnly()) throw ENelErro(NelMsg::CampoSomenteLeitura(campo.FieldName()));
  const int i = campo.Index();
  // Conversion comes before any buffer change, so a value it refuses leaves the field as it was.
  const QVariant novo = ConverteValor(FFieldDefs[i], valor);
  if (campo.OnValidate) {
    // The handler sees the new value; rejecting it (EAbort or any error)
    // leaves the old one. It may also cancel the whole edit.
    const QVariant antigo = F->Buffer[i];
    const uint8_t alterado = F->Alterados[i];
    F->Buffer[i] = novo;
    F->Alterados[i] = 1;
    try {
      const TNelFieldNotifyEvent copia = campo.OnValidate;
      copia(campo);
    } catch (...) {
      // The handler may have cancelled before throwing. Cancel empties the buffer, so restoring
      // the old value then would write out of range.
      if ((F->Estado == dsEdit || F->Estado == dsInsert) && i < static_cast<int>(F->Buffer.size())) {
        F->Buffer[i] = antigo;
        F->Alterados[i] = alterado;
      }
      throw;
    }
    if (F->Estado != dsEdit && F->Estado != dsInsert) return;
  }
  F->Buffer[i] = novo;
  F->Alterados[i] = 1;
  F->Modificado = true;
  // Sent for edits only: a row being inserted has no place among the visible rows yet.
  if (F->Estado == dsEdit) F->Avisa(TNelAvisoTipo::LinhaAlterada, F->Pos);
  if (campo.OnChange) {
    const TNelFieldNotifyEvent copia = campo.OnChange;
    copia(campo);
  }
}

// Nothing enters the store here; the new row lives in the buffer until Post. The current row is
// remembered so that Cancel can return to it.
void TNelRecordSet::Append() {
  VerificaAtivo();
  CheckBrowseMode();
  if (!CanModify()) throw ENelErro(NelMsg::SomenteLeitura());
  Dispara(BeforeScroll);
  F->Resolve();
  F->AtualAntesInsercao = F->Atual;
  F->Buffer.assign(FieldCount(), QVariant());
  F->Alterados.assign(FieldCount(), 0);
  F->Modificado = false;
  F->Estado = dsInsert;
  F->FEof = true;
  F->Avisa(TNelAvisoTipo::Estado);
  try {
    // Runs in dsInsert so the handler can fill in defaults. Those writes set Modificado, so
    // CheckBrowseMode will post such a row even if nothing else is entered.
    Dispara(OnNewRecord);
  } catch (...) {
    Cancel();
    throw;
  }
  Dispara(AfterScroll);
}

void TNelRecordSet::Edit() {
  VerificaAtivo();
  if (F->Estado == dsEdit || F->Estado == dsInsert) return;
  if (!CanModify()) throw ENelErro(NelMsg::SomenteLeitura());
  if (F->Contagem() == 0) return Append();  // editing an empty set starts a new row
  F->Resolve();
  F->Buffer.assign(FieldCount(), QVariant());  // filled by the writes only
  F->Alterados.assign(FieldCount(), 0);
  F->Modificado = false;
  F->Estado = dsEdit;
  F->Avisa(TNelAvisoTipo::Estado);
}

void TNelRecordSet::Post() {
  VerificaAtivo();
  if (F->Estado != dsEdit && F->Estado != dsInsert) return;
  Dispara(BeforePost);
  if (F->Estado != dsEdit && F->Estado != dsInsert) return;  // the handler cancelled
  // Checked after BeforePost, so that handler can still fill a required field. Up to the end of
  // AntesDeGravarLinha nothing is stored, and an exception leaves the edit open with its buffer
  // intact.
  for (int i = 0; i < FieldCount(); ++i)
    if (FFields[i].Required() && LeValor(i).isNull()) throw ENelErro(NelMsg::CampoObrigatorio(FFields[i].FieldName()));
  const bool novo = F->Estado == dsInsert;
  AntesDeGravarLinha(novo);
  TNelDados& d = *F->Dados;
  TNelCursorInterno& c = *F;
  if (novo) {
    const uint32_t id = d.NovaLinha();
    for (int i = 0; i < FieldCount(); ++i) d.Grava(id, i, c.Buffer[i]);
    d.IndexaNova(id);
    c.Estado = dsBrowse;
    c.Buffer.clear();
    c.Modificado = false;
    c.AvisaOutros();
    if (c.Implicita()) {
      c.VisValida = false;
      c.Atual = id, c.Pos = static_cast<int>(id);
      c.Avisa(TNelAvisoTipo::LinhaInserida, c.Pos);
      c.AvisaCursor();
    } else if (c.VisValida && c.Passa(id)) {
      const int p = c.LimiteInferior(id);
      // Appending at the end shifts nothing, so it is done at any length. With 70000 visible rows,
      // p = 70000 is inserted directly, while p = 10 takes the rebuild path.
      if (p == static_cast<int>(c.Vis.size()) || c.Vis.size() < 65536) {
        c.Vis.insert(c.Vis.begin() + p, id);
        c.Atual = id, c.Pos = p;
        c.Avisa(TNelAvisoTipo::LinhaInserida, p);
        c.AvisaCursor();
      } else {
        c.VisValida = false;  // rebuilding later beats shifting a long list now
        c.Atual = id, c.Pos = -1;
        c.Avisa(TNelAvisoTipo::Dados);
        c.AvisaCursor();
      }
    } else {
      c.VisValida = false;
      c.Atual = id, c.Pos = -1;  // a row the filter hides: the cursor moves on to its neighbour
      c.Avisa(TNelAvisoTipo::Dados);
      c.AvisaCursor();
    }
  } else {
    c.Resolve();
    const auto id = static_cast<uint32_t>(c.Atual);
    bool chaveMudou = false;
    for (int i = 0; i < FieldCount(); ++i) {
      if (!c.Alterados[i]) continue;
      // The order matters: the old value must leave the index while it is still stored, and the
      // new one can join only after Grava.
      d.DesindexaCampo(id, i);
      d.Grava(id, i, c.Buffer[i]);
      d.ReindexaCampo(id, i);
      for (const TNelChaveOrdem& k : c.Ordem) chaveMudou |= k.Campo == i;
    }
    c.Estado = dsBrowse;
    c.Buffer.clear();
    c.Modificado = false;
    c.AvisaOutros();
    const int p = c.Pos;
    if (c.Implicita()) {
      c.Avisa(TNelAvisoTipo::LinhaAlterada, p);
    } else if (!c.VisValida || p < 0 || p >= static_cast<int>(c.Vis.size()) || c.Vis[p] != id) {
      c.VisValida = false;
      c.Pos = -1;
      c.Avisa(TNelAvisoTipo::Dados);
    } else if (!c.Passa(id)) {
      c.Vis.erase(c.Vis.begin() + p);
      c.Atual = -1;  // the next row takes the place of the one the filter now hides
      c.Avisa(TNelAvisoTipo::LinhaRemovida, p);
      c.AvisaCursor();
    } else if (chaveMudou) {
      c.Vis.erase(c.Vis.begin() + p);
      // Searched after the erase, so np counts without the old entry. In a list of four, a row
      // moving from position 1 to the end gives LinhaRemovida 1, then LinhaInserida 3.
      const int np = c.LimiteInferior(id);
      c.Vis.insert(c.Vis.begin() + np, id);
      c.Pos = np;
      c.Avisa(TNelAvisoTipo::LinhaRemovida, p);
      c.Avisa(TNelAvisoTipo::LinhaInserida, np);
      c.AvisaCursor();
    } else {
      c.Avisa(TNelAvisoTipo::LinhaAlterada, p);
    }
  }
  c.Avisa(TNelAvisoTipo::Estado);
  Dispara(AfterPost);
}

void TNelRecordSet::Cancel() {
  if (F->Estado != dsEdit && F->Estado != dsInsert) return;
  const bool insercao = F->Estado == dsInsert;
  F->Estado = dsBrowse;
  F->Buffer.clear();
  F->Modificado = false;
  // The store was never touched, so only the cursor needs restoring. Pos = -1 makes it be looked
  // up again from the remembered row.
  if (insercao) {
    F->Atual = F->AtualAntesInsercao;
    F->Pos = -1;
  }
  F->Avisa(TNelAvisoTipo::Estado);
  // Views may be showing pending values for this row; the notice makes them read the stored ones
  // again.
  if (!insercao && F->Pos >= 0) F->Avisa(TNelAvisoTipo::LinhaAlterada, F->Pos);
  Dispara(AfterCancel);
}

void TNelRecordSet::Delete() {
  VerificaAtivo();
  // Deleting a row that was never stored is just a cancel: the delete events and the hook do not
  // run.
  if (F->Estado == dsInsert) return Cancel();
  if (F->Contagem() == 0) throw ENelErro(NelMsg::ConjuntoVazio());
  if (!CanModify()) throw ENelErro(NelMsg::SomenteLeitura());
  if (F->Estado == dsEdit) Cancel();
  Dispara(BeforeDelete);
  Dispara(BeforeScroll);
  AntesDeExcluirLinha();
  TNelCursorInterno& c = *F;
  // Resolved after the handlers and the hook, since these may have moved the cursor. The position
  // is taken before Exclui, while the row still exists.
  c.Resolve();
  const int p = c.Pos;
  const bool implicita = c.Implicita();
  c.Dados->Exclui(static_cast<uint32_t>(c.Atual));
  c.AvisaOutros();
  if (!implicita && c.VisValida) c.Vis.erase(c.Vis.begin() + p);
  if (implicita) c.VisValida = false;
  c.Atual = -1, c.Pos = p;  // the next row takes its place (the last one at the end)
  c.FEof = c.FBof = false;
  c.Avisa(TNelAvisoTipo::LinhaRemovida, p);
  c.AvisaCursor();
  Dispara(AfterDelete);
  Dispara(AfterScroll);
}
