/*
 * Turns typing into a drop-down search. A key release schedules a delayed check, or Down acts at
 * once; MostraGrid then places the grid and ExecutaConsulta builds and opens the query behind it.
 * A choice in the grid arrives through the event filter at EscolheLinha, and FechaGrid copies the
 * current row into the field list and the edit. FFocoNoGrid and FFocoNoEdit tell the focus
 * handlers that the focus is only passing between edit and grid, and FFechando keeps FechaGrid
 * from running inside itself.
 */
#include "NelEditGridPesquisa.h"

#include <QApplication>
#include <QKeyEvent>

#include "NelBoundLabel.h"
#include "NelDialogos.h"
#include "NelExcecao.h"
#include "NelPesquisaSql.h"
#include "NelRelogio.h"

TNelCustomEditGridPesquisa::TNelCustomEditGridPesquisa(QWidget* parent) : QLineEdit(parent) {
  SetupInternalLabel();
  SetupInternalGrid();
}

TNelCustomEditGridPesquisa::~TNelCustomEditGridPesquisa() {
  // The grid and the label live in the form (or beside the edit) but belong to it.
  if (FGridConsulta) {
    FGridConsulta->SetDataSet(nullptr);
    delete FGridConsulta;
  }
  // Label and grid are held by QPointer: if the form destroyed one first, the pointer is null and
  // there is nothing left to delete.
  delete FEditLabel;
}

void TNelCustomEditGridPesquisa::SetupInternalLabel() {
  if (FEditLabel) return;
  FEditLabel = new TNelBoundLabel(this);
  connect(FEditLabel, &TNelBoundLabel::Mudou, this, [this] { PosicionaRotulo(); });
}

void TNelCustomEditGridPesquisa::SetupInternalGrid() {
  if (FGridConsulta) return;
  // Created without a parent; MostraGrid puts it into the edit's window when it is first needed.
  FGridConsulta = new TNelDBGridPesquisa;
  FGridConsulta->hide();
  FGridConsulta->SetOptions(TNelDBGrid::dgTitles | TNelDBGrid::dgRowSelect);
  FGridConsulta->SetDataSet(&FQuery);
  // Both objects need the filter: keys and focus changes arrive at the grid, mouse events at its
  // viewport.
  FGridConsulta->installEventFilter(this);
  FGridConsulta->viewport()->installEventFilter(this);
}

TNelDBGrid::TOpcoes TNelCustomEditGridPesquisa::GridOptions() const { return FGridConsulta->Options(); }
void TNelCustomEditGridPesquisa::SetGridOptions(TNelDBGrid::TOpcoes opcoes) { FGridConsulta->SetOptions(opcoes); }

void TNelCustomEditGridPesquisa::SetSQLConsulta(const QStringList& linhas) {
  if (linhas.join(QLatin1Char('\n')) != FSQLConsulta.join(QLatin1Char('\n'))) FSQLConsulta = linhas;
}

void TNelCustomEditGridPesquisa::SetLabelPosition(TNelPosicaoRotulo posicao) {
  FLabelPosition = posicao;
  PosicionaRotulo();
}

void TNelCustomEditGridPesquisa::SetLabelSpacing(int espaco) {
  FLabelSpacing = espaco;
  PosicionaRotulo();
}

// Works in the parent's coordinates, which label and edit share. On the left, an edit at x 100
// with a label 40 wide and spacing 3 puts the label at 57; with top 10, height 24 and a label 14
// high, it goes to y 15.
void TNelCustomEditGridPesquisa::PosicionaRotulo() {
  if (!FEditLabel) return;
  const QSize t = FEditLabel->size();
  const QRect e = geometry();
  const int centro = e.top() + (e.height() - t.height()) / 2;
  switch (FLabelPosition) {
    case TNelPosicaoRotulo::Acima:
      FEditLabel->move(e.left(), e.top() - t.height() - FLabelSpacing);
      break;
    case TNelPosicaoRotulo::Abaixo:
      FEditLabel->move(e.left(), e.top() + e.height() + FLabelSpacing);
      break;
    case TNelPosicaoRotulo::Esquerda:
      FEditLabel->move(e.left() - t.width() - FLabelSpacing, centro);
      break;
    case TNelPosicaoRotulo::Direita:
      FEditLabel->move(e.left() + e.width() + FLabelSpacing, centro);
      break;
  }
}

