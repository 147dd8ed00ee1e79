// The grid's filter dialog: the filter text a confirmation builds, its checks,
// and the form driven offscreen with real clicks and keys.
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "FixtureGrade.h"
#include "NelDBFilterDialog.h"
#include "NelFiltroCondicoes.h"
#include "NelFmDBFilterDialog.h"

namespace {
const QString kNumericos = QStringLiteral(
    "Operador inválido.\rOperadores \"Contém\", \"Não contém\", \"Começa com\" e \"Termina com\" inválidos para "
    "campos Numéricos.");

// One confirmation of the dialog and its outcome. A refused one expects an empty filter, the error
// text and all three rows still visible.
struct TCasoFiltro {
  const char* nome;
  QList<TNelCondicaoFiltro> linhas;
  QString filtro;  // expected filter text ("" when refused)
  QString erro;
  int registros;  // rows left visible (of kTresLinhas)
};

// The field name fills two members of the condition, the second and the last.
TNelCondicaoFiltro Linha(const char* condicao, const char* campo, int operador, const QString& valor) {
  return {condicao, campo, operador, valor, campo};
}

// With no filter on the screen, (1=1) takes its place, and (3=3) separates that part from the
// dialog's conditions. "Ou" joins a condition to the group before it, while "E" closes the group
// and opens another: VALOR, E NOME, Ou CODIGO gives (VALOR) AND (NOME OR CODIGO). The connector of
// the first condition used is dropped, even when a blank row precedes it. Text fields are compared
// through UPPER, and a quote in a value is doubled. A value such as "a) OR (b" looks like a join
// between groups and must come through unchanged.
const TCasoFiltro kCasos[] = {
    {"ContemSemFiltroDaTela",
     {Linha("E", "NOME", opContem, "an")},
     "(1=1) AND (3=3) AND   (UPPER(NOME) LIKE UPPER('%an%'))",
     "",
     1},
    {"OuUneNumGrupo",
     {Linha("E", "NOME", opContem, "an"), Linha("Ou", "CODIGO", opIgual, "3")},
     "(1=1) AND (3=3) AND   (UPPER(NOME) LIKE UPPER('%an%') OR CODIGO = '3')",
     "",
     2},
    {"EDepoisOu",
     {Linha("E", "VALOR", opMaior, "10"), Linha("E", "NOME", opComecaCom, "b"), Linha("Ou", "CODIGO", opIgual, "3")},
     "(1=1) AND (3=3) AND   (VALOR > '10') AND (UPPER(NOME) LIKE UPPER('b%') OR CODIGO = '3')",
     "",
     2},
    {"NaoContem",
     {Linha("E", "NOME", opNaoContem, "r")},
     "(1=1) AND (3=3) AND   (NOT UPPER(NOME) LIKE UPPER('%r%'))",
     "",
     1},
    {"AspaDobrada",
     {Linha("E", "NOME", opIgual, "O'NEIL")},
     "(1=1) AND (3=3) AND   (UPPER(NOME) = UPPER('O''NEIL'))",
     "",
     0},
    {"JuncaoDentroDoValorIntacta",
     {Linha("E", "NOME", opIgual, "a) OR (b")},
     "(1=1) AND (3=3) AND   (UPPER(NOME) = UPPER('a) OR (b'))",
     "",
     0},
    {"PrimeiraLinhaEmBrancoSemConector",
     {Linha("E", "", opIgual, ""), Linha("E", "CODIGO", opMenorIgual, "2")},
     "(1=1) AND (3=3) AND   (CODIGO <= '2')",
     "",
     2},
    {"DataInvalida", {Linha("E", "DATA", opIgual, "31/02/2021")}, "", "Data inválida.", 3},
    {"DataComContem",
     {Linha("E", "DATA", opContem, "05/01/2020")},
     "",
     "Operador inválido.\rOperadores \"Contém\", \"Não contém\", \"Começa com\" e \"Termina com\" inválidos para "
     "campos do tipo Data.",
     3},
    {"ContemEmNumero", {Linha("E", "CODIGO", opContem, "5")}, "", kNumericos, 3},
    {"NumeroInvalido", {Linha("E", "VALOR", opIgual, "dez")}, "", "Valor inválido.", 3},
};

// AplicaFiltro needs only a record set, so these cases run without the grid fixture.
class CasosFiltro : public ::testing::TestWithParam<TCasoFiltro> {};

TEST_P(CasosFiltro, TextoDoFiltro) {
  const TCasoFiltro& caso = GetParam();
  TNelClientDataSet rs;
  PreencheRecordSet(rs, kTresLinhas);
  const TNelFiltroAplicado aplicado = AplicaFiltro(rs, caso.linhas);
  EXPECT_EQ(aplicado.Erro, caso.erro);
  EXPECT_EQ(rs.Filter(), caso.filtro);
  // A refusal leaves the record set unfiltered; an accepted filter is switched on at once.
  EXPECT_EQ(rs.Filtered(), caso.erro.isEmpty());
  EXPECT_EQ(rs.RecordCount(), caso.registros);
  if (caso.erro.isEmpty()) EXPECT_EQ(aplicado.Colunas, caso.filtro);
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique,
// which binds the nome of each case.
INSTANTIATE_TEST_SUITE_P(Filtro, CasosFiltro, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nome); });

