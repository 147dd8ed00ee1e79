/*
 * Presents a record set to the grid's view by resolving each grid column to a field index once, in
 * FCampos, and then reading cells by row and field. SetRecordSet registers the model as an
 * observer; afterwards the cached row count FLinhas changes only in RecordSetMudou, between Qt's
 * begin and end calls, so the view's row count stays in step with what it was told. Edits travel
 * the other way: setData passes them to GravaValor, which moves the cursor, edits and posts.
 * FCampos must be rebuilt whenever columns or fields change.
 */
#include "NelGridModel.h"

#include <QFontMetrics>

#include "NelDBGrid.h"

TNelGridModel::TNelGridModel(TNelDBGrid* grid) : QAbstractTableModel(grid), FGrid(grid) {}

TNelGridModel::~TNelGridModel() {
  // Otherwise the record set would go on notifying a destroyed model. After a Destruido notice the
  // pointer is already null.
  if (FRecordSet) FRecordSet->RemoveObservador(this);
}

void TNelGridModel::SetRecordSet(TNelRecordSet* recordSet) {
  beginResetModel();
  // Unregistering first also keeps the model from being registered twice when the same record set
  // is given again.
  if (FRecordSet) FRecordSet->RemoveObservador(this);
  FRecordSet = recordSet;
  if (FRecordSet) FRecordSet->AdicionaObservador(this);
  RefazCampos();
  // A closed record set counts as no rows, even when its fields can already be matched to columns.
  FLinhas = Ativo() ? FRecordSet->RecordCount() : 0;
  endResetModel();
}

int TNelGridModel::Campo(const QString& nome) const {
  return FRecordSet && !nome.isEmpty() ? FRecordSet->Fields().IndexOf(nome) : -1;
}

int TNelGridModel::CampoDaColuna(int coluna) const {
  return (coluna >= 0 && coluna < FCampos.size()) ? FCampos[coluna] : -1;
}

void TNelGridModel::RefazCampos() {
  FCampos.clear();
  // Columns without a field keep their place as -1, so that FCampos stays index-aligned with the
  // grid's columns.
  for (TNelColumn* c : FGrid->Columns()) FCampos.append(Campo(c->FieldName()));
}

void TNelGridModel::ColunasMudaram() {
  // The column count is the size of FCampos, so the rebuild needs a full reset around it.
  beginResetModel();
  RefazCampos();
  endResetModel();
}

void TNelGridModel::ColunaMudou(int coluna) {
  if (coluna < 0 || coluna >= FCampos.size()) return;
  FCampos[coluna] = Campo(FGrid->Column(coluna)->FieldName());
  emit headerDataChanged(Qt::Horizontal, coluna, coluna);
  // With no rows the last index would be row -1, hence the check.
  if (FLinhas > 0) emit dataChanged(index(0, coluna), index(FLinhas - 1, coluna));
}

QStringList TNelGridModel::NomesCampos() const {
  QStringList nomes;
  if (!FRecordSet) return nomes;
  for (int i = 0; i < FRecordSet->FieldCount(); ++i)
    if (FRecordSet->Fields()[i].Visible()) nomes << FRecordSet->Fields()[i].FieldName();
  return nomes;
}

QString TNelGridModel::RotuloCampo(const QString& campo) const {
  const int i = Campo(campo);
  return i >= 0 ? FRecordSet->Fields()[i].DisplayLabel() : campo;
}

TNelFieldType TNelGridModel::TipoCampo(const QString& campo) const {
  const int i = Campo(campo);
  return i >= 0 ? FRecordSet->Fields()[i].DataType() : ftUnknown;
}

namespace {
// Room around a cell's text and around a title (with its sorting marker).
constexpr int kMargemTexto = 12;
constexpr int kMargemTitulo = 20;
// The rows measured by a column sized to its content: enough for a search
// result's first screens, cheap on a long one.
constexpr int kLinhasMedidas = 200;
}  // namespace

// A field's display size is a guess at its texts: 45 characters at most. Texts
// measured themselves may take up to 80 (a company name, an address line).
int TNelGridModel::LarguraMaxima(const QFontMetrics& fm, bool peloConteudo) {
  // With an average character of 7 pixels the limit is 45 * 7 + 12 = 327, or 80 * 7 + 12 = 572
  // when texts are measured.
  return fm.averageCharWidth() * (peloConteudo ? 80 : 45) + kMargemTexto;
}