// An unknown name adds an empty entry instead of failing, so a misspelt column reads as blank. The
// reference survives later additions, since the entries are held by pointer, but not the next
// search, which clears the list.
TNelEditGridPesquisaField& TNelCustomEditGridPesquisa::FieldByName(const QString& campo) {
  for (auto& f : FArFields)
    if (f->Campo.compare(campo, Qt::CaseInsensitive) == 0) return *f;
  FArFields.push_back(std::make_unique<TNelEditGridPesquisaField>(campo));
  return *FArFields.back();
}

// Looks at the stored row, not at the typed text: after a search and before a row is taken, it is
// true even with rows in the grid.
bool TNelCustomEditGridPesquisa::IsEmpty() const {
  for (const auto& f : FArFields)
    if (!f->Valor.trimmed().isEmpty()) return false;
  return true;
}

void TNelCustomEditGridPesquisa::Clear() {
  setText(QString());
  LimpaCampos();
  FQuery.Close();
}

void TNelCustomEditGridPesquisa::LimpaCampos() {
  for (auto& f : FArFields) f->Valor.clear();
}

void TNelCustomEditGridPesquisa::SetFieldFormat(const QString& campo, const QString& formatoExibicao,
                                                const QString& formatoEdicao) {
  // The record sets keep one format, the one the grid shows.
  Q_UNUSED(formatoEdicao);
  // A column the query does not have, or one that is not of these numeric types, is passed over
  // silently.
  TNelField* f = FQuery.FindField(campo);
  if (f &&
      (f->DataType() == ftFloat || f->DataType() == ftBCD || f->DataType() == ftFMTBcd || f->DataType() == ftCurrency))
    f->SetDisplayFormat(formatoExibicao);
}

bool TNelCustomEditGridPesquisa::GridAberto() const { return FGridConsulta && FGridConsulta->isVisible(); }

void TNelCustomEditGridPesquisa::MostraGrid() {
  QWidget* forma = window();
  // The delayed check may fire after the operator has changed windows; no grid drops down then.
  if (!forma->isActiveWindow()) return;
  // The parent comes first: PosicionaGrid does nothing until the grid is in this window, and
  // setParent hides the grid, so show must follow.
  if (FGridConsulta->parentWidget() != forma) FGridConsulta->setParent(forma);
  PosicionaGrid();
  FGridConsulta->show();
  FGridConsulta->raise();
  try {
    ExecutaConsulta();
  } catch (const ENelErro& e) {
    MostraErro(e);
  }
}

void TNelCustomEditGridPesquisa::PosicionaGrid() {
  if (!FGridConsulta || FGridConsulta->parentWidget() != window()) return;
  // The edit may sit inside panels while the grid belongs to the window. An edit 24 high at (20,
  // 30) in a panel at (100, 50) puts the grid at (120, 104).
  const QPoint p = mapTo(window(), QPoint(0, 0));
  FGridConsulta->setGeometry(p.x(), p.y() + height(), FGridWidth > 0 ? FGridWidth : width(), FGridHeight);
}

// The statement is rebuilt from FSQLConsulta each time, so what BeforePesquisa changes in the
// query lasts for one search. Conditions and ORDER BY are appended at the end: FSQLConsulta must
// not bring its own ORDER BY, and FSQLCampoRetorno must be set.
void TNelCustomEditGridPesquisa::ExecutaConsulta() {
  FQuery.Close();
  FQuery.SetDatabase(FDatabase);
  FQuery.SQL().Clear();
  for (const QString& linha : FSQLConsulta) FQuery.SQL().Add(linha);
  if (BeforePesquisa) BeforePesquisa(this);
  // Tested after BeforePesquisa, so that a WHERE added by the handler is joined with AND.
  const QString sPrefixo = TemWhere(FQuery.SQL().Text()) ? QStringLiteral("AND") : QStringLiteral("WHERE");
  for (const QString& linha : MontaCondicao(sPrefixo, FSQLCampoPesquisa, text())) FQuery.SQL().Add(linha);
  FQuery.SQL().Add(QStringLiteral("ORDER BY ") + FSQLCampoRetorno);
  ++FPesquisas;
  FQuery.Open();
  // The previous row's values go, and each new column gets a blank entry before AfterPesquisa
  // runs. CarregaCampos fills them only when a row is taken.
  FArFields.clear();
  for (int i = 0; i < FQuery.FieldCount(); ++i)
    FArFields.push_back(std::make_unique<TNelEditGridPesquisaField>(FQuery.Fields()[i].FieldName()));
  if (AfterPesquisa) AfterPesquisa(this);
}

