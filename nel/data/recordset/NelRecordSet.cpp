// Life of a record set: creation, opening and closing, emptying, the data
// packet, clones, filter and order settings, bound controls, bulk filling.
#include "NelRecordSet.h"

#include "NelCursor.h"
#include "NelFormato.h"

namespace {
// The two lists must be different objects, since the destination is cleared before the copy
// starts.
void CopiaIndices(const TNelIndexDefs& origem, TNelIndexDefs& destino) {
  destino.Clear();
  for (int i = 0; i < origem.Count(); ++i) destino.AddIndexDef() = origem[i];
}
}  // namespace

TNelDataPacket::TNelDataPacket() = default;
// Empty means that there is no store at all; a packet with fields but no rows is not empty.
bool TNelDataPacket::IsEmpty() const { return !FDados; }
int TNelDataPacket::RecordCount() const { return FDados ? static_cast<int>(FDados->Vivas) : 0; }
const TNelFieldDefs& TNelDataPacket::FieldDefs() const {
  // Static, so the reference returned for an empty packet stays valid.
  static const TNelFieldDefs vazio;
  return FDados ? FDados->Defs : vazio;
}

TNelRecordSet::TNelRecordSet(TNelTipoRecordSet tipo) : FTipo(tipo), F(std::make_unique<TNelCursorInterno>()) {
  F->Dono = this;
  FFields.FDono = this;
}

// The list is copied because an observer may call RemoveObservador during the notice, which would
// upset a loop over the original.
TNelRecordSet::~TNelRecordSet() {
  const auto lista = F->Observadores;
  for (INelObservadorRecordSet* o : lista) o->RecordSetMudou(*this, {TNelAvisoTipo::Destruido, -1});
  F->Desanexa();
}

bool TNelRecordSet::Active() const { return F->Dados != nullptr; }
TNelDataSetState TNelRecordSet::State() const { return F->Estado; }

// Brings the field objects in line with FFieldDefs, which must already be set. A field whose name
// matches, in either case, keeps its object and display settings, so pointers to it stay valid;
// one without a definition is destroyed when the list is replaced.
void TNelRecordSet::ReconstroiCampos() {
  std::vector<std::unique_ptr<TNelField>> novos;
  for (int i = 0; i < FFieldDefs.Count(); ++i) {
    std::unique_ptr<TNelField> campo;
    for (auto& velho : FFields.FItens)
      if (velho && velho->FieldName().compare(FFieldDefs[i].Name, Qt::CaseInsensitive) == 0) {
        campo = std::move(velho);
        break;
      }
    if (!campo) campo = std::make_unique<TNelField>(this, FFieldDefs[i], i);
    campo->FDef = FFieldDefs[i];
    campo->FIndice = i;
    novos.push_back(std::move(campo));
  }
  FFields.FItens = std::move(novos);
}

// Called once the store is in place: fields, filter, order, position.
static void Inicia(TNelRecordSet& rs, TNelCursorInterno& f) {
  f.Anexa();
  f.Estado = dsBrowse;
  // Only flags are set here: the view is marked stale and the move to the first row stays pending.
  // The filter and order can therefore still be applied after this call.
  f.VisValida = false;
  f.Atual = -1, f.Pos = -1;
  f.PrimeiroPendente = true;
}

// Definitions come first, then the store, the fields, and last the filter and order, which are
// bound to that store. An open set is closed first and its rows are let go.
void TNelRecordSet::CreateDataSet() {
  if (Active()) Close();
  // Without definitions they are taken from the field objects, so a set described only by its
  // fields can be created too.
  if (FFieldDefs.Count() == 0) {
    for (int i = 0; i < FFields.Count(); ++i) {
      const TNelField& c = FFields[i];
      FFieldDefs.Add(c.FieldName(), c.DataType(), c.Size(), c.Required());
    }
  }
  if (FFieldDefs.Count() == 0) throw ENelErro(NelMsg::SemDefinicoes());
  F->Dados = std::make_shared<TNelDados>(FFieldDefs);
  ReconstroiCampos();
  Inicia(*this, *F);
  AplicaConfiguracao();
  F->Avisa(TNelAvisoTipo::Estrutura);
}

