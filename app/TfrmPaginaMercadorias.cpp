/*
 * Builds the goods page and hands its buttons' work to a TArmazemPaginas. The product code can be
 * typed or come from the search by description, and the query reads just the texts of the two code
 * edits. Liga must run before "Consultar", "Gravar" or "Enviar" is clicked, because they use
 * FPaginas unchecked. The search edit's two callbacks work as a pair over FProcuraPendente: one
 * sets it after a search, the other uses it up when the drop-down closes.
 */
#include "TfrmPaginaMercadorias.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "NelDBGrid.h"
#include "NelDialogos.h"
#include "NelEditGridPesquisa.h"
#include "NelExcecao.h"
#include "TPaginaEnvio.h"
#include "untAplicacao.h"

TfrmPaginaMercadorias::TfrmPaginaMercadorias(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("tabSMercadoria"));
  auto* layout = new QVBoxLayout(this);
  auto* painel = new QWidget(this);
  painel->setObjectName(QStringLiteral("pnConsMercadoria"));
  auto* linha = new QHBoxLayout(painel);
  auto* filtros = new QGridLayout;
  Material = CriaCampoCodigo(painel, filtros, 0, QStringLiteral("Código"), "edtConsMercCodMat", "pqConsMercMaterial",
                             "edtConsMercDescMat");
  Deposito = CriaCampoCodigo(painel, filtros, 1, QStringLiteral("Depósito"), "edtCodDeposito", "pqConsMercDeposito",
                             "edtDescDeposito");
  edtProcuraMerc = new TNelEditGridPesquisa(painel);
  edtProcuraMerc->setObjectName(QStringLiteral("edtProcuraMerc"));
  edtProcuraMerc->EditLabel()->SetCaption(QStringLiteral("Procurar"));
  edtProcuraMerc->setPlaceholderText(QStringLiteral("palavras da descrição"));
  edtProcuraMerc->setFixedSize(312, 22);
  edtProcuraMerc->SetGridWidth(480);
  filtros->addWidget(edtProcuraMerc, 2, 1);
  linha->addLayout(filtros);
  btnConsMercConsultar = Botao(painel, QStringLiteral("Consultar"), "btnConsMercConsultar");
  btnConsMercGravar = Botao(painel, QStringLiteral("Gravar"), "btnConsMercGravar");
  btnConsMercEnviar = Botao(painel, QStringLiteral("Enviar"), "btnConsMercEnviar");
  btnMercFechar = Botao(painel, QStringLiteral("Fechar"), "btnMercFechar");
  for (QPushButton* b : {btnConsMercConsultar, btnConsMercGravar, btnConsMercEnviar, btnMercFechar})
    linha->addWidget(b);
  linha->addStretch(1);
  layout->addWidget(painel);
  NelDBGridMerc = new TNelDBGrid(this);
  NelDBGridMerc->setObjectName(QStringLiteral("NelDBGridMerc"));
  layout->addWidget(NelDBGridMerc, 1);
  connect(btnConsMercConsultar, &QPushButton::clicked, this, [this] { btnConsMercConsultarClick(); });
  connect(btnConsMercGravar, &QPushButton::clicked, this, [this] { btnConsMercGravarClick(); });
  // FPaginas is read at the click, not here, so the connection can be made before Liga. The null
  // progress reflects that this page has no progress label or bar. With tpAMercadoria, EnviaNaTela
  // passes no file names and loads no list again afterwards.
  connect(btnConsMercEnviar, &QPushButton::clicked, this,
          [this] { EnviaNaTela(this, *FPaginas, tpAMercadoria, nullptr); });
  // Closes the top-level window that holds the page, not just the page.
  connect(btnMercFechar, &QPushButton::clicked, this, [this] { window()->close(); });
}

