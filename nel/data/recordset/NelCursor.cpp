/*
 * Maps positions to store rows and passes changes on to listeners. A new filter, order or store
 * change only marks things stale: VisaoMudou and MudancaExterna drop the list and, where the row
 * id is still usable, forget its position. The work is done later, when Contagem calls Garante and
 * Resolve finds the row again, so Pos means little before Resolve. Notices go out through Avisa,
 * which holds them back while listeners are switched off.
 */
#include "NelCursor.h"

#include <algorithm>

int TNelCursorInterno::Contagem() {
  if (!Dados) return 0;
  if (Implicita()) return static_cast<int>(Dados->Linhas);
  Garante();
  return static_cast<int>(Vis.size());
}

uint32_t TNelCursorInterno::IdNa(int pos) { return Implicita() ? static_cast<uint32_t>(pos) : Vis[pos]; }

bool TNelCursorInterno::Passa(uint32_t id) const { return Dados->Viva(id) && (!Filtro || Filtro->Passa(*Dados, id)); }

bool TNelCursorInterno::Menor(uint32_t a, uint32_t b) const {
  for (const TNelChaveOrdem& k : Ordem) {
    const TNelColuna& c = Dados->Colunas[k.Campo];
    const bool na = c.Nulo(a), nb = c.Nulo(b);
    int r = 0;
    if (na || nb) {
      // Desc turns the result round below, so nulls then come last.
      r = na == nb ? 0 : (na ? -1 : 1);  // nulls first
    } else {
      switch (c.Armazem) {
        case TNelArmazem::Texto:
          r = k.SemCaixa ? c.Texto(a).ParaString().compare(c.Texto(b).ParaString(), Qt::CaseInsensitive)
                         : ComparaTexto(c.Texto(a), c.Texto(b));
          break;
        case TNelArmazem::I32:
          r = c.I32[a] < c.I32[b] ? -1 : (c.I32[a] > c.I32[b]);
          break;
        case TNelArmazem::I64:
          r = c.I64[a] < c.I64[b] ? -1 : (c.I64[a] > c.I64[b]);
          break;
        case TNelArmazem::F64:
          r = c.F64[a] < c.F64[b] ? -1 : (c.F64[a] > c.F64[b]);
          break;
        case TNelArmazem::U8:
          r = c.U8[a] < c.U8[b] ? -1 : (c.U8[a] > c.U8[b]);
          break;
      }
    }
    if (r != 0) return k.Desc ? r > 0 : r < 0;
  }
  return a < b;  // equal keys keep the natural order: the sort is stable
}

void TNelCursorInterno::Garante() {
  if (VisValida) return;
  Vis.clear();
  if (Filtro && Filtro->SempreFalso()) {
  } else if (Filtro && !Filtro->Igualdades().empty()) {
    std::vector<int> campos;
    uint64_t hash = 0;
    for (const TNelTermoIgualdade& t : Filtro->Igualdades()) {
      campos.push_back(t.Campo);
      hash = CombinaHash(hash, t.Hash);
    }
    // Different values can share a hash, so each candidate is tested again with Passa.
    Dados->IndiceHash(campos).Candidatos(hash, [&](uint32_t id) {
      if (Passa(id)) Vis.push_back(id);
    });
    // The index chains rows with the newest first; ascending ids are the natural order that
    // LimiteInferior's binary search expects when there is no sort key.
    std::sort(Vis.begin(), Vis.end());
  } else {
    Vis.reserve(Dados->Vivas);
    for (uint32_t id = 0; id < Dados->Linhas; ++id)
      if (Passa(id)) Vis.push_back(id);
  }
  if (!Ordem.empty()) std::sort(Vis.begin(), Vis.end(), [this](uint32_t a, uint32_t b) { return Menor(a, b); });
  VisValida = true;
}

// Finds the first visible row that does not come before id. With Vis {2, 5, 9} and no order, id 5
// gives 1, id 6 gives 2 and id 10 gives 3, the count.
int TNelCursorInterno::LimiteInferior(uint32_t id) {
  if (id >= Dados->Linhas) return Contagem();
  if (Implicita()) return static_cast<int>(id);
  Garante();
  auto it = Ordem.empty() ? std::lower_bound(Vis.begin(), Vis.end(), id)
                          : std::lower_bound(Vis.begin(), Vis.end(), id,
                                             [this](uint32_t x, uint32_t alvo) { return Menor(x, alvo); });
  return static_cast<int>(it - Vis.begin());
}

void TNelCursorInterno::VaiPara(int pos) {
  const int n = Contagem();
  if (n == 0) {
    Atual = -1, Pos = -1;
    return;
  }
  Pos = std::clamp(pos, 0, n - 1);
  Atual = IdNa(Pos);
}

// Makes Atual and Pos agree. A pending first row wins, then a known row is searched for; with no
// row known, the old Pos is used, so the cursor stays near its place.
void TNelCursorInterno::Resolve() {
  if (!Dados) return;
  if (PrimeiroPendente) {
    PrimeiroPendente = false;
    VaiPara(0);
    FBof = true;
    FEof = Atual < 0;
    return;
  }
  if (Atual >= 0 && Pos >= 0) return;
  if (Atual >= 0) {
    const int p = LimiteInferior(static_cast<uint32_t>(Atual));
    if (p < Contagem() && IdNa(p) == Atual)
      Pos = p;
    else
      VaiPara(p);  // the row left the view: the next one takes its place
  } else {
    VaiPara(std::max(Pos, 0));
  }
}

void TNelCursorInterno::Anexa() { Dados->Cursores.push_back(this); }

void TNelCursorInterno::Desanexa() {
  if (!Dados) return;
  auto& v = Dados->Cursores;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void TNelCursorInterno::MudancaExterna() {
  VisValida = false;
  // Exclui can empty the store and restart ids at 0, so an id past the end names no row; Pos is
  // then kept for Resolve to fall back on.
  if (Atual >= static_cast<int64_t>(Dados->Linhas)) Atual = -1;
  if (Atual >= 0) Pos = -1;
  Avisa(TNelAvisoTipo::Dados);
}

void TNelCursorInterno::AvisaOutros() {
  // A copy, since a listener may attach or detach a cursor during the loop and change the vector.
  const auto cursores = Dados->Cursores;
  for (TNelCursorInterno* c : cursores)
    if (c != this) c->MudancaExterna();
}

void TNelCursorInterno::VisaoMudou(bool bIrAoPrimeiro) {
  VisValida = false;
  if (bIrAoPrimeiro) {
    PrimeiroPendente = true;
  } else if (Atual >= 0) {
    Pos = -1;
  }
  Avisa(TNelAvisoTipo::Dados);
}

bool TNelCursorInterno::Ouvintes() const { return !Observadores.empty() && !Dono->ControlsDisabled() && !Carregando; }

void TNelCursorInterno::Avisa(TNelAvisoTipo tipo, int linha) {
  if (Observadores.empty()) return;
  if (!Ouvintes()) {
    // The notice itself is dropped; the flags remember that one is owed and whether the structure
    // changed.
    AvisoPendente = true;
    if (tipo == TNelAvisoTipo::Estrutura) EstruturaPendente = true;
    return;
  }
  const TNelAviso aviso{tipo, linha};
  const auto lista = Observadores;
  for (INelObservadorRecordSet* o : lista) o->RecordSetMudou(*Dono, aviso);
}

void TNelCursorInterno::AvisaCursor() {
  if (Observadores.empty()) return;
  if (!Ouvintes()) {
    AvisoPendente = true;
    return;
  }
  Resolve();
  Avisa(TNelAvisoTipo::Cursor, Pos);
}