// Takes the wider of text and title, each with its margin, then applies the limits. With a 7-pixel
// average character, a column without a field needs 70 + 12 = 82; a 90-pixel title raises that to
// 110. The upper limit holds for the title too, so a very long one does not widen the column past
// it.
int TNelGridModel::LarguraPadrao(int coluna, const QString& titulo, const QFontMetrics& fm,
                                 const QFontMetrics& fmTitulo, bool peloConteudo) const {
  const int i = CampoDaColuna(coluna);
  int texto = 0;
  if (peloConteudo) {
    for (int r = 0; r < qMin(FLinhas, kLinhasMedidas); ++r)
      texto = qMax(texto, fm.horizontalAdvance(data(index(r, coluna)).toString()));
  } else if (i >= 0) {
    const TNelField& f = FRecordSet->Fields()[i];
    // Dates leave room for the date editor's calendar button.
    if (f.DataType() == ftDateTime || f.DataType() == ftTimeStamp)
      texto = fm.horizontalAdvance(QStringLiteral("00/00/0000 00:00:00")) + 20;
    else if (f.DataType() == ftDate)
      texto = fm.horizontalAdvance(QStringLiteral("00/00/0000")) + 20;
    else
      // Codes and documents (CNPJ, CEP, numbers) are digits, wider than the
      // average character of most faces.
      texto =
          qMax(fm.averageCharWidth(), fm.horizontalAdvance(QLatin1Char('0'))) * (f.IsBlob() ? 30 : f.DisplayWidth());
  } else {
    texto = fm.averageCharWidth() * 10;
  }
  const int largura = qMax(texto + kMargemTexto, fmTitulo.horizontalAdvance(titulo) + kMargemTitulo);
  return qBound(kLarguraMinima, largura, LarguraMaxima(fm, peloConteudo));
}

// A valid parent is a cell, and cells of a table have no children.
int TNelGridModel::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : FLinhas; }

int TNelGridModel::columnCount(const QModelIndex& pai) const {
  return pai.isValid() ? 0 : static_cast<int>(FCampos.size());
}

QVariant TNelGridModel::data(const QModelIndex& indice, int papel) const {
  if (!indice.isValid() || indice.row() >= FLinhas) return {};
  const int campo = CampoDaColuna(indice.column());
  switch (papel) {
    case Qt::DisplayRole:
      return campo >= 0 ? FRecordSet->TextoExibicao(indice.row(), campo) : QString();
    case Qt::EditRole:
      // The editor receives the field's value, not the text formatted for display.
      return campo >= 0 ? FRecordSet->Valor(indice.row(), campo) : QVariant();
    case Qt::TextAlignmentRole: {
      TNelColumn* c = FGrid->Column(indice.column());
      // An alignment set on the column wins; otherwise the field's type decides, numbers to the
      // right.
      if (c && c->AlinhamentoDefinido()) return QVariant::fromValue(c->Alignment());
      const bool numero = campo >= 0 && TipoNumerico(FRecordSet->Fields()[campo].DataType());
      return QVariant::fromValue(Qt::AlignVCenter | (numero ? Qt::AlignRight : Qt::AlignLeft));
    }
    default:
      return {};
  }
}

QVariant TNelGridModel::headerData(int secao, Qt::Orientation orientacao, int papel) const {
  if (orientacao != Qt::Horizontal) return {};
  TNelColumn* c = FGrid->Column(secao);
  if (!c) return {};
  if (papel == Qt::DisplayRole) return c->TitleCaption();
  return {};
}