void TNelCustomEditGridPesquisa::CarregaCampos() {
  for (int i = 0; i < FQuery.FieldCount(); ++i) {
    const TNelField& f = FQuery.Fields()[i];
    FieldByName(f.FieldName()).Valor = f.IsNull() ? QString() : f.AsString();
  }
}

// A blank edit takes no row, so erasing the text and leaving keeps it blank. It also runs with the
// grid already hidden, and Enter in the edit can bring it here twice, from the key and from the
// focus moving on; a FechaPesquisa handler must bear repeated calls.
void TNelCustomEditGridPesquisa::FechaGrid() {
  if (FFechando) return;  // hiding the focused grid leaves it, which closes again
  FFechando = true;
  // Without a choice the query's current row is taken: the first of the last search.
  if (!text().trimmed().isEmpty() && FQuery.Active() && !FQuery.IsEmpty()) {
    CarregaCampos();
    if (TNelField* f = FQuery.FindField(FSQLCampoRetorno)) setText(f->AsString());
  }
  FGridConsulta->hide();
  FFechando = false;
  if (FechaPesquisa) FechaPesquisa(this);
}

// The text is set before FechaGrid, which loads the row's fields only when the edit is not blank.
// When the edit receives the focus, focusInEvent lowers both flags again.
void TNelCustomEditGridPesquisa::EscolheLinha() {
  if (FQuery.Active() && !FQuery.IsEmpty())
    if (TNelField* f = FQuery.FindField(FSQLCampoRetorno)) setText(f->AsString());
  FFocoNoEdit = true;  // the grid is left for the edit: FechaGrid follows here
  setFocus(Qt::OtherFocusReason);
  FechaGrid();
}

void TNelCustomEditGridPesquisa::MostraErro(const ENelErro& erro) {
  MessageDlg(erro.Mensagem(), window()->windowTitle(), TNelIcone::Erro);
}

void TNelCustomEditGridPesquisa::keyReleaseEvent(QKeyEvent* evento) {
  switch (evento->key()) {
    case Qt::Key_Down:
      MostraGrid();
      if (BeforeEnterGrid) BeforeEnterGrid(this);
      // Raised before setFocus, so that focusOutEvent does not take the move into the grid for
      // leaving the edit.
      FFocoNoGrid = true;
      if (GridAberto()) FGridConsulta->setFocus(Qt::OtherFocusReason);
      break;
    // These keys start no search. A Tab or Enter pressed in the previous control is released here
    // once the focus has moved, and must not open the grid.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
      break;
    default: {
      // Every release schedules its own check: only the last of a quick series
      // still finds the text it saw. A check after the edit was left does nothing.
      const QString sTexto = text();
      // With letters released at 0 and 200 ms, the check at 500 finds another text and does
      // nothing; the one at 700 searches.
      Agenda(std::chrono::milliseconds(kPausaMs), this, [this, sTexto] {
        if (text() == sTexto && hasFocus()) MostraGrid();
      });
    }
  }
  QLineEdit::keyReleaseEvent(evento);
}

void TNelCustomEditGridPesquisa::keyPressEvent(QKeyEvent* evento) {
  const int tecla = evento->key();
  // The row is taken before the focus moves, so the next control already finds the text and the
  // fields filled. Escape closes as well, but still goes on to QLineEdit.
  if (tecla == Qt::Key_Escape || tecla == Qt::Key_Return || tecla == Qt::Key_Enter) FechaGrid();
  if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
    evento->accept();
    focusNextChild();  // Enter works as Tab
    return;
  }
  QLineEdit::keyPressEvent(evento);
}

void TNelCustomEditGridPesquisa::focusInEvent(QFocusEvent* evento) {
  FFocoNoGrid = false;
  FFocoNoEdit = false;
  QLineEdit::focusInEvent(evento);
}

