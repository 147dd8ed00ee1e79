/*
 * Lets the operator fill in up to three filter conditions and applies them to the grid's record
 * set. TbColunas holds the rows and is the source of truth: an edit in a panel goes to it through
 * GravaLinha, and MostraLinhas rebuilds the panels from it. Prepara must run before the dialog is
 * shown, since it takes the copy in TbOri and reads the grid's columns. Confirma hands the rows to
 * AplicaFiltro and closes only on success, while any other way out puts the copy back.
 */
#include "NelFmDBFilterDialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "NelDBFilterDialog.h"
#include "NelDBGrid.h"
#include "NelDialogos.h"
#include "NelExcecao.h"

namespace {
constexpr int kMaxLinhas = 3;
// Three panels of 53 take 159 pixels; with the footer's 31 that is 190 of the form's initial
// height of 192.
constexpr int kAlturaPainel = 53;
constexpr int kLarguraPainel = 559;
}  // namespace

// One condition row on screen: connector, column, operator, value and the
// add-row and remove-row buttons.
class TNelPainelCondicao : public QFrame {
 public:
  // Fixed positions: each label stands above the control that shares its x. The order of the combo
  // items matters, as MostraLinhas selects "Ou" by index 1 and the operator's index is stored as
  // its code.
  explicit TNelPainelCondicao(QWidget* pai) : QFrame(pai) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    const auto rotulo = [this](const char* texto, int x) { (new QLabel(QString::fromUtf8(texto), this))->move(x, 4); };
    rotulo("Condição", 6);
    rotulo("Coluna", 63);
    rotulo("Operador", 222);
    rotulo("Valor", 346);
    cbCondicao = Combo(6, 51, "cbCondicao");
    cbCondicao->addItems({"E", "Ou"});
    cbColuna = Combo(63, 153, "cbColuna");
    cbOperador = Combo(222, 118, "cbOperador");
    cbOperador->addItems(CaptionsOperadores());
    edValor = new QLineEdit(this);
    edValor->setGeometry(346, 19, 150, 21);
    // Same length as the VALOR field that receives the text.
    edValor->setMaxLength(100);
    edValor->setObjectName(QStringLiteral("edValor"));
    btnAdiciona = Botao(501, "+", "btnAdiciona");
    btnRemove = Botao(529, "−", "btnRemove");
  }

  QComboBox* cbCondicao;
  QComboBox* cbColuna;
  QComboBox* cbOperador;
  QLineEdit* edValor;
  QToolButton* btnAdiciona;
  QToolButton* btnRemove;

 private:
  QComboBox* Combo(int x, int largura, const char* nome) {
    auto* combo = new QComboBox(this);
    combo->setObjectName(QLatin1String(nome));
    combo->setGeometry(x, 19, largura, 21);
    return combo;
  }
  QToolButton* Botao(int x, const QString& texto, const char* nome) {
    auto* botao = new QToolButton(this);
    botao->setObjectName(QLatin1String(nome));
    botao->setGeometry(x, 19, 25, 23);
    botao->setText(texto);
    botao->setAutoRaise(true);
    botao->setCursor(Qt::PointingHandCursor);
    return botao;
  }
};

