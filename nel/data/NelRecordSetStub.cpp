// Provisional bodies: the record set's public surface compiles and links.
#include "NelRecordSet.h"

// What a data packet points to; a packet without one counts as empty.
struct TNelDados {
  TNelFieldDefs Defs;
};
// Has no members, but must be a complete type here, where the record set's constructor creates it
// and its destructor frees it.
struct TNelCursorInterno {};

// Wider than character columns: each type that TipoBlob accepts is accepted here too, binary ones
// included. Code that treats the two differently has to test TipoBlob first.
bool TipoTexto(TNelFieldType t) {
  switch (t) {
    case ftString:
    case ftFixedChar:
    case ftWideString:
    case ftMemo:
    case ftWideMemo:
    case ftBlob:
    case ftOraClob:
    case ftOraBlob:
      return true;
    default:
      return false;
  }
}
// Auto-increment columns count as integers.
bool TipoInteiro(TNelFieldType t) {
  return t == ftSmallint || t == ftInteger || t == ftWord || t == ftAutoInc || t == ftLargeint;
}
// Currency and both BCD types count as real, next to ftFloat.
bool TipoReal(TNelFieldType t) { return t == ftFloat || t == ftCurrency || t == ftBCD || t == ftFMTBcd; }
bool TipoNumerico(TNelFieldType t) { return TipoInteiro(t) || TipoReal(t); }
// Covers a date alone, a time alone and both together.
bool TipoData(TNelFieldType t) { return t == ftDate || t == ftTime || t == ftDateTime || t == ftTimeStamp; }
bool TipoBlob(TNelFieldType t) {
  return t == ftMemo || t == ftWideMemo || t == ftBlob || t == ftOraClob || t == ftOraBlob;
}
QString NomeTipo(TNelFieldType) { return {}; }

// Duplicate names are not refused; a lookup by name then finds the first one added.
TNelFieldDef& TNelFieldDefs::Add(const QString& nome, TNelFieldType tipo, int tamanho, bool obrigatorio) {
  FItens.push_back({nome, tipo, tamanho, obrigatorio, 0});
  return FItens.back();
}
// A linear search that ignores case, so "Codigo" finds CODIGO; -1 when the name is unknown.
int TNelFieldDefs::IndexOf(const QString& nome) const {
  for (int i = 0; i < Count(); ++i)
    if (FItens[i].Name.compare(nome, Qt::CaseInsensitive) == 0) return i;
  return -1;
}
// The pointer refers to the list's own item, not to a copy; null for an unknown name.
const TNelFieldDef* TNelFieldDefs::Find(const QString& nome) const {
  int i = IndexOf(nome);
  return i < 0 ? nullptr : &FItens[i];
}

// indice is the column position that the field hands to the record set when it reads a value.
TNelField::TNelField(TNelRecordSet* dataSet, const TNelFieldDef& def, int indice)
    : FDataSet(dataSet), FDef(def), FIndice(indice) {}
// Zero means no width was set: with FDisplayWidth 0 and Size 40 the result is 40, with
// FDisplayWidth 12 it is 12.
int TNelField::DisplayWidth() const { return FDisplayWidth ? FDisplayWidth : FDef.Size; }
// NULL is an invalid QVariant. An empty string is a valid one, so it does not count as null.
bool TNelField::IsNull() const { return !AsVariant().isValid(); }
QString TNelField::AsString() const { return AsVariant().toString(); }
// NULL, like text that is not a number, converts to 0; only IsNull tells it from a stored zero.
int TNelField::AsInteger() const { return AsVariant().toInt(); }
qint64 TNelField::AsLargeInt() const { return AsVariant().toLongLong(); }
double TNelField::AsFloat() const { return AsVariant().toDouble(); }
QDateTime TNelField::AsDateTime() const { return AsVariant().toDateTime(); }
QDate TNelField::AsDate() const { return AsVariant().toDate(); }
QTime TNelField::AsTime() const { return AsVariant().toTime(); }
bool TNelField::AsBoolean() const { return AsVariant().toBool(); }
// The typed getters, IsNull and DisplayText all read through here, so they agree on the current
// value.
QVariant TNelField::AsVariant() const { return FDataSet->LeValor(FIndice); }
QVariant TNelField::OldValue() const { return FDataSet->LeValorAntigo(FIndice); }
QString TNelField::DisplayText() const { return AsString(); }
// The typed setters only wrap the value in a QVariant and meet in SetAsVariant; nothing is
// converted to the column's type on the way.
void TNelField::SetAsString(const QString& v) { SetAsVariant(v); }
void TNelField::SetAsInteger(int v) { SetAsVariant(v); }
void TNelField::SetAsLargeInt(qint64 v) { SetAsVariant(v); }
void TNelField::SetAsFloat(double v) { SetAsVariant(v); }
void TNelField::SetAsDateTime(const QDateTime& v) { SetAsVariant(v); }
void TNelField::SetAsDate(const QDate& v) { SetAsVariant(v); }
void TNelField::SetAsTime(const QTime& v) { SetAsVariant(v); }
void TNelField::SetAsBoolean(bool v) { SetAsVariant(v); }
// Passes the field itself, not just its index, so the record set also has its definition at hand.
void TNelField::SetAsVariant(const QVariant& v) { FDataSet->GravaValor(*this, v); }
// Writes the invalid QVariant that IsNull tests for.
void TNelField::Clear() { SetAsVariant(QVariant()); }