// A new confirmation cuts the old filter at "AND (3=3)" and keeps what stands before it, so the
// screen's condition survives and the dialog's is replaced. The space before the cut stays too,
// hence two spaces after 'X' the second time. Of codes 2 and 3, only 3 passes, because the row
// with code 2 has SEL = 'X'.
TEST(Filtro, FiltroDaTelaMantidoECortadoNaSegundaConfirmacao) {
  TNelClientDataSet rs;
  PreencheRecordSet(rs, kTresLinhas);
  rs.SetFilter("SEL <> 'X'");
  rs.SetFiltered(true);
  AplicaFiltro(rs, {Linha("E", "CODIGO", opIgual, "1")});
  EXPECT_EQ(rs.Filter(), "SEL <> 'X' AND (3=3) AND   (CODIGO = '1')");
  EXPECT_EQ(rs.RecordCount(), 1);
  const TNelFiltroAplicado segunda = AplicaFiltro(rs, {Linha("E", "CODIGO", opMaiorIgual, "2")});
  EXPECT_EQ(rs.Filter(), "SEL <> 'X'  AND (3=3) AND   (CODIGO >= '2')");
  EXPECT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(segunda.Campos, QStringList{"*CODIGO*"});
  // No row with a column: the screen's filter alone.
  const TNelFiltroAplicado vazia = AplicaFiltro(rs, {Linha("E", "", opIgual, "")});
  EXPECT_FALSE(vazia.bCondicoes);
  EXPECT_EQ(rs.Filter(), "SEL <> 'X'  ");
  // Filtering stays on because the screen's own condition still applies.
  EXPECT_TRUE(rs.Filtered());
}