TfrmPaginaMercadorias::~TfrmPaginaMercadorias() {
  // The record set belongs to the flow given to Liga, so the grid is detached from it before the
  // page's widgets are destroyed.
  NelDBGridMerc->SetDataSet(nullptr);
  // The drop-down, open when the window closes, closes as its children go: "Código" is gone by then.
  edtProcuraMerc->FechaPesquisa = nullptr;
  // This body runs before QWidget deletes the child widgets, so both callbacks are already empty
  // when the search edit itself goes.
  edtProcuraMerc->AfterPesquisa = nullptr;
}

void TfrmPaginaMercadorias::Liga(TArmazemPaginas& paginas, TNelDatabase* base) {
  // Only the address is kept, so the flow must outlive the page.
  FPaginas = &paginas;
  LigaProduto(Material, paginas.Motor(), base);
  LigaDeposito(Deposito, paginas.Motor(), base);
  edtProcuraMerc->SetDatabase(base);
  // These three columns are the ones the callback below looks up to set their titles; a column
  // added here keeps its own name as title unless it is added there too.
  edtProcuraMerc->SetSQLConsulta(
      SqlPesquisa(paginas.Motor(), QStringLiteral("CODIGO, DESCRICAO, UNIDADE"), QStringLiteral("PRODUTO")));
  edtProcuraMerc->SetSQLCampoRetorno(QStringLiteral("CODIGO"));
  edtProcuraMerc->SetSQLCampoPesquisa(QStringLiteral("DESCRICAO"));
  // The edit closes its drop-down again each time it is left, and would put its old choice
  // back over one made since with the search button: only a closing that follows a search of
  // its own is a choice.
  edtProcuraMerc->AfterPesquisa = [this](TNelCustomEditGridPesquisa* e) {
    // Set anew by each search, so the next closing counts as a choice even if an earlier one was
    // already used up. The titles are set here because the query's fields are looked up once the
    // search has run; a field that is not found is passed over.
    FProcuraPendente = true;
    // The drop-down's titles as the goods grid has them, not the columns' names.
    for (const auto& [campo, titulo] :
         {std::pair{"CODIGO", "Código"}, {"DESCRICAO", "Descrição"}, {"UNIDADE", "Unidade"}})
      if (TNelField* f = e->Query().FindField(QString::fromLatin1(campo)))
        f->SetDisplayLabel(QString::fromUtf8(titulo));
  };
  // After a search, the first closing on a row copies its CODIGO into the code edit. When the edit
  // is left later without a new search, the flag is already false and a code chosen since by other
  // means stays.
  edtProcuraMerc->FechaPesquisa = [this](TNelCustomEditGridPesquisa* e) {
    if (!FProcuraPendente) return;
    // Cleared before the test for rows, so a search that found nothing is used up as well and
    // leaves the code as it was.
    FProcuraPendente = false;
    if (!e->IsEmpty()) Material.Codigo->setText(e->FieldByName(QStringLiteral("CODIGO")).AsString());
  };
  ConfiguraGradeArmazem(NelDBGridMerc,
                        {{"CODIGO", "Código"},
                         {"DESCRICAO", "Descrição"},
                         {"UNIDADE", "Unidade"},
                         {"DIVISOR", "Fator Embalagem"},
                         {"BARRA", "Barra"},
                         {"COR", "Cor"},
                         {"DESC_COR", "Desc. Cor"}},
                        true);
  NelDBGridMerc->SetDataSet(&paginas.CDSMercadorias);
}

// Both filters are passed just as they stand in the edits, untrimmed and possibly empty. An
// ENelErro ends in a message box; other exceptions are not caught here.
void TfrmPaginaMercadorias::btnConsMercConsultarClick() {
  try {
    FPaginas->ConsultarMercadorias({Material.Codigo->text(), Deposito.Codigo->text()});
  } catch (const ENelErro& e) {
    MessageDlg(e.Mensagem(), TituloJanela, TNelIcone::Erro);
  }
}

// Passes no filters, so text typed in the edits since the last query is not handed over.
void TfrmPaginaMercadorias::btnConsMercGravarClick() { FPaginas->GravarMercadorias(); }