// For optional columns: an unknown name gives null, where FieldByName raises ENelErro. The list
// keeps ownership of the field.
TNelField* TNelFields::FindField(const QString& nome) const {
  int i = IndexOf(nome);
  return i < 0 ? nullptr : FItens[i].get();
}
TNelField& TNelFields::FieldByName(const QString& nome) const {
  if (auto* f = FindField(nome)) return *f;
  throw ENelErro(QStringLiteral("Campo '%1' não encontrado.").arg(nome));
}
int TNelFields::IndexOf(const QString& nome) const {
  for (int i = 0; i < Count(); ++i)
    if (FItens[i]->FieldName().compare(nome, Qt::CaseInsensitive) == 0) return i;
  return -1;
}
// Destroys the fields, so pointers and references obtained earlier from FindField or FieldByName
// become invalid.
void TNelFields::Clear() { FItens.clear(); }

// Adds without looking for an index of the same name; lookups return the first match.
TNelIndexDef& TNelIndexDefs::Add(const QString& nome, const QString& campos, TNelIndexOptions opcoes) {
  auto& d = AddIndexDef();
  d.Name = nome;
  d.Fields = campos;
  d.Options = opcoes;
  return d;
}
// Each definition is allocated on its own, so the returned reference stays valid while the list
// grows.
TNelIndexDef& TNelIndexDefs::AddIndexDef() {
  FItens.push_back(std::make_unique<TNelIndexDef>());
  return *FItens.back();
}
// Raises for an unknown name; FindIndex is the variant that returns null.
TNelIndexDef& TNelIndexDefs::Find(const QString& nome) {
  if (auto* d = FindIndex(nome)) return *d;
  throw ENelErro(QStringLiteral("Índice '%1' não encontrado.").arg(nome));
}
TNelIndexDef* TNelIndexDefs::FindIndex(const QString& nome) {
  int i = IndexOf(nome);
  return i < 0 ? nullptr : FItens[i].get();
}
int TNelIndexDefs::IndexOf(const QString& nome) const {
  for (int i = 0; i < Count(); ++i)
    if (FItens[i]->Name.compare(nome, Qt::CaseInsensitive) == 0) return i;
  return -1;
}
// i must be from 0 to Count() - 1, as nothing is checked here; the -1 of a failed IndexOf must not
// reach it. The definition is destroyed, and later ones move down by one.
void TNelIndexDefs::Delete(int i) { FItens.erase(FItens.begin() + i); }

TNelDataPacket::TNelDataPacket() = default;
// Tells whether there is a payload, not whether it has rows.
bool TNelDataPacket::IsEmpty() const { return !FDados; }
int TNelDataPacket::RecordCount() const { return 0; }
const TNelFieldDefs& TNelDataPacket::FieldDefs() const {
  // Shared by all packets without a payload, so that the returned reference outlives the call.
  static TNelFieldDefs vazio;
  return FDados ? FDados->Defs : vazio;
}