// The form driven offscreen.
class DialogoFiltro : public TFixtureGrade {
 protected:
  // The grid pointer is null until Monta has run, so SetFiltrar has to come last.
  void SetUp() override {
    TFixtureGrade::SetUp();
    Monta();
    grid->SetFiltrar(true);
  }
  TNelDBFilterDialog& Dialogo() { return *grid->NelFilterDialog; }
  // The form outlives Execute: tests read its rows and boxes after it has closed.
  TFmDBFilterDialog& Form() { return *Dialogo().Formulario(); }
  template <class T>
  T* No(int painel, const char* nome) {
    // A widget removed with deleteLater can still be found as a child until its deferred delete is
    // delivered. Without this, a lookup by panel number could return the panel just removed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QWidget* p = Form().findChild<QWidget*>(QStringLiteral("painel%1").arg(painel));
    return p ? p->findChild<T*>(nome) : nullptr;
  }
  // Counts from painel0 up to the first missing number, so it relies on the panels being numbered
  // without gaps.
  int Paineis() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int n = 0;
    while (Form().findChild<QWidget*>(QStringLiteral("painel%1").arg(n))) ++n;
    return n;
  }
  // Keys typed on a combo box pick the item by its first letters, so "Cont" is enough for
  // "Contém". The value box is not cleared first: use this on a row whose value is empty.
  void Preenche(int painel, const char* coluna, const char* operador, const char* valor) {
    auto* cb = No<QComboBox>(painel, "cbColuna");
    cb->setFocus();
    QTest::keyClicks(cb, coluna);
    auto* op = No<QComboBox>(painel, "cbOperador");
    op->setFocus();
    QTest::keyClicks(op, operador);
    QTest::keyClicks(No<QLineEdit>(painel, "edValor"), valor);
  }
  void Clica(const char* botao) { QTest::mouseClick(Form().findChild<QPushButton*>(botao), Qt::LeftButton); }
  // Runs acao on the shown form; a form left open is cancelled. Returns Execute's result.
  bool ComFormulario(const std::function<void()>& acao) {
    bool rodou = false;
    // Execute blocks until the form closes, so the action is queued beforehand and runs inside the
    // dialog's event loop. Capturing by reference works because Execute returns before these
    // locals go.
    QTimer::singleShot(0, [&] {
      rodou = true;
      acao();
      // A form still open here would keep Execute from ever returning.
      if (Form().isVisible()) Form().reject();
    });
    const bool ok = Dialogo().Execute();
    // Guards against a form that never ran the action, where the checks inside it would be skipped
    // unnoticed.
    EXPECT_TRUE(rodou);
    return ok;
  }
  // Paints into a scratch image only to get the return value, which tells whether the column
  // carries the filter marker.
  bool Funil(const char* campo) {
    QImage img(200, 30, QImage::Format_ARGB32);
    QPainter p(&img);
    return grid->DesenhaMarcadorFiltro(p, grid->GetColumn(campo), QRect(0, 0, 200, 30), false);
  }
};

TEST_F(DialogoFiltro, ConfirmacaoFiltraEMarcaAColuna) {
  EXPECT_TRUE(ComFormulario([&] {
    EXPECT_EQ(Form().windowTitle(), "Filtrar dados");
    Preenche(0, "NOME", "Cont", "an");
    Clica("btnConfirmar");
  }));
  EXPECT_EQ(rs->Filter(), "(1=1) AND (3=3) AND   (UPPER(NOME) LIKE UPPER('%an%'))");
  EXPECT_EQ(Dialogo().Colunas(), rs->Filter());
  EXPECT_EQ(grid->Modelo()->rowCount(), 1);
  EXPECT_TRUE(Funil("NOME"));
  EXPECT_FALSE(Funil("CODIGO"));
  grid->SetFiltrar(false);
  EXPECT_FALSE(Funil("NOME"));
}

// The refused form stays open until ComFormulario cancels it, hence the false result. The refusal
// also switches off the filter the screen had set, so three rows show instead of one.
TEST_F(DialogoFiltro, DataInvalidaDeixaOFormularioAbertoEAGradeSemFiltro) {
  rs->SetFilter("SEL = 'S'");
  rs->SetFiltered(true);
  EXPECT_FALSE(ComFormulario([&] {
    Preenche(0, "DATA", "Igual", "31/02/2021");
    Clica("btnConfirmar");
    EXPECT_TRUE(Form().isVisible());
  }));
  ASSERT_EQ(home.Dialogos().Registro.size(), 1);
  EXPECT_EQ(home.Dialogos().Registro[0].Texto, "Data inválida.");
  EXPECT_EQ(home.Dialogos().Registro[0].Titulo, "Filtrar dados");
  EXPECT_FALSE(rs->Filtered());
  EXPECT_EQ(grid->Modelo()->rowCount(), 3);
}