TFmDBFilterDialog::TFmDBFilterDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint) {
  setWindowTitle(QStringLiteral("Filtrar dados"));
  setFont(QFont(QStringLiteral("Tahoma"), 8));
  resize(576, 192);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  FArea = new QWidget(this);
  // Without this the area would not paint the white set in its palette.
  FArea->setAutoFillBackground(true);
  QPalette branco = FArea->palette();
  branco.setColor(QPalette::Window, Qt::white);
  FArea->setPalette(branco);
  layout->addWidget(FArea, 1);

  auto* rodape = new QWidget(this);
  rodape->setFixedHeight(31);
  auto* botoes = new QHBoxLayout(rodape);
  botoes->setContentsMargins(0, 2, 2, 2);
  botoes->setSpacing(0);
  botoes->addStretch();
  const auto botao = [&](QStyle::StandardPixmap figura, const QString& dica) {
    auto* b = new QPushButton(style()->standardIcon(figura), QString(), rodape);
    b->setFixedSize(54, 27);
    b->setToolTip(dica);
    botoes->addWidget(b);
    return b;
  };
  btnConfirmar = botao(QStyle::SP_DialogApplyButton, QStringLiteral("Confirmar Consulta"));
  btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
  btnConfirmar->setDefault(true);
  btnCancelar = botao(QStyle::SP_DialogCancelButton, QStringLiteral("Cancelar Consulta"));
  btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
  layout->addWidget(rodape);
  connect(btnConfirmar, &QPushButton::clicked, this, &TFmDBFilterDialog::Confirma);
  // reject ends in done, where the rows are restored.
  connect(btnCancelar, &QPushButton::clicked, this, &TFmDBFilterDialog::reject);

  TbColunas.FieldDefs().Add("CONDICAO", ftString, 2);
  TbColunas.FieldDefs().Add("COLUNA", ftString, 30);
  TbColunas.FieldDefs().Add("OPERADOR", ftInteger);
  TbColunas.FieldDefs().Add("VALOR", ftString, 100);
  TbColunas.FieldDefs().Add("FIELDNAME", ftString, 30);
  // The fields must be defined before the data set is created from them.
  TbColunas.CreateDataSet();
  // Gives done a copy to restore even if Prepara has not run yet.
  TbOri.SetData(TbColunas.Data());
}

TFmDBFilterDialog::~TFmDBFilterDialog() = default;

void TFmDBFilterDialog::Prepara() {
  // Copied before the blank row is added below, so cancelling the first use returns to no rows at
  // all.
  TbOri.SetData(TbColunas.Data());
  TNelDBGrid* grid = oDBFilter ? oDBFilter->DBGrid() : nullptr;
  if (FCaptions.isEmpty() && grid) {
    // Every column, hidden ones too, in the order the operator sees them.
    oListColumns.clear();
    const QHeaderView* titulos = grid->horizontalHeader();
    for (int v = 0; v < grid->ColumnCount(); ++v) {
      // The header maps the position on screen to the column's own index, so columns the operator
      // has moved are listed where they appear.
      const TNelColumn* coluna = grid->Column(titulos->logicalIndex(v));
      if (!coluna) continue;
      // Both lists grow together: the same index gives a column's field name here and its caption
      // in FCaptions, and the combos rely on that.
      oListColumns << coluna->FieldName();
      FCaptions << coluna->TitleCaption();
    }
  }
  if (TbColunas.IsEmpty()) AdicionaLinha();
  MostraLinhas();
  TbColunas.First();
  // There is at least one panel by now, because an empty table has just received a row.
  FPaineis.first()->cbColuna->setFocus();
}

// Emptying the captions makes the next Prepara read the grid's columns again; until then it keeps
// the list it has. With no records left, MostraLinhas removes every panel.
void TFmDBFilterDialog::LimpaLinhas() {
  TbColunas.EmptyDataSet();
  oListColumns.clear();
  FCaptions.clear();
  MostraLinhas();
}

// Reads the rows in table order, which decides how the conditions are joined, and leaves the
// table's cursor at the end.
QList<TNelCondicaoFiltro> TFmDBFilterDialog::Linhas() {
  QList<TNelCondicaoFiltro> linhas;
  for (TbColunas.First(); !TbColunas.Eof(); TbColunas.Next()) {
    TNelCondicaoFiltro linha;
    linha.Condicao = TbColunas.FieldByName("CONDICAO").AsString();
    linha.Coluna = TbColunas.FieldByName("COLUNA").AsString();
    const TNelField& operador = TbColunas.FieldByName("OPERADOR");
    linha.Operador = operador.IsNull() ? -1 : operador.AsInteger();
    linha.Valor = TbColunas.FieldByName("VALOR").AsString();
    linha.FieldName = TbColunas.FieldByName("FIELDNAME").AsString();
    linhas << linha;
  }
  return linhas;
}