TNelRecordSet::TNelRecordSet(TNelTipoRecordSet tipo) : FTipo(tipo), F(std::make_unique<TNelCursorInterno>()) {
  // Gives the field list its way back to the record set that owns it.
  FFields.FDono = this;
}
TNelRecordSet::~TNelRecordSet() = default;
// The fields come from FFieldDefs, so the definitions have to be added before this call.
void TNelRecordSet::CreateDataSet() { ReconstroiCampos(); }
void TNelRecordSet::Open() {}
void TNelRecordSet::Close() {}
bool TNelRecordSet::Active() const { return false; }
TNelDataSetState TNelRecordSet::State() const { return dsInactive; }
void TNelRecordSet::EmptyDataSet() {}
void TNelRecordSet::Append() {}
void TNelRecordSet::Edit() {}
void TNelRecordSet::Post() {}
void TNelRecordSet::Cancel() {}
void TNelRecordSet::Delete() {}
bool TNelRecordSet::Modified() const { return false; }
void TNelRecordSet::CheckBrowseMode() {}
void TNelRecordSet::First() {}
void TNelRecordSet::Next() {}
void TNelRecordSet::Prior() {}
void TNelRecordSet::Last() {}
int TNelRecordSet::MoveBy(int) { return 0; }
// Eof and Bof are both true, as in a set without rows, so a "while (!Eof())" loop ends before its
// first pass.
bool TNelRecordSet::Eof() const { return true; }
bool TNelRecordSet::Bof() const { return true; }
int TNelRecordSet::RecordCount() const { return 0; }
int TNelRecordSet::RecNo() const { return 0; }
void TNelRecordSet::SetRecNo(int) {}
// -1 is the bookmark of no row.
TNelBookmark TNelRecordSet::GetBookmark() const { return -1; }
bool TNelRecordSet::BookmarkValid(TNelBookmark) const { return false; }
void TNelRecordSet::GotoBookmark(TNelBookmark) {}
bool TNelRecordSet::Locate(const QString&, const QVariant&) { return false; }
void TNelRecordSet::SetFilter(const QString& texto) { FFiltro = texto; }
void TNelRecordSet::SetFiltered(bool ligado) { FFiltrado = ligado; }
void TNelRecordSet::SetIndexFieldNames(const QString& campos) { FIndexFieldNames = campos; }
void TNelRecordSet::SetIndexName(const QString& nome) { FIndexName = nome; }
void TNelRecordSet::SetIndexesActive(bool ativo) { FIndexesActive = ativo; }
void TNelRecordSet::CloneCursor(TNelRecordSet&, bool, bool) {}
TNelDataPacket TNelRecordSet::Data() const { return {}; }
void TNelRecordSet::SetData(const TNelDataPacket&) {}
// Calls nest: after two DisableControls, a single EnableControls leaves the count at 1.
void TNelRecordSet::DisableControls() { ++FControlesDesligados; }
void TNelRecordSet::EnableControls() {
  // A surplus EnableControls is ignored; a negative count would cancel out the next
  // DisableControls.
  if (FControlesDesligados > 0) --FControlesDesligados;
}
void TNelRecordSet::AdicionaObservador(INelObservadorRecordSet*) {}
void TNelRecordSet::RemoveObservador(INelObservadorRecordSet*) {}
QVariant TNelRecordSet::Valor(int, int) const { return {}; }
bool TNelRecordSet::ValorNulo(int, int) const { return true; }
QString TNelRecordSet::TextoExibicao(int, int) const { return {}; }
int TNelRecordSet::LinhaAtual() const { return -1; }
void TNelRecordSet::IniciaCarga() {}
void TNelRecordSet::CarregaLinha(const QVariant*, int) {}
void TNelRecordSet::NovaLinhaCarga() {}
void TNelRecordSet::CarregaValor(int, const QVariant&) {}
void TNelRecordSet::CarregaTexto(int, QStringView) {}
void TNelRecordSet::CarregaInteiro(int, qint64) {}
void TNelRecordSet::CarregaReal(int, double) {}
void TNelRecordSet::CarregaMomento(int, const QDateTime&) {}
void TNelRecordSet::CarregaNulo(int) {}
void TNelRecordSet::TerminaCarga() {}
void TNelRecordSet::DisparaAfterScroll() {
  // The handler is optional; calling an unset one would fail.
  if (AfterScroll) AfterScroll(*this);
}
QVariant TNelRecordSet::LeValor(int) const { return {}; }
QVariant TNelRecordSet::LeValorAntigo(int) const { return {}; }
void TNelRecordSet::GravaValor(TNelField&, const QVariant&) {}
// Replaces every field object, so field pointers taken before this call become invalid. A field's
// index equals its position in FFieldDefs, and LeValor relies on receiving that number.
void TNelRecordSet::ReconstroiCampos() {
  FFields.FItens.clear();
  for (int i = 0; i < FFieldDefs.Count(); ++i)
    FFields.FItens.push_back(std::make_unique<TNelField>(this, FFieldDefs[i], i));
}