// The filter is bound to one store, so it is built anew each time a store is put in place. If the
// text cannot be read, FFiltrado goes off before the error goes on, so the flag agrees with the
// missing filter.
void TNelRecordSet::AplicaConfiguracao() {
  F->Filtro.reset();
  if (FFiltrado && !FFiltro.trimmed().isEmpty()) {
    try {
      F->Filtro = std::make_unique<TNelFiltro>(FFiltro, *F->Dados);
    } catch (...) {
      FFiltrado = false;
      throw;
    }
  }
  AplicaOrdem();
}

// Close lets go of the store, so opening again starts with an empty one.
void TNelRecordSet::Open() {
  if (Active()) return;
  CreateDataSet();
}

// A pending edit is thrown away, not posted. The filter text and the order settings are kept and
// apply again at the next opening.
void TNelRecordSet::Close() {
  if (!Active()) return;
  F->Estado = dsInactive;
  F->Buffer.clear();
  F->Modificado = false;
  F->Desanexa();
  F->Dados.reset();
  F->Filtro.reset();
  F->Vis.clear();
  F->VisValida = false;
  F->Atual = -1, F->Pos = -1;
  F->Avisa(TNelAvisoTipo::Estrutura);
}

void TNelRecordSet::EmptyDataSet() {
  if (!Active()) throw ENelErro(NelMsg::ConjuntoFechado());
  // The pending edit is cancelled, since the row it belongs to is about to go.
  if (F->Estado != dsBrowse) Cancel();
  F->Dados->Esvazia();
  // Clones share this store and lose their rows as well, so their cursors have to be told.
  F->AvisaOutros();
  F->VisValida = false;
  F->Atual = -1, F->Pos = -1;
  F->PrimeiroPendente = true;
  F->Avisa(TNelAvisoTipo::Dados);
}

// ---------------------------------------------------------------- packet and clone

TNelDataPacket TNelRecordSet::Data() const {
  TNelDataPacket p;
  // The packet gets its own copy of the store, so later edits in this set do not reach it.
  if (Active()) p.FDados = std::make_shared<const TNelDados>(*F->Dados);
  return p;
}

void TNelRecordSet::SetData(const TNelDataPacket& pacote) {
  if (pacote.IsEmpty()) {
    Close();
    return;
  }
  Close();
  FFieldDefs = pacote.FDados->Defs;
  // Copied again, because the packet is read-only and may be loaded into several sets.
  F->Dados = std::make_shared<TNelDados>(*pacote.FDados);
  ReconstroiCampos();
  Inicia(*this, *F);
  AplicaConfiguracao();
  F->Avisa(TNelAvisoTipo::Estrutura);
}

// Moves the rows without copying them and leaves origem closed. Clones of origem keep sharing the
// same store with this set.
void TNelRecordSet::TomaDados(TNelRecordSet& origem) {
  if (&origem == this) return;
  if (!origem.Active()) {
    Close();
    return;
  }
  // This extra hold keeps the store alive while origem closes and drops its own.
  std::shared_ptr<TNelDados> dados = origem.F->Dados;
  origem.Close();
  Close();
  FFieldDefs = dados->Defs;
  F->Dados = std::move(dados);
  ReconstroiCampos();
  Inicia(*this, *F);
  AplicaConfiguracao();
  F->Avisa(TNelAvisoTipo::Estrutura);
}

// The clone shares the store, so an edit through one is an edit of the other's rows, while
// position, filter and order belong to each cursor.
void TNelRecordSet::CloneCursor(TNelRecordSet& origem, bool bReset, bool bKeepSettings) {
  if (!origem.Active()) throw ENelErro(NelMsg::ConjuntoFechado());
  if (&origem == this) return;
  Close();
  FFieldDefs = origem.FFieldDefs;
  F->Dados = origem.F->Dados;
  ReconstroiCampos();
  // Both field lists were built from the same definitions, so one index names the same field on
  // both sides.
  for (int i = 0; i < FFields.Count(); ++i) {
    const TNelField& o = origem.FFields[i];
    TNelField& c = FFields[i];
    c.FDisplayLabel = o.FDisplayLabel, c.FDisplayFormat = o.FDisplayFormat, c.FCurrency = o.FCurrency;
    c.FReadOnly = o.FReadOnly, c.FVisible = o.FVisible, c.FDisplayWidth = o.FDisplayWidth;
  }
  // bReset wins when both flags are set, and leaves FIndexDefs and FIndexesActive alone. With
  // neither flag the settings of origem are taken over; with bKeepSettings alone this set's own
  // remain.
  if (bReset) {
    FFiltro.clear();
    FFiltrado = false;
    FIndexFieldNames.clear();
    FIndexName.clear();
  } else if (!bKeepSettings) {
    FFiltro = origem.FFiltro;
    FFiltrado = origem.FFiltrado;
    FIndexFieldNames = origem.FIndexFieldNames;
    FIndexName = origem.FIndexName;
    FIndexesActive = origem.FIndexesActive;
    CopiaIndices(origem.FIndexDefs, FIndexDefs);
  }
  Inicia(*this, *F);
  AplicaConfiguracao();
  F->Avisa(TNelAvisoTipo::Estrutura);
}

