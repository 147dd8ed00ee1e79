/*
 * Builds the orders page: a maintenance tab with filters, a choice of output file and three grids
 * for orders, items and invoices, and beside it a sending tab. The constructor creates the
 * widgets; Liga must follow before Consultar or Gravar is used, since it stores FPaginas, sets up
 * the search buttons and attaches the grids. Consultar gathers orders in a job into a local
 * result, which FPaginas takes over afterwards into the data sets the grids show. Gravar passes
 * the chosen file option to the same FPaginas.
 */
#include "TfrmPaginaPedidos.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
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
#include "untCpoBusca.h"
#include "untCpoPesquisa.h"

// CriaManutencao is called while the tabs are being built and fills the button, label and bar
// members. The progress object and the connections therefore come after that line; earlier they
// would read pointers not yet set.
TfrmPaginaPedidos::TfrmPaginaPedidos(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("tabSNotaFPedidos"));
  auto* layout = new QVBoxLayout(this);
  // Each label is paired with the file type it stands for, so a new kind of file needs both in the
  // same entry.
  tabSPedEnvio = new TPaginaEnvio({"tabSPedEnvio", "rgPedEnvioArquivos", "btnPedEnvioCons", "btnPedEnvioEnv",
                                   "NelDBGridPedGerados", "lbPedEnvioProgresso", "pBarPedEnvio"},
                                  {{QStringLiteral("Pedidos"), tpAPedidos},
                                   {QStringLiteral("Pedidos Cancelados"), tpAPedidoCancelado},
                                   {QStringLiteral("Notas"), tpANotas}});
  pgPed = CriaAbasManutencaoEnvio(this, "pgPed", CriaManutencao(), tabSPedEnvio);
  layout->addWidget(pgPed);
  FProgresso = std::make_unique<TProgressoTela>(lbStatusProgresso, pBarStatus);
  connect(btnConsPedConsultar, &QPushButton::clicked, this, [this] { btnConsPedConsultarClick(); });
  connect(btnConsPedGravar, &QPushButton::clicked, this, [this] { btnConsPedGravarClick(); });
  // Closes the whole top-level window, not just this page.
  connect(btnPedFechar, &QPushButton::clicked, this, [this] { window()->close(); });
}

TfrmPaginaPedidos::~TfrmPaginaPedidos() {
  // The data sets belong to the TArmazemPaginas given to Liga, while the grids live on until the
  // QWidget destructor deletes the children. They let go of the data first, so nothing in their
  // destruction depends on it.
  for (TNelDBGrid* g : {NelDBGridPedidos, NelDBGridPedidosItens, NelDBGridNotas}) g->SetDataSet(nullptr);
}

