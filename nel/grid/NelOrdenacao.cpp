// Title-click sorting: a named index on the in-memory record set, rebuilt at
// every click. The sort state lives in the record set alone.
#include "NelDBGrid.h"
#include "NelGridModel.h"
#include "NelRecordSet.h"
#include "NelRelogio.h"

namespace {
// "NOME;CIDADE;" gives two items; the closing semicolon adds none.
QStringList Itens(const QString& lista) { return lista.split(QLatin1Char(';'), Qt::SkipEmptyParts); }

bool Contem(const QStringList& itens, const QString& nome) { return itens.contains(nome, Qt::CaseInsensitive); }

// The index in force, when a sort is active.
const TNelIndexDef* IndiceAtivo(TNelRecordSet& rs) {
  // Null stands for no sort: a closed record set, a blank index name or no definitions.
  if (!rs.Active() || rs.IndexName().trimmed().isEmpty()) return nullptr;
  TNelIndexDefs& defs = rs.EhMemTable() ? rs.Indexes() : rs.IndexDefs();
  if (defs.Count() == 0) return nullptr;
  return defs.FindIndex(rs.IndexName());
}
}  // namespace

// A plain click sorts by that column alone: ascending first, then each further click swaps
// descending and ascending. With Ctrl the column is appended to the existing sort, and further
// clicks swap its direction without removing it.
void TNelDBGrid::p_Ordena(TNelColumn* oColumn, TNelRecordSet* oCDS, bool ctrl) {
  if (!oCDS || !oColumn || !oCDS->Active() || !oCDS->EhMemoria()) return;
  const bool memTable = oCDS->EhMemTable();
  // The table's indexes stay off while their definitions are replaced, and come back on once the
  // new one is complete.
  if (memTable) oCDS->SetIndexesActive(false);
  // Second and millisecond make up the name, as in INDICE07_123.
  const QString nome = QStringLiteral("INDICE") + Agora().toString(QStringLiteral("ss_zzz"));
  TNelIndexDefs& defs = memTable ? oCDS->Indexes() : oCDS->IndexDefs();

  QString campos, descendentes;
  if (!oCDS->IndexName().isEmpty() && defs.Count() > 0) {
    if (const TNelIndexDef* atual = defs.FindIndex(oCDS->IndexName())) {
      // Copied now, because Clear below discards the definition they come from.
      campos = atual->Fields;
      descendentes = atual->DescFields;
    }
    // The record set lets go of the index before its definition is deleted.
    oCDS->SetIndexName(QString());
    defs.Update();
    defs.Clear();
  } else if (!memTable) {
    defs.Update();
  }
  // Two clicks within the same millisecond of a minute would reuse the name.
  if (const int antigo = defs.IndexOf(nome); antigo >= 0) defs.Delete(antigo);
  // Starting from the previous sort's fields lets the branches below compare the click with what
  // was in force.
  TNelIndexDef& def = defs.Add(nome, campos);
  def.DescFields = descendentes;
  if (!memTable && !descendentes.isEmpty()) def.Options |= ixDescending;

  const QString n = oColumn->FieldName();
  // Each list entry carries its closing semicolon, so entries can be appended without a separator
  // check.
  const QString item = n + QLatin1Char(';');
  auto marcaDescendente = [&] {
    if (!memTable) def.Options |= ixDescending;
  };
  if (ctrl) {
    const QStringList l1 = Itens(def.Fields);
    const QStringList l2 = Itens(def.DescFields);
    if (!Contem(l1, n)) {
      def.Fields += item;
    } else if (!Contem(l2, n)) {
      def.DescFields += item;
      marcaDescendente();
    } else {
      // Back to ascending. From "A;B;C;", dropping A cuts up to the first semicolon and leaves
      // "B;C;"; dropping B turns ";B;" into ";" and leaves "A;C;".
      if (def.DescFields.startsWith(item))
        def.DescFields.remove(0, def.DescFields.indexOf(QLatin1Char(';')) + 1);
      else
        def.DescFields.replace(QLatin1Char(';') + item, QStringLiteral(";"));
      if (def.DescFields.isEmpty()) def.Options = 0;
    }
  } else if (def.Fields != item) {
    // Another column, or a sort on several, is replaced by this one alone, ascending.
    def.Fields = item;
    def.DescFields.clear();
    def.Options = 0;
  } else if (!def.DescFields.isEmpty()) {
    def.DescFields.clear();
    def.Options = 0;
  } else {
    def.DescFields = item;
    marcaDescendente();
  }

  if (memTable) {
    def.Active = true;
    oCDS->SetIndexesActive(true);
  }
  oCDS->SetIndexName(nome);
  // The new order is shown from its first record.
  oCDS->First();
}

void TNelDBGrid::LimparOrdenacao(QObject*) {
  if (!FDataSet || !FDataSet->Active()) return;
  // The index is released before the definitions are cleared.
  FDataSet->SetIndexName(QString());
  TNelIndexDefs& defs = FDataSet->EhMemTable() ? FDataSet->Indexes() : FDataSet->IndexDefs();
  defs.Update();
  defs.Clear();
  LayoutChanged();
}

bool TNelDBGrid::OrdenavelPorTipo() const { return FDataSet && FDataSet->EhMemoria(); }

bool TNelDBGrid::OrdenacaoAtiva() const {
  return FDataSet && FDataSet->EhMemoria() && FDataSet->Active() && !FDataSet->IndexName().isEmpty() &&
         (FDataSet->EhMemTable() ? FDataSet->Indexes() : FDataSet->IndexDefs()).Count() > 0;
}

// Where the column stands in the active sort: -1 when it is not sorted on.
int TNelDBGrid::PosicaoNaOrdem(TNelColumn* coluna, bool* descendente) const {
  if (!FDataSet || !FDataSet->EhMemoria() || !coluna) return -1;
  const TNelIndexDef* def = IndiceAtivo(*FDataSet);
  if (!def) return -1;
  const QStringList l1 = Itens(def->Fields);
  int posicao = -1;
  for (int i = 0; i < l1.size() && posicao < 0; ++i)
    if (l1[i].compare(coluna->FieldName(), Qt::CaseInsensitive) == 0) posicao = i;
  // Written only when the column is part of the sort; otherwise the caller's value stays
  // untouched. In "A;B;" column B stands at position 1.
  if (posicao >= 0 && descendente) *descendente = Contem(Itens(def->DescFields), coluna->FieldName());
  return posicao;
}
