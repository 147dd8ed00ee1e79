// The search form: its controls, opening, typing, confirming and cancelling.
// The searches themselves are in CpoBuscaPesquisa.cpp.
#include "untCpoBusca.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include "NelAbreCadastro.h"
#include "NelDBGrid.h"
#include "NelDialogos.h"
#include "NelFormataTela.h"
#include "NelPesquisaMensagens.h"
#include "NelPesquisaSql.h"
#include "untCpoPesquisa.h"

// The QPointer turns null by itself when the form is destroyed, so test it before each use.
QPointer<TfrmCpoBusca> frmCpoBusca;

namespace {
// NoFocus keeps the focus in EdtBusca when the image is clicked, so the click does not set off
// EdtBuscaExit.
QToolButton* Imagem(QWidget* pai, const QIcon& icone, const QString& dica) {
  auto* imagem = new QToolButton(pai);
  imagem->setIcon(icone);
  imagem->setIconSize(QSize(20, 20));
  imagem->setAutoRaise(true);
  imagem->setCursor(Qt::PointingHandCursor);
  imagem->setToolTip(dica);
  imagem->setFocusPolicy(Qt::NoFocus);
  return imagem;
}

QPushButton* Botao(QWidget* pai, const QString& texto, QStyle::StandardPixmap icone, const QString& dica) {
  auto* botao = new QPushButton(pai->style()->standardIcon(icone), texto, pai);
  botao->setToolTip(dica);
  // Enter belongs to the grid and the edit, never to a default button.
  botao->setAutoDefault(false);
  botao->setDefault(false);
  return botao;
}
}  // namespace

// Builds the controls but reads no data: that waits for the first show, which leaves the caller
// time to set table, key, SQL and mode. WA_DeleteOnClose requires the form to be created with new.
TfrmCpoBusca::TfrmCpoBusca(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmCpoBusca"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(NelPesquisaMsg::Titulo);
  MontaTela();
}

// The record sets are members and die before the QDialog base deletes its child widgets, so the
// grid would outlive its data if it were not detached here. Registration forms are released first
// for the same reason: as children they would be deleted with this form.
TfrmCpoBusca::~TfrmCpoBusca() {
  LiberaCadastros();
  // The grid lets go of the record sets before they go.
  DBGrid1->SetDataSet(nullptr);
}

