/*
 * Sets up the grid and keeps the column list, the model over the record set and Qt's headers in
 * step. Attaching a record set or changing the column list ends in LayoutChanged, which applies
 * visibility and widths again. The cursor is coupled both ways: currentChanged moves the record
 * set to the grid's row, and SegueCursor moves the grid to the record set's row. FOpcoes holds the
 * options and AplicaOpcoes hands them to Qt, while oOpcoes keeps a copy from a key press on a
 * check-box column until RestauraOpcoes puts it back.
 */
#include "NelDBGrid.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "NelDBFilterDialog.h"
#include "NelDelegado.h"
#include "NelDialogos.h"
#include "NelExcecao.h"
#include "NelGridModel.h"
#include "NelRecordSet.h"
#include "NelTitulos.h"

TNelDBGrid::TNelDBGrid(QWidget* parent) : QTableView(parent) {
  FModelo = new TNelGridModel(this);
  FDelegado = new TNelDelegado(this);
  FTitulos = new TNelTitulos(this);
  setHorizontalHeader(FTitulos);
  setVerticalHeader(new TNelIndicador(this));
  setItemDelegate(FDelegado);
  setModel(FModelo);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Move events must arrive with no button held, or the mouse-over row would not follow the
  // pointer.
  setMouseTracking(true);
  setWordWrap(false);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  // Title clicks count only between a press on this grid and its release.
  FOpcoes = TOpcoes(dgEditing | dgTitles | dgIndicator);
  // Needs both headers in place, as it shows or hides them.
  AplicaOpcoes();

  oData = new TNelEdtDate(viewport());
  oData->hide();
  oMemo = new TNelMemo(this, viewport());
  oMemo->hide();
  NelFilterDialog = new TNelDBFilterDialog(this);
  NelFilterDialog->SetDBGrid(this);

  // A width the operator gives a column stays with it through later layouts.
  connect(FTitulos, &QHeaderView::sectionResized, this, [this](int secao, int, int nova) {
    // Only a drag (or double click) on the titles is the operator's: the grid's
    // own layout and the header's stretching of the last column are not.
    if (FAjustandoLarguras || QGuiApplication::mouseButtons() == Qt::NoButton) return;
    // Hiding a section reports size 0; keeping that would leave the column without a width when it
    // is shown again.
    if (TNelColumn* c = Column(secao); c && nova > 0 && !isColumnHidden(secao)) c->FWidth = nova;
  });
  // QTableView has no accessor for its corner button, so it is looked up as a direct child; the
  // event filter lets the grid paint over it.
  if (auto* canto = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) {
    FCanto = canto;
    canto->installEventFilter(this);
  }
  AtualizaBarraVertical();
}

TNelDBGrid::~TNelDBGrid() {
  // Detaches while the columns and the model still exist, since SetDataSet uses both; the columns
  // it leaves behind are deleted next.
  SetDataSet(nullptr);
  qDeleteAll(FColunas);
}

void TNelDBGrid::SetDataSet(TNelRecordSet* recordSet) {
  if (recordSet == FDataSet) return;
  // The clones are cursors over the outgoing record set, so they go first, and the column flags
  // that ask for them go too.
  FClonesEscala.clear();
  for (TNelColumn* c : FColunas) c->FEscalaCor = false;
  FDataSet = recordSet;
  FModelo->SetRecordSet(recordSet);
  // Columns the screen added survive a change of record set; default ones are rebuilt from the new
  // fields.
  if (FColunas.isEmpty() || FColunasPadrao) ColunasPadrao();
  LayoutChanged();
}

void TNelDBGrid::ColunasPadrao() {
  qDeleteAll(FColunas);
  FColunas.clear();
  FColunasPadrao = true;
  for (const QString& campo : FModelo->NomesCampos()) FColunas.append(new TNelColumn(this, campo));
  FModelo->ColunasMudaram();
}

TNelColumn* TNelDBGrid::AddColumn(const QString& fieldName, const QString& titulo, int largura) {
  // The first column a screen adds replaces the default set: with five default columns, one call
  // leaves one column and a second call makes two.
  if (FColunasPadrao) {
    qDeleteAll(FColunas);
    FColunas.clear();
    FColunasPadrao = false;
  }
  auto* coluna = new TNelColumn(this, fieldName);
  // A null title keeps the caption the column already has, while an empty but non-null one blanks
  // it.
  if (!titulo.isNull()) coluna->FTitleCaption = titulo;
  coluna->FWidth = largura;
  FColunas.append(coluna);
  FModelo->ColunasMudaram();
  LayoutChanged();
  return coluna;
}

