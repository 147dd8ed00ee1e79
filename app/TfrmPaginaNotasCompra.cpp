/*
 * Builds the purchase-invoice page: a maintenance tab with filters, progress display and two
 * grids, and beside it a sending tab. The constructor creates the widgets and connects the
 * buttons; Liga must follow before Consultar or Gravar is used, because it sets FPaginas and ties
 * the grids to their data sets. Consultar copies the filters into a plain structure, lets a job
 * gather the invoices into a local result and then hands that result to FPaginas, whose data sets
 * the grids show. Gravar delegates to the same object.
 */
#include "TfrmPaginaNotasCompra.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "NelDBGrid.h"
#include "NelDateEdit.h"
#include "NelDialogos.h"
#include "NelExcecao.h"
#include "NelJanelaOcupada.h"
#include "NelLarguraTexto.h"
#include "TPaginaEnvio.h"
#include "TRodaNaTela.h"
#include "TTamanhoCodigos.h"
#include "untAplicacao.h"

// The order matters: CriaManutencao runs as an argument of CriaAbasManutencaoEnvio and gives the
// buttons, label and bar their values. FProgresso and the connections use those pointers, so they
// must come after it, and tabSNFCEnvio must exist before it is passed on.
TfrmPaginaNotasCompra::TfrmPaginaNotasCompra(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("tabSNotaFCompra"));
  auto* layout = new QVBoxLayout(this);
  // A single file type is sent from this tab, so its entry carries no label and the second control
  // name is null.
  tabSNFCEnvio = new TPaginaEnvio({"tabSNFCEnvio", nullptr, "btnNFCEnvioCons", "btnNFCEnvioEnv",
                                   "NelDBGridNotaCompEnvio", "lbNFCEnvioProgresso", "pBarNFCEnvio"},
                                  {{QString(), tpANotaFiscalCompra}});
  pgNFC = CriaAbasManutencaoEnvio(this, "pgNFC", CriaManutencao(), tabSNFCEnvio);
  layout->addWidget(pgNFC);
  FProgresso = std::make_unique<TProgressoTela>(lbStatusNotaProgresso, pBarStatusNota);
  connect(btnConsNFCConsultar, &QPushButton::clicked, this, [this] { btnConsNFCConsultarClick(); });
  connect(btnConsNFCGravar, &QPushButton::clicked, this, [this] { btnConsNFCGravarClick(); });
  // window() is the top-level window that holds this page, so Fechar closes all of it and not just
  // the tab.
  connect(btnNFCFechar, &QPushButton::clicked, this, [this] { window()->close(); });
}

TfrmPaginaNotasCompra::~TfrmPaginaNotasCompra() {
  // The grids are child widgets, deleted by the QWidget destructor after this body, while the data
  // sets belong to the TArmazemPaginas given to Liga. Detaching here keeps the grids from holding
  // on to data they do not own during their own destruction.
  NelDBGridNotaCompra->SetDataSet(nullptr);
  NelDBGridItensCompra->SetDataSet(nullptr);
}