void TfrmCpoBusca::MontaTela() {
  setAutoFillBackground(true);
  QPalette fundo = palette();
  fundo.setColor(QPalette::Window, Qt::white);
  setPalette(fundo);

  Panel1 = new QFrame(this);
  Panel1->setFixedHeight(59);
  Label2 = new QLabel(QStringLiteral("Por"), Panel1);
  CbCaption = new QComboBox(Panel1);
  CbCaption->setMinimumWidth(200);
  CbTipo = new QComboBox(Panel1);
  CbTipo->addItems({QStringLiteral("Iniciando"), QStringLiteral("Contendo")});
  CbTipo->setCurrentIndex(tbIniciando);
  Label1 = new QLabel(QStringLiteral("Procurar"), Panel1);
  shUsuario = new QFrame(Panel1);
  shUsuario->setObjectName(QStringLiteral("shUsuario"));
  shUsuario->setStyleSheet(QStringLiteral("#shUsuario { border: 1px solid silver; border-radius: 6px; }"));
  shUsuario->setFixedHeight(30);
  EdtBusca = new QLineEdit(shUsuario);
  EdtBusca->setFrame(false);
  auto* moldura = new QHBoxLayout(shUsuario);
  moldura->setContentsMargins(6, 3, 6, 3);
  moldura->addWidget(EdtBusca);
  imgConsulta = Imagem(Panel1, IconeLista(kIconePesquisa), QStringLiteral("Consultar"));
  ImgCadastra = Imagem(Panel1, style()->standardIcon(QStyle::SP_FileDialogNewFolder), QStringLiteral("Incluir novo"));
  ImgCadastra->hide();
  // Hidden partner of CbCaption: both lists must keep the same order, because the index picked
  // among the titles is used here to find the column name.
  CbChave = new QComboBox(Panel1);
  CbChave->hide();

  auto* cabecalho = new QHBoxLayout(Panel1);
  cabecalho->setContentsMargins(12, 8, 12, 8);
  cabecalho->addWidget(Label2);
  cabecalho->addWidget(CbCaption);
  cabecalho->addWidget(CbTipo);
  cabecalho->addSpacing(12);
  cabecalho->addWidget(Label1);
  cabecalho->addWidget(shUsuario, 1);
  cabecalho->addWidget(imgConsulta);
  cabecalho->addWidget(ImgCadastra);

  DBGrid1 = new TNelDBGrid(this);
  DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
  DBGrid1->SetZebrado(true);
  DBGrid1->SetZeb_Cor1(Qt::white);
  DBGrid1->SetZeb_Cor2(QColor(240, 240, 240));
  DBGrid1->SetExporta(true);
  DBGrid1->SetOrdenacao(true);
  DBGrid1->SetDestacarLinha(false);
  DBGrid1->SetLarguraPeloConteudo(true);
  DBGrid1->OnTitleClick = [this](TNelDBGrid*, TNelColumn* coluna) {
    if (coluna) DBGrid1TitleClick(coluna->FieldName());
  };
  // Two filters are needed: key presses reach the grid itself, mouse events its viewport.
  DBGrid1->installEventFilter(this);
  DBGrid1->viewport()->installEventFilter(this);

  Panel3 = new QFrame(this);
  Panel3->setFixedHeight(32);
  BitBtn2 = Botao(Panel3, QStringLiteral("Confirmar"), QStyle::SP_DialogOkButton, QStringLiteral("Confirmar Consulta"));
  BitBtn3 =
      Botao(Panel3, QStringLiteral("Cancelar"), QStyle::SP_DialogCancelButton, QStringLiteral("Cancelar Consulta"));
  auto* botoes = new QHBoxLayout(Panel3);
  botoes->setContentsMargins(8, 2, 8, 2);
  botoes->addStretch();
  botoes->addWidget(BitBtn2);
  botoes->addWidget(BitBtn3);

  auto* tela = new QVBoxLayout(this);
  tela->setContentsMargins(0, 0, 0, 0);
  tela->setSpacing(0);
  tela->addWidget(Panel1);
  tela->addWidget(DBGrid1, 1);
  tela->addWidget(Panel3);

  Timer1 = new QTimer(this);
  // Started in FormShow, so no tick can ask for a search before the form is shown.
  Timer1->setInterval(1000);

  // The ERP's search types in capitals.
  connect(EdtBusca, &QLineEdit::textEdited, this, [this](const QString& texto) {
    if (texto == texto.toUpper()) return;
    // setText sends the cursor to the end, so it is put back: typing b between A and C gives "AbC"
    // with the cursor at 2, and it must stay at 2 in "ABC". textEdited is not emitted by setText,
    // so this does not call itself again.
    const int cursor = EdtBusca->cursorPosition();
    EdtBusca->setText(texto.toUpper());
    EdtBusca->setCursorPosition(cursor);
  });
  connect(Timer1, &QTimer::timeout, this, &TfrmCpoBusca::Timer1Timer);
  connect(imgConsulta, &QToolButton::clicked, this, &TfrmCpoBusca::imgConsultaClick);
  connect(ImgCadastra, &QToolButton::clicked, this, &TfrmCpoBusca::ImgCadastraClick);
  // activated comes from the operator's choice and not from changes made by code, so filling the
  // combo starts no search.
  connect(CbCaption, &QComboBox::activated, this, &TfrmCpoBusca::CbCaptionChange);
  connect(BitBtn2, &QPushButton::clicked, this, &TfrmCpoBusca::BitBtn2Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TfrmCpoBusca::BitBtn3Click);
  // The signal covers the whole application, hence the test that the focus is leaving EdtBusca.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antigo, QWidget* novo) {
    if (antigo == EdtBusca) EdtBuscaExit(novo);
  });
}

void TfrmCpoBusca::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  // A form hidden and shown again gets another showEvent; the flag keeps it from being moved and
  // loaded twice.
  if (FMostrado) return;
  FMostrado = true;
  // Centred on the screen, as the ERP opens it.
  if (QScreen* tela = screen()) move(tela->availableGeometry().center() - rect().center());
  FormShow();
}

void TfrmCpoBusca::FormShow() {
  Timer1->start();
  // A read-only grid: whole rows in single mode, cells in multi-selection
  // mode so the check boxes can be clicked.
  TNelDBGrid::TOpcoes opcoes(TNelDBGrid::dgTitles | TNelDBGrid::dgIndicator);
  if (!FMultiCel) opcoes |= TNelDBGrid::dgRowSelect;
  DBGrid1->SetOptions(opcoes);
  if (EdtBusca->isEnabled()) EdtBusca->setFocus();
  try {
    CarregaPesquisa();
  } catch (const std::exception& erro) {
    // Loading has no handler of its own: the error is shown and the form stays.
    MessageDlg(QString::fromUtf8(erro.what()), windowTitle(), TNelIcone::Erro);
  }
  // Has to follow the load: ColunaChave reads the current item of CbChave, which is still empty
  // when MontaTela ends.
  if (vChave.isEmpty()) vChave = ColunaChave();
  // Starts the search on the row where the caller's table stands; BitBtn2Click makes the opposite
  // trip. Without a matching row the position stays.
  if (FTable && FTable->Active() && QryBusca.Active()) {
    if (TNelField* campo = FTable->FindField(vChave)) LocalizaTexto(QryBusca, vChave, campo->AsString());
  }
}

QString TfrmCpoBusca::ColunaChave() const { return CbChave->currentText(); }

// The tick and the search button both go through BuscaTexto and differ just in bSoSeMudou, true
// here and false for the button.
void TfrmCpoBusca::Timer1Timer() { BuscaTexto(true); }

void TfrmCpoBusca::imgConsultaClick() { BuscaTexto(false); }

void TfrmCpoBusca::ImgCadastraClick() {
  // The search is passed as parent, which LiberaCadastros must undo before the search goes away. A
  // null result is not recorded.
  if (QWidget* tela = AbreCadastro(vbpl, vForm, this)) FCadastros << tela;
}