// ---------------------------------------------------------------- filter

void TNelRecordSet::SetFilter(const QString& texto) {
  // The new text is read before anything changes, so a bad one raises with the old filter, its
  // text and a pending edit untouched. While the set is closed or unfiltered the text is only
  // stored, and an error in it shows up when the filter is turned on or the set is opened.
  if (Active() && FFiltrado) {
    std::unique_ptr<TNelFiltro> novo;
    if (!texto.trimmed().isEmpty()) novo = std::make_unique<TNelFiltro>(texto, *F->Dados);
    CheckBrowseMode();
    F->Filtro = std::move(novo);
    FFiltro = texto;
    F->VisaoMudou(true);
    return;
  }
  FFiltro = texto;
}

void TNelRecordSet::SetFiltered(bool ligado) {
  if (ligado == FFiltrado) return;
  if (!Active()) {
    FFiltrado = ligado;
    return;
  }
  std::unique_ptr<TNelFiltro> novo;
  // Built first for the same reason as in SetFilter: a bad text leaves FFiltrado as it was. A
  // blank text turns the flag on without a filter object.
  if (ligado && !FFiltro.trimmed().isEmpty()) novo = std::make_unique<TNelFiltro>(FFiltro, *F->Dados);
  CheckBrowseMode();
  F->Filtro = std::move(novo);
  FFiltrado = ligado;
  F->VisaoMudou(true);
}

// ---------------------------------------------------------------- order

namespace {
// Blank entries are dropped, so "A; ;B" gives A and B.
QStringList Itens(const QString& lista) {
  QStringList saida;
  for (const QString& s : lista.split(QLatin1Char(';')))
    if (!s.trimmed().isEmpty()) saida << s.trimmed();
  return saida;
}
bool Contem(const QStringList& lista, const QString& nome) { return lista.contains(nome, Qt::CaseInsensitive); }
}  // namespace

// The list of field names takes precedence over the named index. The order is built in a local
// list and stored at the end, so an unknown field raises without touching the order in force.
void TNelRecordSet::AplicaOrdem() {
  std::vector<TNelChaveOrdem> ordem;
  auto campo = [this](const QString& nome) {
    const int i = FFieldDefs.IndexOf(nome);
    if (i < 0) throw ENelErro(NelMsg::CampoNaoEncontrado(nome));
    return i;
  };
  if (!FIndexFieldNames.trimmed().isEmpty()) {
    // Two notations are read: "DATA DESC" sorts descending, and "NOME:DN" sorts descending without
    // regard to case, with D and N as letters after the colon.
    for (QString item : Itens(FIndexFieldNames)) {
      bool desc = false, semCaixa = false;
      const QString maiusculo = item.toUpper();
      if (maiusculo.endsWith(QLatin1String(" ASC"))) {
        item.chop(4);
      } else if (maiusculo.endsWith(QLatin1String(" DESC"))) {
        item.chop(5);
        desc = true;
      }
      const int dois = item.indexOf(QLatin1Char(':'));
      if (dois >= 0) {
        const QString op = item.mid(dois + 1).toUpper();
        desc = op.contains(QLatin1Char('D'));
        semCaixa = op.contains(QLatin1Char('N'));
        item.truncate(dois);
      }
      ordem.push_back({campo(item.trimmed()), desc, semCaixa});
    }
  } else if (!FIndexName.isEmpty()) {
    const TNelIndexDef& def = FIndexDefs.Find(FIndexName);
    // A memory table uses the index only while both switches are on; otherwise the list stays
    // empty and no order is applied. Other kinds ignore the switches.
    if (!EhMemTable() || (FIndexesActive && def.Active)) {
      const QStringList desc = Itens(def.DescFields), semCaixa = Itens(def.CaseInsFields);
      // ixDescending counts only when DescFields is empty: with Fields "A;B" and DescFields "B", A
      // stays ascending. ixCaseInsensitive, in contrast, covers all the fields whatever
      // CaseInsFields says.
      for (const QString& nome : Itens(def.Fields))
        ordem.push_back({campo(nome), Contem(desc, nome) || (desc.isEmpty() && (def.Options & ixDescending)),
                         Contem(semCaixa, nome) || (def.Options & ixCaseInsensitive)});
    }
  }
  F->Ordem = std::move(ordem);
}