void TNelDBGrid::ClearColumns() {
  qDeleteAll(FColunas);
  FColunas.clear();
  FColunasPadrao = false;
  ColunasPadrao();
  LayoutChanged();
}

TNelColumn* TNelDBGrid::GetColumn(const QString& aFieldName) const {
  for (TNelColumn* c : FColunas)
    if (c->FieldName().compare(aFieldName, Qt::CaseInsensitive) == 0) return c;
  return nullptr;
}

TNelColumn* TNelDBGrid::ColunaSelecionada() const {
  // The first column showing the selected field.
  TNelColumn* atual = SelectedColumn();
  // With the same field in columns 1 and 4 and the current cell in 4, this gives column 1, unlike
  // SelectedColumn.
  return atual ? GetColumn(atual->FieldName()) : nullptr;
}

void TNelDBGrid::AtualizaColuna(TNelColumn* coluna) {
  const int i = FColunas.indexOf(coluna);
  // A column not in the list gives -1 and has no section to update.
  if (i < 0) return;
  setColumnHidden(i, !coluna->Visible());
  if (coluna->Width() >= 0) setColumnWidth(i, coluna->Width());
  FModelo->ColunaMudou(i);
}

void TNelDBGrid::LayoutChanged() {
  // Holds off the sectionResized handler: with a mouse button down it would store a calculated
  // width as the operator's, and the column would stop following its default width.
  FAjustandoLarguras = true;
  for (int i = 0; i < FColunas.size(); ++i) {
    TNelColumn* c = FColunas[i];
    setColumnHidden(i, !c->Visible());
    setColumnWidth(i, c->Width() >= 0
                          ? c->Width()
                          : FModelo->LarguraPadrao(i, c->TitleCaption(), fontMetrics(),
                                                   horizontalHeader()->fontMetrics(), FLarguraPeloConteudo));
  }
  FAjustandoLarguras = false;
  AtualizaBarraVertical();
  horizontalHeader()->viewport()->update();
  viewport()->update();
  if (FCanto) FCanto->update();
}

void TNelDBGrid::SetLarguraPeloConteudo(bool valor) {
  FLarguraPeloConteudo = valor;
  horizontalHeader()->setStretchLastSection(valor);
  LayoutChanged();
}

void TNelDBGrid::SetOptions(TOpcoes opcoes) {
  FOpcoes = opcoes;
  AplicaOpcoes();
}

void TNelDBGrid::AplicaOpcoes() {
  // dgTitleClick is not handed to Qt here; TitleClick tests it at the click.
  setEditTriggers(FOpcoes.testFlag(dgEditing) ? (QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                                 QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked)
                                              : QAbstractItemView::NoEditTriggers);
  horizontalHeader()->setVisible(FOpcoes.testFlag(dgTitles));
  verticalHeader()->setVisible(FOpcoes.testFlag(dgIndicator));
  setSelectionBehavior(FOpcoes.testFlag(dgRowSelect) ? SelectRows : SelectItems);
}

void TNelDBGrid::SetZebrado(bool valor) {
  if (valor == FZebrado) return;
  FZebrado = valor;
  LayoutChanged();
}

void TNelDBGrid::SetExporta(bool valor) {
  if (valor == FExporta) return;
  FExporta = valor;
  LayoutChanged();
}

void TNelDBGrid::SetOrdenacao(bool valor) {
  if (valor == FOrdenacao) return;
  FOrdenacao = valor;
  LayoutChanged();
}

void TNelDBGrid::SetDestacarLinha(bool valor) {
  if (valor == FDestacarLinha) return;
  FDestacarLinha = valor;
  LayoutChanged();
}