// In single mode CbChave must move first, because ColunaChave reads it for the new ORDER BY. In
// multi-selection mode no statement runs here; the chosen column is moved instead.
void TfrmCpoBusca::CbCaptionChange(int indice) {
  if (FMultiCel) MoveColunaChave(CbCaption->itemText(indice), CbChave->itemText(indice));
  CbChave->setCurrentIndex(indice);
  if (!FMultiCel) ExecutaPesquisa(FSQL, ColunaChave(), EdtBusca->text());
}

// The clicked field is passed as the order alone; CbChave is left as it was.
void TfrmCpoBusca::DBGrid1TitleClick(const QString& sCampo) {
  if (!FMultiCel) ExecutaPesquisa(FSQL, sCampo, EdtBusca->text());
}

// Also reached by Enter. In multi-selection mode the current row is ticked and posted before
// confirming, so it already counts when the EOnFecha handler runs.
void TfrmCpoBusca::DBGrid1DblClick() {
  if (FMultiCel && TbBusca.Active() && !TbBusca.IsEmpty()) {
    TbBusca.Edit();
    TbBusca.FieldByName(QStringLiteral("Sel")).SetAsBoolean(true);
    TbBusca.Post();
  }
  BitBtn2Click();
}

void TfrmCpoBusca::EdtBuscaExit(QWidget* novoFoco) {
  // Focus going to another window, to CbCaption or to the grid is respected; anywhere else, such
  // as Tab to CbTipo, it is sent on to the grid.
  if (!novoFoco || novoFoco->window() != this || novoFoco == CbCaption || novoFoco == DBGrid1) return;
  DBGrid1->setFocus();
}

void TfrmCpoBusca::BitBtn2Click() {
  if (FConfirmado) return;  // a second Enter or click while closing
  // The cast gives both branches the same base type, so the reference binds to the real record set
  // and not to a copy.
  TNelRecordSet& mostrado = FMultiCel ? static_cast<TNelRecordSet&>(TbBusca) : QryBusca;
  if (FTable && mostrado.Active() && !mostrado.IsEmpty()) {
    // Hands the choice to the caller by moving FTable to the row with the same key text. An empty
    // result leaves FTable where it was, and the form still confirms.
    if (TNelField* campo = mostrado.FindField(vChave)) LocalizaTexto(*FTable, vChave, campo->AsString());
  }
  // Set before the handler, which may let another Enter in. EOnFecha runs before accept so it can
  // still read the form's selection.
  FConfirmado = true;
  if (EOnFecha) EOnFecha(fPesquisa);
  accept();
}

// Cancelling neither moves FTable nor calls EOnFecha.
void TfrmCpoBusca::BitBtn3Click() { reject(); }

// Accept and reject both end here. The timer stops first so no search starts during closing, and
// the registration forms are detached before QDialog::done can lead to deletion.
void TfrmCpoBusca::done(int resultado) {
  Timer1->stop();
  LiberaCadastros();
  QDialog::done(resultado);
}

// Registration forms opened from the search outlive it: they become windows
// of their own when the search closes.
void TfrmCpoBusca::LiberaCadastros() {
  for (const QPointer<QWidget>& tela : std::as_const(FCadastros)) {
    // Skips forms already closed, whose pointer is null, and those that have another parent.
    if (!tela || tela->parentWidget() != this) continue;
    // Position and visibility are read first because setParent hides the widget. The window flags
    // are passed on since setParent alone would reset them.
    const QRect area = tela->geometry();
    const bool bVisivel = tela->isVisible();
    tela->setParent(nullptr, tela->windowFlags());
    // With no parent left to delete it, the form must free itself on closing.
    tela->setAttribute(Qt::WA_DeleteOnClose);
    tela->setGeometry(area);
    if (bVisivel) tela->show();
  }
  // Makes a second call harmless: done runs this first and the destructor again.
  FCadastros.clear();
}

bool TfrmCpoBusca::eventFilter(QObject* alvo, QEvent* evento) {
  if (alvo == DBGrid1 && evento->type() == QEvent::KeyPress) {
    auto* tecla = static_cast<QKeyEvent*>(evento);
    // Ctrl+Delete is swallowed here and does not reach the grid.
    if (tecla->key() == Qt::Key_Delete && (tecla->modifiers() & Qt::ControlModifier)) return true;
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
      DBGrid1DblClick();
      return true;
    }
  }
  if (alvo == DBGrid1->viewport() && evento->type() == QEvent::MouseButtonDblClick) {
    auto* clique = static_cast<QMouseEvent*>(evento);
    // A double click below the last row has no valid index and confirms nothing. The clicked cell
    // is made current first, because DBGrid1DblClick acts on the current row.
    if (clique->button() == Qt::LeftButton && DBGrid1->indexAt(clique->position().toPoint()).isValid()) {
      DBGrid1->setCurrentIndex(DBGrid1->indexAt(clique->position().toPoint()));
      DBGrid1DblClick();
      return true;
    }
  }
  return QDialog::eventFilter(alvo, evento);
}