// Creates the page without a parent; the caller must put it in one. The date edits, the progress
// controls and the grids are output arguments of the helper functions, so their members have no
// usable value before this method has run.
QWidget* TfrmPaginaPedidos::CriaManutencao() {
  auto* pagina = new QWidget;
  pagina->setObjectName(QStringLiteral("tabSPedManun"));
  auto* layout = new QVBoxLayout(pagina);
  auto* topo = new QHBoxLayout;
  auto* datas = new QVBoxLayout;
  datas->addWidget(CaixaPeriodo(pagina, QStringLiteral("Emissão"), dtConsPedEmiDe, dtConsPedEmiAte, "dtConsPedEmiDe",
                                "dtConsPedEmiAte"));
  datas->addWidget(CaixaPeriodo(pagina, QStringLiteral("Entrega"), dtConsPedEntDe, dtConsPedEntAte, "dtConsPedEntDe",
                                "dtConsPedEntAte"));
  topo->addLayout(datas);

  auto* filtros = new QGridLayout;
  Cliente =
      CriaCampoCodigo(pagina, filtros, 0, QStringLiteral("Cliente"), "edtPedCodCli", "pqPedCliente", "edtPedDescCli");
  edtPedNrPed = new QLineEdit(pagina);
  pqPedNrPed = new TPesquisa(pagina);
  edtPedNota = new QLineEdit(pagina);
  pqPedNota = new TPesquisa(pagina);
  // Row 0 already holds the customer field. Pedido therefore goes to row 1 and Nota to row 2.
  int linha = 1;
  // The tuples hold copies of the pointers, which is enough: the loop changes the widgets they
  // point to. The edits and search buttons must be created above, before their pointers are copied
  // here.
  for (auto [edit, pesquisa, rotulo, nomeEdit, nomePesquisa, digitos] :
       {std::tuple{edtPedNrPed, pqPedNrPed, "Pedido", "edtPedNrPed", "pqPedNrPed", TamanhoCodigo::Pedido},
        std::tuple{edtPedNota, pqPedNota, "Nota", "edtPedNota", "pqPedNota", TamanhoCodigo::Nota}}) {
    edit->setObjectName(QString::fromLatin1(nomeEdit));
    pesquisa->setObjectName(QString::fromLatin1(nomePesquisa));
    // The same height of 22 pixels as the search button, so that the pair lines up.
    edit->setFixedHeight(22);
    LarguraParaDigitos(edit, digitos);
    pesquisa->setFixedSize(22, 22);
    auto* campo = new QHBoxLayout;
    campo->setSpacing(1);
    campo->addWidget(edit);
    campo->addWidget(pesquisa);
    // The stretch takes the spare width, so the search button stays beside its edit.
    campo->addStretch(1);
    filtros->addWidget(new QLabel(QString::fromLatin1(rotulo), pagina), linha, 0);
    // linha goes up once the label and the field of the row are both placed: for Pedido the label
    // is at (1, 0), the field at (1, 1), and linha becomes 2.
    filtros->addLayout(campo, linha++, 1);
  }
  topo->addLayout(filtros);

  auto* opcoes = new QGroupBox(QStringLiteral("Opções Arquivos"), pagina);
  opcoes->setObjectName(QStringLiteral("rgPedManunOpcoes"));
  auto* layoutOpcoes = new QVBoxLayout(opcoes);
  // The group is not a widget and draws nothing; it makes the buttons exclusive and gives them the
  // ids that btnConsPedGravarClick reads.
  rgPedManunOpcoes = new QButtonGroup(opcoes);
  int id = 0;
  for (const QString& item :
       {QStringLiteral("Pedidos"), QStringLiteral("Canc. Pedidos"), QStringLiteral("Notas Saída")}) {
    auto* botao = new QRadioButton(item, opcoes);
    // The ids follow the order of the list: 0 for "Pedidos", 1 for "Canc. Pedidos", 2 for "Notas
    // Saída". Saving casts the id straight to TOpcaoArquivoPedido, so reordering the list without
    // changing the enumeration would write another kind of file.
    rgPedManunOpcoes->addButton(botao, id++);
    layoutOpcoes->addWidget(botao);
  }
  // button() returns null for an unknown id, so opPedidos must be one of the ids given in the
  // loop.
  rgPedManunOpcoes->button(opPedidos)->setChecked(true);
  topo->addWidget(opcoes);

  gbPedProgress =
      CaixaProgresso(pagina, "gbPedProgress", lbStatusProgresso, "lbStatusProgresso", pBarStatus, "pBarStatus");
  topo->addWidget(gbPedProgress);

  auto* botoes = new QVBoxLayout;
  btnConsPedConsultar = Botao(pagina, QStringLiteral("Consultar"), "btnConsPedConsultar");
  btnConsPedGravar = Botao(pagina, QStringLiteral("Gravar"), "btnConsPedGravar");
  btnPedFechar = Botao(pagina, QStringLiteral("Fechar"), "btnPedFechar");
  for (QPushButton* b : {btnConsPedConsultar, btnConsPedGravar, btnPedFechar}) botoes->addWidget(b);
  topo->addLayout(botoes);
  topo->addStretch(1);
  layout->addLayout(topo);

  // The stretch factors share out the height: 2 here against 1 for the lower row, so 900 free
  // pixels become about 600 and 300. In the lower row items and invoices share the width 3 to 2.
  layout->addWidget(CaixaGrade(pagina, QStringLiteral("Pedidos"), NelDBGridPedidos, "NelDBGridPedidos"), 2);
  auto* baixo = new QHBoxLayout;
  baixo->addWidget(CaixaGrade(pagina, QStringLiteral("Itens Pedido"), NelDBGridPedidosItens, "NelDBGridPedidosItens"),
                   3);
  baixo->addWidget(CaixaGrade(pagina, QStringLiteral("Notas"), NelDBGridNotas, "NelDBGridNotas"), 2);
  layout->addLayout(baixo, 1);
  return pagina;
}