// Field names and index name exclude each other: a non-empty value clears the other setting, an
// empty one leaves it alone. Both arguments are the members themselves, so the old texts are saved
// to be put back if the new order is refused.
void TNelRecordSet::MudaOrdem(QString& alvo, const QString& valor, QString& outro) {
  const QString velho = alvo, velhoOutro = outro;
  alvo = valor;
  if (!valor.isEmpty()) outro.clear();
  if (!Active()) return;
  try {
    AplicaOrdem();
  } catch (...) {
    alvo = velho, outro = velhoOutro;
    throw;
  }
  CheckBrowseMode();
  F->VisaoMudou(false);
}

void TNelRecordSet::SetIndexFieldNames(const QString& campos) {
  if (campos == FIndexFieldNames) return;  // the colour scale sets the same names for every cell
  MudaOrdem(FIndexFieldNames, campos, FIndexName);
}

// An equal name is not skipped here, so setting it again picks up changes made to the index
// definition.
void TNelRecordSet::SetIndexName(const QString& nome) { MudaOrdem(FIndexName, nome, FIndexFieldNames); }

void TNelRecordSet::SetIndexesActive(bool ativo) {
  FIndexesActive = ativo;
  // For other kinds of set the switch is only remembered, as AplicaOrdem does not consult it for
  // them.
  if (!Active() || !EhMemTable()) return;
  AplicaOrdem();
  F->VisaoMudou(false);
}

// ---------------------------------------------------------------- bound controls

void TNelRecordSet::DisableControls() { ++FControlesDesligados; }

// Calls nest, and only the last one sends what was held back, as a single notice; a structure
// change outranks a data change. A call without a matching DisableControls does nothing.
void TNelRecordSet::EnableControls() {
  if (FControlesDesligados == 0) return;
  if (--FControlesDesligados > 0 || !F->AvisoPendente) return;
  const bool estrutura = F->EstruturaPendente;
  // Cleared before the notice goes out, so that one held back while it is being handled is not
  // wiped.
  F->AvisoPendente = F->EstruturaPendente = false;
  F->Avisa(estrutura ? TNelAvisoTipo::Estrutura : TNelAvisoTipo::Dados);
  F->AvisaCursor();
}

// Adding an observer twice still gives it one notice. The list holds plain pointers, so an
// observer must be removed before it is destroyed.
void TNelRecordSet::AdicionaObservador(INelObservadorRecordSet* observador) {
  auto& v = F->Observadores;
  if (std::find(v.begin(), v.end(), observador) == v.end()) v.push_back(observador);
}

void TNelRecordSet::RemoveObservador(INelObservadorRecordSet* observador) {
  auto& v = F->Observadores;
  v.erase(std::remove(v.begin(), v.end(), observador), v.end());
}

// ---------------------------------------------------------------- bulk fill

void TNelRecordSet::IniciaCarga() {
  if (!Active()) throw ENelErro(NelMsg::ConjuntoFechado());
  CheckBrowseMode();
  // From here on the caller starts each row with NovaLinhaCarga or CarregaLinha and ends with
  // TerminaCarga. LinhaCarga at -1 means that no row exists yet, so the methods that load a single
  // value must wait for the first row.
  F->Carregando = true;
  F->LinhaCarga = -1;
}

// A row can be indexed only once its values are in, so each new row indexes the one before it and
// TerminaCarga indexes the last.
void TNelRecordSet::NovaLinhaCarga() {
  if (F->LinhaCarga >= 0) F->Dados->IndexaNova(static_cast<uint32_t>(F->LinhaCarga));
  F->LinhaCarga = F->Dados->NovaLinha();
}