void TFmDBFilterDialog::Confirma() {
  TNelDBGrid* grid = oDBFilter ? oDBFilter->DBGrid() : nullptr;
  TNelRecordSet* R = grid ? grid->DataSet() : nullptr;
  // Without a grid or record set nothing happens and the dialog stays open.
  if (!R) return;
  try {
    const TNelFiltroAplicado aplicado = AplicaFiltro(*R, Linhas());
    // Stored before the error check, so after a failed row it holds the fields of the rows that
    // passed before it.
    oDBFilter->FCampos = aplicado.Campos;
    if (!aplicado.Erro.isEmpty()) {
      MessageDlg(aplicado.Erro, windowTitle(), TNelIcone::Informacao);
      // The dialog stays open with its rows, so the operator can correct the value.
      return;
    }
    // Confirming only blank rows leaves the former FColunas in place.
    if (aplicado.bCondicoes) oDBFilter->FColunas = aplicado.Colunas;
    // Controls bound to the record set follow its new first row.
    R->Next();
    R->First();
  } catch (const ENelErro& e) {
    MessageDlg(e.Mensagem(), windowTitle(), TNelIcone::Erro);
    return;
  }
  accept();
}

// Confirming, cancelling and closing the window all end here. An accepted result keeps the edited
// rows for the next opening; otherwise the table returns to the copy and the panels are redrawn to
// match it.
void TFmDBFilterDialog::done(int resultado) {
  if (resultado != QDialog::Accepted) {
    TbColunas.SetData(TbOri.Data());
    MostraLinhas();
  }
  QDialog::done(resultado);
}

void TFmDBFilterDialog::AdicionaLinha() {
  if (TbColunas.RecordCount() >= kMaxLinhas) return;
  TbColunas.Append();
  TbColunas.FieldByName("CONDICAO").SetAsString("E");
  // The row starts as "Igual" with no column, and AplicaFiltro skips it until one is chosen.
  TbColunas.FieldByName("OPERADOR").SetAsInteger(opIgual);
  TbColunas.Post();
  MostraLinhas();
}

// linha counts from 0 and record numbers from 1, hence the + 1 here and in the other methods.
void TFmDBFilterDialog::RemoveLinha(int linha) {
  TbColunas.SetRecNo(linha + 1);
  TbColunas.Delete();
  if (!TbColunas.IsEmpty() && TbColunas.RecNo() == 1) {
    // The row that became the first has nothing before it to join.
    TbColunas.Edit();
    TbColunas.FieldByName("CONDICAO").SetAsString("E");
    TbColunas.Post();
  }
  // The form always offers one row to fill in.
  if (TbColunas.IsEmpty()) AdicionaLinha();
  // Panels keep their positions and the records move up. Removing row 0 of three refills panels 0
  // and 1 and drops panel 2.
  MostraLinhas();
}

// Any change in a panel rewrites its whole record, so the panel must already show the record's
// values, which MostraLinhas sees to.
void TFmDBFilterDialog::GravaLinha(int linha) {
  const TNelPainelCondicao* painel = FPaineis[linha];
  TbColunas.SetRecNo(linha + 1);
  TbColunas.Edit();
  TbColunas.FieldByName("CONDICAO").SetAsString(painel->cbCondicao->currentText());
  TbColunas.FieldByName("COLUNA").SetAsString(painel->cbColuna->currentText());
  TbColunas.FieldByName("OPERADOR").SetAsInteger(painel->cbOperador->currentIndex());
  TbColunas.FieldByName("VALOR").SetAsString(painel->edValor->text());
  const int coluna = painel->cbColuna->currentIndex();
  // The field name is taken by index and not by caption, so two columns with the same title are
  // told apart.
  if (!painel->cbColuna->currentText().isEmpty() && coluna >= 0 && coluna < oListColumns.size())
    TbColunas.FieldByName("FIELDNAME").SetAsString(oListColumns[coluna]);
  TbColunas.Post();
}