void TfrmPaginaPedidos::Liga(TArmazemPaginas& paginas, TNelDatabase* base) {
  // Must be set before ConfiguraGrades runs, which takes the data sets and colour functions from
  // FPaginas.
  FPaginas = &paginas;
  TCorpEM& m = paginas.Motor();
  LigaEntidade(Cliente, m, base);
  // Each entry ties a search button to the edit it fills, the column it returns and its query. The
  // returned column has to be in the select list, as NUMERO and FATURA are here.
  const std::tuple<TPesquisa*, QLineEdit*, QString, QStringList> pesquisas[] = {
      {pqPedNrPed, edtPedNrPed, QStringLiteral("NUMERO"),
       SqlPesquisa(m, QStringLiteral("NUMERO, CODCLI, DT_EMISSAO, NOTA"), QStringLiteral("PEDIDO"))},
      {pqPedNota, edtPedNota, QStringLiteral("FATURA"),
       SqlPesquisa(m, QStringLiteral("FATURA, SERIE, CODCLI, DT_EMISSAO"), QStringLiteral("NOTA"))}};
  for (const auto& [pesquisa, edit, campo, sql] : pesquisas) {
    pesquisa->SetBaseDados(base);
    pesquisa->SetBuscaSQL(sql);
    // The edit pointer and the column name are captured by value, because the array they come from
    // is gone once Liga returns and the function is called later.
    pesquisa->SetOnFechaPesquisa([edit, campo](TPesquisa* p) { edit->setText(p->RetornoPesquisa(campo).toString()); });
  }
  ConfiguraGrades();
  tabSPedEnvio->Liga(paginas);
}