// Makes the page without a parent, so the caller has to place it in one. Several members are
// passed to the helper functions as output arguments and get their first value there; none of them
// may be used before this method has run.
QWidget* TfrmPaginaNotasCompra::CriaManutencao() {
  auto* pagina = new QWidget;
  pagina->setObjectName(QStringLiteral("tabSNFCManun"));
  auto* layout = new QVBoxLayout(pagina);
  auto* topo = new QHBoxLayout;
  // The invoice and the purchase order under the dates: beside the other filters they would
  // push the buttons past a 1024-pixel screen.
  auto* esquerda = new QVBoxLayout;
  esquerda->addWidget(CaixaPeriodo(pagina, QStringLiteral("Emissão"), dtConsNFCEmiDe, dtConsNFCEmiAte, "dtConsNFCEmiDe",
                                   "dtConsNFCEmiAte"));
  auto* numeros = new QGridLayout;
  esquerda->addLayout(numeros);
  esquerda->addStretch(1);
  topo->addLayout(esquerda);

  auto* filtros = new QGridLayout;
  Fornecedor = CriaCampoCodigo(pagina, filtros, 0, QStringLiteral("Fornecedor"), "edtConsNFCFornec", "pqConsNFCFornec",
                               "edtConsNFCDescFornec");
  Deposito = CriaCampoCodigo(pagina, filtros, 1, QStringLiteral("Depósito Entrada"), "edtConsNFCDeposito",
                             "pqConsNFCDeposito", "edtConsNFCDescDeposito");
  edtConsNFCNotaFiscal = new QLineEdit(pagina);
  edtConsNFCNotaFiscal->setObjectName(QStringLiteral("edtConsNFCNotaFiscal"));
  edtConsNFCOrdCompra = new QLineEdit(pagina);
  edtConsNFCOrdCompra->setObjectName(QStringLiteral("edtConsNFCOrdCompra"));
  LarguraParaDigitos(edtConsNFCNotaFiscal, TamanhoCodigo::NotaEntrada);
  LarguraParaDigitos(edtConsNFCOrdCompra, TamanhoCodigo::OrdemCompra);
  numeros->addWidget(new QLabel(QStringLiteral("Nota Fiscal"), pagina), 0, 0);
  numeros->addWidget(edtConsNFCNotaFiscal, 0, 1);
  numeros->addWidget(new QLabel(QStringLiteral("Ordem Compra"), pagina), 1, 0);
  numeros->addWidget(edtConsNFCOrdCompra, 1, 1);
  // The empty third column takes the spare width, which keeps the two edits next to their labels.
  numeros->setColumnStretch(2, 1);
  cbSincEstoque = new QCheckBox(QStringLiteral("Sincronizar Estoque"), pagina);
  cbSincEstoque->setObjectName(QStringLiteral("cbSincEstoque"));
  // Rows 0 and 1 hold the supplier and deposit fields; the check box goes to row 2, in column 1.
  filtros->addWidget(cbSincEstoque, 2, 1);
  topo->addLayout(filtros);

  topo->addWidget(CaixaProgresso(pagina, "gbNFCProgresso", lbStatusNotaProgresso, "lbStatusNotaProgresso",
                                 pBarStatusNota, "pBarStatusNota"));

  auto* botoes = new QVBoxLayout;
  btnConsNFCConsultar = Botao(pagina, QStringLiteral("Consultar"), "btnConsNFCConsultar");
  btnConsNFCGravar = Botao(pagina, QStringLiteral("Gravar"), "btnConsNFCGravar");
  btnNFCFechar = Botao(pagina, QStringLiteral("Fechar"), "btnNFCFechar");
  for (QPushButton* b : {btnConsNFCConsultar, btnConsNFCGravar, btnNFCFechar}) botoes->addWidget(b);
  topo->addLayout(botoes);
  topo->addStretch(1);
  layout->addLayout(topo);

  // Both grids have stretch 1 and the top row has none, so the grids share the remaining height
  // equally.
  layout->addWidget(CaixaGrade(pagina, QStringLiteral("Notas Fiscais"), NelDBGridNotaCompra, "NelDBGridNotaCompra"), 1);
  layout->addWidget(CaixaGrade(pagina, QStringLiteral("Itens da Nota"), NelDBGridItensCompra, "NelDBGridItensCompra"),
                    1);
  return pagina;
}