// First matches the number of panels to the number of records, then fills each panel from its
// record. It moves the table's cursor, so callers that need a certain record must position on it
// afterwards.
void TFmDBFilterDialog::MostraLinhas() {
  const int total = TbColunas.RecordCount();
  while (FPaineis.size() < total) {
    const int linha = FPaineis.size();
    auto* painel = new TNelPainelCondicao(FArea);
    painel->setObjectName(QStringLiteral("painel%1").arg(linha));
    painel->setGeometry(0, linha * kAlturaPainel, kLarguraPainel, kAlturaPainel);
    // Capturing the row number by value holds good because panels are added and removed only at
    // the end of the list.
    const auto grava = [this, linha] { GravaLinha(linha); };
    connect(painel->cbCondicao, &QComboBox::currentIndexChanged, this, grava);
    connect(painel->cbColuna, &QComboBox::currentIndexChanged, this, grava);
    connect(painel->cbOperador, &QComboBox::currentIndexChanged, this, grava);
    // textEdited reports typing only, so the setText below does not write back to the table and
    // edValor needs no signal blocker.
    connect(painel->edValor, &QLineEdit::textEdited, this, grava);
    connect(painel->btnAdiciona, &QToolButton::clicked, this, [this] { AdicionaLinha(); });
    connect(painel->btnRemove, &QToolButton::clicked, this, [this, linha] { RemoveLinha(linha); });
    FPaineis << painel;
  }
  while (FPaineis.size() > total) {
    // The panel may be the one whose remove button is being handled.
    TNelPainelCondicao* sobra = FPaineis.takeLast();
    sobra->hide();
    sobra->deleteLater();
  }
  for (int linha = 0; linha < total; ++linha) {
    TNelPainelCondicao* painel = FPaineis[linha];
    TbColunas.SetRecNo(linha + 1);
    const QString fieldName = TbColunas.FieldByName("FIELDNAME").AsString();
    const QString caption = TbColunas.FieldByName("COLUNA").AsString();
    int coluna = -1;
    // Looks for caption and field name together, so a repeated title finds its own column; if no
    // pair matches, the first column with that caption is taken.
    for (int i = 0; i < FCaptions.size() && coluna < 0; ++i)
      if (FCaptions[i] == caption && oListColumns[i] == fieldName) coluna = i;
    if (coluna < 0) coluna = FCaptions.indexOf(caption);
    // Setting the combos would otherwise call GravaLinha halfway and store the old contents of the
    // controls not filled yet.
    const QSignalBlocker b1(painel->cbCondicao), b2(painel->cbColuna), b3(painel->cbOperador);
    // The items are reloaded only when their number differs from the captions, as in a new panel.
    if (painel->cbColuna->count() != FCaptions.size()) {
      painel->cbColuna->clear();
      painel->cbColuna->addItems(FCaptions);
    }
    painel->cbCondicao->setCurrentIndex(TbColunas.FieldByName("CONDICAO").AsString() == "Ou" ? 1 : 0);
    // The first row has no previous one to join, so its connector cannot be changed.
    painel->cbCondicao->setEnabled(linha > 0);
    // A row without a column shows an empty combo, not the first caption.
    painel->cbColuna->setCurrentIndex(caption.isEmpty() ? -1 : coluna);
    const TNelField& operador = TbColunas.FieldByName("OPERADOR");
    painel->cbOperador->setCurrentIndex(operador.IsNull() ? -1 : operador.AsInteger());
    painel->edValor->setText(TbColunas.FieldByName("VALOR").AsString());
    painel->show();
  }
}