// Values beyond the last field are ignored, and fields without a value stay as NovaLinha left
// them.
void TNelRecordSet::CarregaLinha(const QVariant* valores, int quantidade) {
  NovaLinhaCarga();
  for (int c = 0; c < quantidade && c < FieldCount(); ++c) CarregaValor(c, valores[c]);
}

// The general route, which converts to the field's type. The typed methods below fall back on it
// when the column cannot take their value directly.
void TNelRecordSet::CarregaValor(int campo, const QVariant& valor) {
  F->Dados->Grava(static_cast<uint32_t>(F->LinhaCarga), campo, ConverteValor(FFieldDefs[campo], valor));
}

void TNelRecordSet::CarregaTexto(int campo, QStringView texto) {
  TNelColuna& c = F->Dados->Colunas[campo];
  if (c.Armazem != TNelArmazem::Texto) return CarregaValor(campo, texto.toString());
  const auto id = static_cast<uint32_t>(F->LinhaCarga);
  // This path bypasses Grava, so the null mark is cleared by hand; an empty text is thus stored as
  // a text, not as null.
  c.DefineNulo(id, false);
  c.GravaTexto(id, texto);
}

void TNelRecordSet::CarregaInteiro(int campo, qint64 valor) {
  const TNelColuna& c = F->Dados->Colunas[campo];
  // Text, date and currency columns need their value converted, so they take the general route.
  if (c.Armazem == TNelArmazem::Texto || TipoData(c.Tipo) || c.Tipo == ftCurrency)
    return CarregaValor(campo, static_cast<qlonglong>(valor));
  F->Dados->GravaInteiro(static_cast<uint32_t>(F->LinhaCarga), campo, valor);
}

void TNelRecordSet::CarregaReal(int campo, double valor) {
  const TNelColuna& c = F->Dados->Colunas[campo];
  if (c.Armazem != TNelArmazem::F64 || c.Tipo == ftCurrency) return CarregaValor(campo, valor);
  F->Dados->GravaNumero(static_cast<uint32_t>(F->LinhaCarga), campo, valor);
}

void TNelRecordSet::CarregaMomento(int campo, const QDateTime& valor) {
  const TNelColuna& c = F->Dados->Colunas[campo];
  // An invalid moment is stored as null.
  if (!valor.isValid() || (c.Tipo != ftDateTime && c.Tipo != ftTimeStamp))
    return CarregaValor(campo, valor.isValid() ? QVariant(valor) : QVariant());
  F->Dados->GravaNumero(static_cast<uint32_t>(F->LinhaCarga), campo, static_cast<double>(MsDe(valor)));
}

// Straight to the store's zone-less count, without a QDateTime in between.
void TNelRecordSet::CarregaMomento(int campo, QDate data, QTime hora) {
  // An invalid date makes an invalid QDateTime, which the other overload stores as null.
  const TNelColuna& c = F->Dados->Colunas[campo];
  if (!data.isValid() || !hora.isValid() || (c.Tipo != ftDateTime && c.Tipo != ftTimeStamp))
    return CarregaMomento(campo, QDateTime(data, hora, Qt::UTC));
  // Milliseconds counted from Julian day 0: 1970-01-01 00:00:01 is 2440588 * 86400000 + 1000 =
  // 210866803201000, which a double holds exactly.
  const qint64 ms = data.toJulianDay() * qint64(86400000) + hora.msecsSinceStartOfDay();
  F->Dados->GravaNumero(static_cast<uint32_t>(F->LinhaCarga), campo, static_cast<double>(ms));
}

void TNelRecordSet::CarregaNulo(int campo) { F->Dados->Grava(static_cast<uint32_t>(F->LinhaCarga), campo, QVariant()); }

// Does nothing without a matching IniciaCarga, so a second call is harmless.
void TNelRecordSet::TerminaCarga() {
  if (!F->Carregando) return;
  if (F->LinhaCarga >= 0) F->Dados->IndexaNova(static_cast<uint32_t>(F->LinhaCarga));
  F->Carregando = false;
  F->LinhaCarga = -1;
  // Notices held back during the fill are dropped, as the calls below report the whole load at
  // once.
  F->AvisoPendente = F->EstruturaPendente = false;
  F->AvisaOutros();
  F->VisaoMudou(true);
  F->AvisaCursor();
}

void TNelRecordSet::DisparaAfterScroll() {
  if (AfterScroll) AfterScroll(*this);
}