Qt::ItemFlags TNelGridModel::flags(const QModelIndex& indice) const {
  if (!indice.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  TNelColumn* c = FGrid->Column(indice.column());
  const int campo = CampoDaColuna(indice.column());
  // Check-box cells never open an editor: a click or Space toggles them.
  if (c && !c->ReadOnly() && !c->CheckBox() && campo >= 0 && !SomenteLeitura() &&
      !FRecordSet->Fields()[campo].ReadOnly())
    f |= Qt::ItemIsEditable;
  return f;
}

bool TNelGridModel::setData(const QModelIndex& indice, const QVariant& valor, int papel) {
  // The read-only and check-box rules are enforced here through flags(); GravaValor itself asks
  // only whether the record set is active. An editable flag also guarantees that the column
  // exists.
  if (!indice.isValid() || papel != Qt::EditRole || !(flags(indice) & Qt::ItemIsEditable)) return false;
  TNelColumn* c = FGrid->Column(indice.column());
  GravaValor(indice.row(), c->FieldName(), valor);
  return true;
}

QString TNelGridModel::Texto(int linha, const QString& campo) const {
  const int i = Campo(campo);
  // A null value reads as an empty text, the same answer as for an unknown field or a row out of
  // range.
  if (i < 0 || linha < 0 || linha >= FLinhas || FRecordSet->ValorNulo(linha, i)) return {};
  return FRecordSet->Valor(linha, i).toString();
}

QVariant TNelGridModel::Valor(int linha, const QString& campo) const {
  const int i = Campo(campo);
  if (i < 0 || linha < 0 || linha >= FLinhas) return {};
  return FRecordSet->Valor(linha, i);
}

void TNelGridModel::VaiPara(int linha) {
  if (!Ativo() || linha < 0 || linha >= FLinhas || FRecordSet->LinhaAtual() == linha) return;
  // While set, the Cursor notice caused by this move does not make the grid follow it. It must be
  // cleared on an exception too, or the grid would stop following the cursor.
  FMovendo = true;
  try {
    // Rows count from 0 and record numbers from 1: row 0 is record 1.
    FRecordSet->SetRecNo(linha + 1);
  } catch (...) {
    FMovendo = false;
    throw;
  }
  FMovendo = false;
}

void TNelGridModel::GravaTexto(int linha, const QString& campo, const QString& texto) {
  GravaValor(linha, campo, texto);
}

void TNelGridModel::GravaValor(int linha, const QString& campo, const QVariant& valor) {
  if (!Ativo()) return;
  // Edit works on the current record, so the move has to come first.
  VaiPara(linha);
  try {
    FRecordSet->Edit();
    TNelField& f = FRecordSet->FieldByName(campo);
    // Text meant for a non-text field, such as "10" for a number, goes through the field's own
    // conversion from string; other values keep their type.
    if (valor.typeId() == QMetaType::QString && !TipoTexto(f.DataType()))
      f.SetAsString(valor.toString());
    else
      f.SetAsVariant(valor);
    // The state is asked again because the record set may have left editing during the write.
    if (FRecordSet->State() == dsEdit || FRecordSet->State() == dsInsert) FRecordSet->Post();
  } catch (const EAbort&) {
    // A handler rejected the change without a word: the row stays as it was.
    if (FRecordSet->State() == dsEdit || FRecordSet->State() == dsInsert) FRecordSet->Cancel();
  } catch (...) {
    // The pending edit is dropped before the error goes on to the caller, so the record set is not
    // left in editing.
    if (FRecordSet->State() == dsEdit || FRecordSet->State() == dsInsert) FRecordSet->Cancel();
    throw;
  }
}

void TNelGridModel::RecordSetMudou(TNelRecordSet& recordSet, const TNelAviso& aviso) {
  switch (aviso.Tipo) {
    case TNelAvisoTipo::Dados:
      // Same number of rows (a check-all pass, a new order): the cells change,
      // the view keeps its sections and the grid moves to the current record.
      if (Ativo() && FRecordSet->RecordCount() == FLinhas) {
        // An empty table has no first and last cell to announce.
        if (FLinhas > 0 && !FCampos.isEmpty()) emit dataChanged(index(0, 0), index(FLinhas - 1, FCampos.size() - 1));
        FGrid->RecordSetReiniciado(false);
        break;
      }
      [[fallthrough]];
    case TNelAvisoTipo::Estrutura: {
      beginResetModel();
      // A Dados notice that arrives here only changed the number of rows, so the column mapping
      // still holds.
      if (aviso.Tipo == TNelAvisoTipo::Estrutura) RefazCampos();
      FLinhas = Ativo() ? FRecordSet->RecordCount() : 0;
      endResetModel();
      FGrid->RecordSetReiniciado(aviso.Tipo == TNelAvisoTipo::Estrutura);
      break;
    }
    case TNelAvisoTipo::LinhaInserida:
      // The view must be told before FLinhas changes, since rowCount answers from it. The count is
      // stepped by one rather than read again, to match the single row announced.
      beginInsertRows(QModelIndex(), aviso.Linha, aviso.Linha);
      ++FLinhas;
      endInsertRows();
      FGrid->AtualizaBarraVertical();
      break;
    case TNelAvisoTipo::LinhaRemovida:
      beginRemoveRows(QModelIndex(), aviso.Linha, aviso.Linha);
      --FLinhas;
      endRemoveRows();
      FGrid->AtualizaBarraVertical();
      break;
    case TNelAvisoTipo::LinhaAlterada:
      if (aviso.Linha >= 0 && aviso.Linha < FLinhas && !FCampos.isEmpty())
        emit dataChanged(index(aviso.Linha, 0), index(aviso.Linha, FCampos.size() - 1));
      break;
    case TNelAvisoTipo::Cursor:
      // Moves made by VaiPara are left out; only those from elsewhere pull the grid along.
      if (!FMovendo) FGrid->SegueCursor(aviso.Linha);
      break;
    case TNelAvisoTipo::Estado:
      FGrid->viewport()->update();
      break;
    case TNelAvisoTipo::Destruido:
      beginResetModel();
      // Cleared before RefazCampos, which then finds no fields and sets each column to -1. The
      // columns themselves remain.
      FRecordSet = nullptr;
      FLinhas = 0;
      RefazCampos();
      endResetModel();
      FGrid->RecordSetDestruido();
      break;
  }
}