// Keeps a pointer to paginas and hands its data sets to the grids, so that object must stay alive
// as long as the page uses it. The columns and colours are set before the data sets are attached.
void TfrmPaginaNotasCompra::Liga(TArmazemPaginas& paginas, TNelDatabase* base) {
  FPaginas = &paginas;
  LigaEntidade(Fornecedor, paginas.Motor(), base);
  LigaDeposito(Deposito, paginas.Motor(), base);
  ConfiguraGradeArmazem(NelDBGridNotaCompra,
                        {{"ORDEM_COMPRA", "Ordem Compra"},
                         {"NOTAFISCAL", "Nota Fiscal"},
                         {"SERIE", "Série"},
                         {"CREDOR", "Fornecedor"},
                         {"NOME_CREDOR", "Nome Fornecedor"},
                         {"EMISSAO", "Emissão"},
                         {"SINC_ESTOQUE", "Sinc. Estoque"}},
                        true);
  ConfiguraGradeArmazem(NelDBGridItensCompra,
                        {{"CODIGO", "Código"},
                         {"DESCRICAO", "Descrição"},
                         {"COR", "Cor"},
                         {"DESC_COR", "Desc. Cor"},
                         {"QTDE", "Quantidade"},
                         {"VALOR_UNIT", "Valor Unit."}},
                        true, false);
  // Capturing the reference parameter binds to the TArmazemPaginas object itself, so the function
  // stays usable after Liga returns, for as long as that object lives.
  ColoreLinhas(NelDBGridNotaCompra,
               [&paginas](int linha) { return TArmazemPaginas::CorNotaCompra(paginas.CDSNotaFiscais, linha); });
  NelDBGridNotaCompra->SetDataSet(&paginas.CDSNotaFiscais);
  NelDBGridItensCompra->SetDataSet(&paginas.CDSNotaItens);
  tabSNFCEnvio->Liga(paginas);
}

void TfrmPaginaNotasCompra::btnConsNFCConsultarClick() {
  // While a job is in progress the click does nothing, so a second search cannot start over the
  // first.
  if (TJanelaOcupada::EmAndamento()) return;
  // The widgets are read here, before the job starts; the worker then sees just this copy and
  // never touches a control.
  TFiltroNotasCompra filtro;
  filtro.EmissaoDe = dtConsNFCEmiDe->Date().date();
  filtro.EmissaoAte = dtConsNFCEmiAte->Date().date();
  filtro.NotaFiscal = edtConsNFCNotaFiscal->text();
  filtro.Fornecedor = Fornecedor.Codigo->text();
  filtro.OrdemCompra = edtConsNFCOrdCompra->text();
  filtro.Deposito = Deposito.Codigo->text();
  filtro.SincEstoque = cbSincEstoque->isChecked();
  // A filter that fails the deposit check ends the click before any job starts, and the rows
  // already listed stay. Focus moves to the deposit code if that field accepts input.
  if (!TArmazemPaginas::ConfereDepositoEntrada(filtro, TituloJanela)) {
    if (Deposito.Codigo->isEnabled()) Deposito.Codigo->setFocus();
    return;
  }
  // The gathering (with the storage booking read from the operator's server)
  // fills sets of its own on the job's worker; the page takes them after it.
  TNotasCompraConsultadas consulta;
  // Both functions capture consulta by reference: the first fills it on the worker, the second
  // passes it to the page's data sets. It is declared outside the try block so that it outlives
  // the two calls.
  try {
    RodaNaTela(
        this, {NelDBGridNotaCompra, NelDBGridItensCompra}, FProgresso.get(),
        [&](TNelControle& controle) { consulta = FPaginas->Motor().BuscaNotasFiscaisCompra(filtro, controle); },
        [&] { FPaginas->RecebeNotasCompra(consulta); });
  } catch (const ENelErro& e) {
    MessageDlg(e.Mensagem(), TituloJanela, TNelIcone::Erro);
  }
  // Reached after a good run and after a reported ENelErro alike, so the progress display is
  // closed in both cases.
  FProgresso->Termina();
}

// No filter goes along: edits changed since the last Consultar are not passed to the saving.
void TfrmPaginaNotasCompra::btnConsNFCGravarClick() { FPaginas->GravarNotasCompra(); }