void TfrmPaginaPedidos::ConfiguraGrades() {
  // The colour functions below capture this reference, which means the object behind FPaginas and
  // not the local name, so they stay usable after the method ends while that object lives.
  TArmazemPaginas& p = *FPaginas;
  ConfiguraGradeArmazem(NelDBGridPedidos,
                        {{"STATUS", "Status"},
                         {"REJEICAO", "Rejeição"},
                         {"PENDENCIAS", "Pendências"},
                         {"NUMERO", "Pedido"},
                         {"NOTA", "Nota"},
                         {"DT_EMISSAO", "Data Emissão"},
                         {"ENTREGA", "Data Entrega"},
                         {"CODCLI", "Cliente"},
                         {"NOME_CLI", "Nome Cliente"},
                         {"COD_TRANS", "Transp."},
                         {"NOME_TRANS", "Nome Transportadora"},
                         {"NOME_CID", "Cidade"},
                         {"CEP", "CEP"},
                         {"COD_EST", "UF"},
                         {"BAIRRO", "Bairro"},
                         {"ENDERECO", "Endereço"},
                         {"NUM_END", "Número End."}},
                        true);
  ConfiguraGradeArmazem(NelDBGridPedidosItens,
                        {{"CODIGO", "Código"},
                         {"REJEICAO", "Rejeição"},
                         {"DESC_PRODUTO", "Descrição Produto"},
                         {"QTDE", "Qtde."},
                         {"QTDE_ORIG", "Qtde. Orig."},
                         {"PRECO", "Preço"},
                         {"CUSTO", "Custo"},
                         {"COR", "Cor"},
                         {"DESC_COR", "Desc. Cor"},
                         {"LOTE", "Lote"},
                         {"ESTOQUE", "Estoque"}},
                        false);
  ConfiguraGradeArmazem(NelDBGridNotas,
                        {{"STATUS", "Status"},
                         {"REJEICAO", "Rejeição"},
                         {"NUMERO", "Pedido"},
                         {"FATURA", "Nota"},
                         {"SERIE", "Serie"},
                         {"DT_EMISSAO", "Emissão"},
                         {"VALOR", "Valor"}},
                        true);
  ColoreLinhas(NelDBGridPedidos, [&p](int linha) { return TArmazemPaginas::CorPedido(p.CDSPedidos, linha); });
  // Unlike the other two colour functions, this one is called on the object itself instead of
  // receiving a data set.
  ColoreLinhas(NelDBGridPedidosItens, [&p](int linha) { return p.CorItemPedido(linha); });
  ColoreLinhas(NelDBGridNotas, [&p](int linha) { return TArmazemPaginas::CorNotaPedido(p.CDSNotasPedido, linha); });
  // The order number names a row on every page of a report too wide for one.
  NelDBGridPedidos->ChavePDF = QStringLiteral("NUMERO");
  NelDBGridNotas->ChavePDF = QStringLiteral("NUMERO");
  // The data sets are attached last, when columns, colours and report keys are already in place.
  NelDBGridPedidos->SetDataSet(&p.CDSPedidos);
  NelDBGridPedidosItens->SetDataSet(&p.CDSItensPedido);
  NelDBGridNotas->SetDataSet(&p.CDSNotasPedido);
}

void TfrmPaginaPedidos::btnConsPedConsultarClick() {
  // A click during a running job is dropped, so two searches never fill the grids at once.
  if (TJanelaOcupada::EmAndamento()) return;
  // All filter values are copied from the widgets before the job starts, since the worker must not
  // read controls.
  TFiltroPedidos filtro;
  filtro.EmissaoDe = dtConsPedEmiDe->Date().date();
  filtro.EmissaoAte = dtConsPedEmiAte->Date().date();
  filtro.EntregaDe = dtConsPedEntDe->Date().date();
  filtro.EntregaAte = dtConsPedEntAte->Date().date();
  filtro.Cliente = Cliente.Codigo->text();
  filtro.Nota = edtPedNota->text();
  filtro.Pedido = edtPedNrPed->text();
  // The gathering (with the return files read from the operator's server)
  // fills sets of its own on the job's worker; the page takes them after it.
  TPedidosConsultados consulta;
  // The first function fills consulta on the worker, the second hands it to FPaginas. An ENelErro
  // from the run ends up as a message box and the page stays usable.
  try {
    RodaNaTela(
        this, {NelDBGridPedidos, NelDBGridPedidosItens, NelDBGridNotas}, FProgresso.get(),
        [&](TNelControle& controle) { consulta = FPaginas->Motor().BuscaPedidos(filtro, controle); },
        [&] { FPaginas->RecebePedidos(consulta); });
  } catch (const ENelErro& e) {
    MessageDlg(e.Mensagem(), TituloJanela, TNelIcone::Erro);
  }
  // Follows both a good run and a reported error, so the progress display does not stay open after
  // a failure.
  FProgresso->Termina();
  // Asks for a repaint of the visible item rows, so that CorItemPedido is consulted again with the
  // data now in place.
  NelDBGridPedidosItens->viewport()->update();
}

void TfrmPaginaPedidos::btnConsPedGravarClick() {
  // checkedId() is -1 when no button is checked, which becomes opNenhuma; otherwise the id is the
  // option itself, for example 2 for "Notas Saída".
  const int opcao = rgPedManunOpcoes->checkedId();
  FPaginas->GravarPedidos(opcao < 0 ? opNenhuma : static_cast<TOpcaoArquivoPedido>(opcao));
}