void TNelDBGrid::AtualizaBarraVertical() {
  // Two records or more: the bar is there, even when every row fits.
  const bool mostra = FModelo->Ativo() && FModelo->rowCount() > 1;
  setVerticalScrollBarPolicy(mostra ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

// Rows count from 1 and 0 means none: going from 3 to 5 repaints model rows 2 and 4, going from 3
// to 0 only row 2.
void TNelDBGrid::SetMouseOverRow(int linha) {
  if (linha == fMouseOverRow) return;
  const int anterior = fMouseOverRow;
  fMouseOverRow = linha;
  // Only the two rows involved are painted again.
  for (int r : {anterior, linha})
    if (r > 0) viewport()->update(QRect(0, rowViewportPosition(r - 1), viewport()->width(), rowHeight(r - 1)));
}

void TNelDBGrid::currentChanged(const QModelIndex& atual, const QModelIndex& anterior) {
  QTableView::currentChanged(atual, anterior);
  if (anterior.isValid() && atual.column() != anterior.column()) {
    if (OnColExit) OnColExit(this, Column(anterior.column()));
    // Editing comes back on the new column, but the saved copy stays until the key is released.
    RestauraOpcoes(false);
  }
  // The record set follows the current row of the grid.
  if (atual.isValid()) {
    try {
      FModelo->VaiPara(atual.row());
    } catch (const ENelErro& e) {
      // A pending change the record set refused to post: the operator hears why.
      MostraErro(e);
    }
  }
  verticalHeader()->viewport()->update();
}

void TNelDBGrid::focusInEvent(QFocusEvent* evento) {
  QTableView::focusInEvent(evento);
  RestauraLinhaMemo();
}

void TNelDBGrid::focusOutEvent(QFocusEvent* evento) {
  QTableView::focusOutEvent(evento);
  // The key release may go to another widget, so the options are put back here as well.
  RestauraOpcoes(false);
}

void TNelDBGrid::RestauraLinhaMemo() {
  // The grid takes the focus back: a row the memo editor grew gets its height back.
  if (NumeroRow >= 0 && FAlturaLinhaMemo > 0 && NumeroRow < FModelo->rowCount())
    setRowHeight(NumeroRow, FAlturaLinhaMemo);
  // Cleared even when no height was restored, so a later focus change cannot resize a row by stale
  // values.
  FAlturaLinhaMemo = 0;
  NumeroRow = -1;
}

void TNelDBGrid::RestauraOpcoes(bool esvazia) {
  if (!oOpcoes) return;
  SetOptions(*oOpcoes);
  if (esvazia) oOpcoes.reset();
}

void TNelDBGrid::RecordSetReiniciado(bool estrutura) {
  // New data alone keeps the columns; only a changed structure rebuilds the default ones, before
  // the cursor needs a column to stand on.
  if (estrutura && (FColunasPadrao || FColunas.isEmpty())) ColunasPadrao();
  LayoutChanged();
  if (FDataSet && FModelo->Ativo()) SegueCursor(FDataSet->LinhaAtual());
}

void TNelDBGrid::RecordSetDestruido() {
  // Only the pointer is dropped, with no call on the dying object; the painting code tests
  // FDataSet before using it.
  FDataSet = nullptr;
  LayoutChanged();
}

void TNelDBGrid::SegueCursor(int linha) {
  if (linha < 0 || linha >= FModelo->rowCount()) return;
  // Without a current cell the column is -1, so the first column is taken.
  const int coluna = qMax(0, currentIndex().column());
  const QModelIndex alvo = FModelo->index(linha, coluna);
  // Setting the current index runs currentChanged, which moves the record set; stopping on an
  // equal index keeps the two from driving each other in a loop.
  if (alvo == currentIndex()) return;
  const auto modo = FOpcoes.testFlag(dgRowSelect) ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                                  : QItemSelectionModel::ClearAndSelect;
  selectionModel()->setCurrentIndex(alvo, modo);
  scrollTo(alvo);
}

void TNelDBGrid::MostraErro(const ENelErro& erro) {
  MessageDlg(erro.Mensagem(), window()->windowTitle(), TNelIcone::Erro);
}

void TNelDBGrid::paintEvent(QPaintEvent* evento) {
  QTableView::paintEvent(evento);
  RegraGradeVazia();
}

void TNelDBGrid::RegraGradeVazia() {
  // An empty client record set that went through an insert and is back to
  // browsing drops the filter dialog's filter, so the operator sees rows again.
  if (!FDataSet || !FDataSet->EhClientDataSet() || !FDataSet->Active() || !FDataSet->IsEmpty()) return;
  // The flag links two paints: one during the insert sets it, and a later one, back in browse and
  // still empty, drops the filter.
  if (FDataSet->State() == dsInsert) FbEmptyGrid = true;
  if (FbEmptyGrid && FDataSet->State() == dsBrowse) {
    LimparFiltroGradeVazia();
    // Without the reset, each repaint of the empty grid would clear the filter again.
    FbEmptyGrid = false;
  }
}