TEST_F(DialogoFiltro, TresLinhasNoMaximoEAPrimeiraVoltaAE) {
  ComFormulario([&] {
    // The form opens with one row, so four clicks would make five; it stops at three.
    for (int i = 0; i < 4; ++i) QTest::mouseClick(No<QToolButton>(0, "btnAdiciona"), Qt::LeftButton);
    EXPECT_EQ(Paineis(), 3);
    EXPECT_EQ(Form().TbColunas.RecordCount(), 3);
    EXPECT_FALSE(No<QComboBox>(0, "cbCondicao")->isEnabled());
    auto* conector = No<QComboBox>(1, "cbCondicao");
    conector->setFocus();
    QTest::keyClick(conector, Qt::Key_Down);
    EXPECT_EQ(conector->currentText(), "Ou");
    // Removing the first row moves the "Ou" row to the top, where a connector has nothing to join.
    // It must go back to "E" both in the table and in the combo box.
    QTest::mouseClick(No<QToolButton>(0, "btnRemove"), Qt::LeftButton);
    EXPECT_EQ(Paineis(), 2);
    Form().TbColunas.First();
    EXPECT_EQ(Form().TbColunas.FieldByName("CONDICAO").AsString(), "E");
    EXPECT_EQ(No<QComboBox>(0, "cbCondicao")->currentText(), "E");
  });
}

TEST_F(DialogoFiltro, CancelarDevolveAsLinhasEDeixaOFiltro) {
  ASSERT_TRUE(ComFormulario([&] {
    Preenche(0, "NOME", "Cont", "an");
    Clica("btnConfirmar");
  }));
  const QString filtro = rs->Filter();
  // Cancelling must undo both changes made since the form opened: the text typed after "an" and
  // the added row.
  EXPECT_FALSE(ComFormulario([&] {
    QTest::keyClicks(No<QLineEdit>(0, "edValor"), "zzz");
    QTest::mouseClick(No<QToolButton>(0, "btnAdiciona"), Qt::LeftButton);
    Clica("btnCancelar");
  }));
  EXPECT_EQ(rs->Filter(), filtro);
  EXPECT_EQ(Form().TbColunas.RecordCount(), 1);
  Form().TbColunas.First();
  EXPECT_EQ(Form().TbColunas.FieldByName("VALOR").AsString(), "an");
  // Esc closes as Cancel does.
  EXPECT_FALSE(ComFormulario([&] {
    QTest::keyClicks(No<QLineEdit>(0, "edValor"), "x");
    QTest::keyClick(No<QLineEdit>(0, "edValor"), Qt::Key_Escape);
  }));
  EXPECT_EQ(No<QLineEdit>(0, "edValor")->text(), "an");
}

// Giving up the insert clears everything, the screen's SEL = 'S' included, not just the dialog's
// condition.
TEST_F(DialogoFiltro, GradeVaziaDepoisDeInclusaoLimpaOFiltro) {
  rs->SetFilter("SEL = 'S'");
  rs->SetFiltered(true);
  ASSERT_TRUE(ComFormulario([&] {
    Preenche(0, "NOME", "Igual", "ninguem");
    Clica("btnConfirmar");
  }));
  EXPECT_EQ(grid->Modelo()->rowCount(), 0);
  // An insert into the empty grid given up: the grid shows every row again, no funnel.
  rs->Append();
  // repaint() paints at once, so the grid is drawn while the insert is pending and again after it
  // is cancelled.
  grid->repaint();
  rs->Cancel();
  grid->repaint();
  EXPECT_FALSE(rs->Filtered());
  EXPECT_EQ(rs->Filter(), "");
  EXPECT_EQ(grid->Modelo()->rowCount(), 3);
  EXPECT_EQ(Dialogo().Colunas(), "");
  EXPECT_FALSE(Funil("NOME"));
  EXPECT_EQ(Form().TbColunas.RecordCount(), 0);
}
}  // namespace