void TNelCustomEditGridPesquisa::focusOutEvent(QFocusEvent* evento) {
  QLineEdit::focusOutEvent(evento);
  // The window losing the focus is not leaving the edit.
  if (evento->reason() == Qt::ActiveWindowFocusReason || evento->reason() == Qt::PopupFocusReason) return;
  if (FGridConsulta && QApplication::focusWidget() == FGridConsulta) {
    FFocoNoGrid = true;
    return;
  }
  // Down has raised this flag and the focus is on its way to the grid.
  if (FFocoNoGrid) return;
  // Closing first lets OnExit see the final text and fields.
  FechaGrid();
  if (OnExit) OnExit(this);
}

// True means the key was used up here and the grid must not handle it too.
bool TNelCustomEditGridPesquisa::TeclaDaGrade(QKeyEvent* evento) {
  switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      EscolheLinha();
      return true;
    case Qt::Key_Up:
      // Without a current row the index is -1, which counts as the first row.
      if (!GridAberto() || FGridConsulta->currentIndex().row() > 0) return false;
      // Up from the first row goes back to the edit; the grid stays open.
      FFocoNoEdit = true;
      // With the whole text selected, the next letter typed replaces it.
      selectAll();
      setFocus(Qt::OtherFocusReason);
      return true;
    default:
      return false;
  }
}

bool TNelCustomEditGridPesquisa::eventFilter(QObject* alvo, QEvent* evento) {
  if (FGridConsulta && (alvo == FGridConsulta || alvo == FGridConsulta->viewport())) {
    switch (evento->type()) {
      case QEvent::KeyPress:
        if (alvo == FGridConsulta && TeclaDaGrade(static_cast<QKeyEvent*>(evento))) return true;
        break;
      case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
          EscolheLinha();
          return true;
        }
        break;
      case QEvent::FocusOut:
        // Closes the grid when the focus goes elsewhere. FFocoNoEdit marks a move back to the
        // edit, and switching windows or opening a popup does not count as leaving.
        if (alvo == FGridConsulta && !FFocoNoEdit && GridAberto() &&
            static_cast<QFocusEvent*>(evento)->reason() != Qt::ActiveWindowFocusReason &&
            static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason)
          FechaGrid();
        break;
      default:
        break;
    }
  }
  return QLineEdit::eventFilter(alvo, evento);
}

bool TNelCustomEditGridPesquisa::event(QEvent* evento) {
  const bool r = QLineEdit::event(evento);
  if (evento->type() == QEvent::ParentChange && FEditLabel) {
    // The label is the edit's sibling, not its child, so Qt does not move it to the new parent by
    // itself.
    FEditLabel->SegueEdit();
    PosicionaRotulo();
  }
  return r;
}

void TNelCustomEditGridPesquisa::changeEvent(QEvent* evento) {
  QLineEdit::changeEvent(evento);
  if ((evento->type() == QEvent::EnabledChange || evento->type() == QEvent::LayoutDirectionChange) && FEditLabel)
    FEditLabel->SegueEdit();
}

void TNelCustomEditGridPesquisa::moveEvent(QMoveEvent* evento) {
  QLineEdit::moveEvent(evento);
  PosicionaRotulo();
  // A hidden grid can wait: MostraGrid places it before each opening.
  if (GridAberto()) PosicionaGrid();
}

void TNelCustomEditGridPesquisa::resizeEvent(QResizeEvent* evento) {
  QLineEdit::resizeEvent(evento);
  PosicionaRotulo();
  if (GridAberto()) PosicionaGrid();
}

void TNelCustomEditGridPesquisa::showEvent(QShowEvent* evento) {
  QLineEdit::showEvent(evento);
  if (FEditLabel) {
    FEditLabel->SegueEdit();
    // The size is settled before the position, which is computed from it.
    FEditLabel->adjustSize();
    PosicionaRotulo();
  }
}

void TNelCustomEditGridPesquisa::hideEvent(QHideEvent* evento) {
  QLineEdit::hideEvent(evento);
  // This event also comes when the whole form is hidden. The label is then hidden explicitly, and
  // SegueEdit in showEvent has to bring it back.
  if (FEditLabel) FEditLabel->hide();
}
