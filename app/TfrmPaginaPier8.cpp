/*
 * Builds a page that lists orders by company, date, customer, order and invoice, and transmits
 * them through TPier8Pagina. The constructor makes the controls, but FormCreate must succeed
 * before the page is used: it creates FPagina, makes sure of the status column, fills the
 * companies and ties the grid to tbPierPed. Consultar fills that list directly on the window's
 * thread. Transmitir works on a copy in a job, then brings the statuses back, clears the ticks of
 * what was sent and reports a summary. The grid paints its text by the status held in the list.
 */
#include "TfrmPaginaPier8.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QVBoxLayout>
#include <algorithm>

#include "NelAguarde.h"
#include "NelColumn.h"
#include "NelDBGrid.h"
#include "NelDateEdit.h"
#include "NelDialogos.h"
#include "NelExcecao.h"
#include "NelJanelaOcupada.h"
#include "NelLarguraTexto.h"
#include "NelSqlTexto.h"
#include "TBarraRodada.h"
#include "TLayoutFluxo.h"
#include "TRodaNaTela.h"
#include "TTamanhoCodigos.h"
#include "untAplicacao.h"
#include "untCpoBusca.h"
#include "untCpoPesquisa.h"
#include "untFuncoes.h"
#include "untInicio.h"
#include "untPier8Resumo.h"
#include "untRelatorio.h"

namespace {
// Makes a titled box of exclusive radio buttons whose ids are their positions in itens, and checks
// the first. The list must not be empty, because button(0) would then be null. The box goes back
// through caixa for the caller to place; the group is its child and is deleted with it.
QButtonGroup* GrupoRadio(QWidget* pai, const QString& titulo, const QStringList& itens, QGroupBox** caixa) {
  *caixa = new QGroupBox(titulo, pai);
  auto* layout = new QHBoxLayout(*caixa);
  auto* grupo = new QButtonGroup(*caixa);
  for (int i = 0; i < itens.size(); ++i) {
    auto* botao = new QRadioButton(itens[i], *caixa);
    grupo->addButton(botao, i);
    layout->addWidget(botao);
  }
  grupo->button(0)->setChecked(true);
  return grupo;
}

// An edit with its search button right beside it (F4 finds it there).
QHBoxLayout* ComPesquisa(QLineEdit* edit, TPesquisa* pesquisa) {
  auto* linha = new QHBoxLayout;
  linha->setSpacing(1);
  linha->addWidget(edit);
  linha->addWidget(pesquisa);
  edit->setFixedHeight(22);
  pesquisa->setFixedSize(22, 22);
  return linha;
}

// One block of the filter panel: the panel wraps between blocks, never inside one.
QWidget* Bloco(QWidget* painel, const char* nome) {
  auto* bloco = new QWidget(painel);
  bloco->setObjectName(QString::fromLatin1(nome));
  // The panel must already have its layout, and the order of the calls is the order in which the
  // blocks flow.
  painel->layout()->addWidget(bloco);
  return bloco;
}

QGridLayout* GradeDoBloco(QWidget* bloco) {
  auto* grade = new QGridLayout(bloco);
  // Without margins of its own, a block is spaced by the panel's layout alone.
  grade->setContentsMargins(0, 0, 0, 0);
  return grade;
}
}  // namespace

// FPagina does not exist yet at this point. The handlers connected here use it when they run, so
// FormCreate has to come before the operator can act on the page.
TfrmPaginaPier8::TfrmPaginaPier8(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("tabPier8"));
  auto* layout = new QVBoxLayout(this);
  // Must run before the connections below, since it creates the controls they refer to.
  layout->addWidget(CriaFiltros());
  NelDBGrid = new TNelDBGrid(this);
  NelDBGrid->setObjectName(QStringLiteral("NelDBGrid"));
  layout->addWidget(NelDBGrid, 1);
  // The grid's colours, in the same colours: the status column itself holds only "1" or "2".
  lblLegendaPier8 = new QLabel(this);
  lblLegendaPier8->setObjectName(QStringLiteral("lblLegendaPier8"));
  // The two hexadecimal colours are the values of Qt::blue and Qt::darkGreen used in
  // ConfiguraGrade; a change to one place needs the same change in the other.
  lblLegendaPier8->setText(
      QStringLiteral("<span style=\"color:#0000ff\">&#9632; Pedido enviado</span>"
                     "&nbsp;&nbsp;&nbsp;<span style=\"color:#008000\">&#9632; Nota fiscal (XML) "
                     "enviada</span>&nbsp;&nbsp;&nbsp;&#9632; Não enviado"));
  layout->addWidget(lblLegendaPier8);

  // activated is emitted for a choice made by the user and not for setCurrentIndex, so filling the
  // box in FormCreate does not run cbEmpresaChange.
  connect(cbEmpresa, &QComboBox::activated, this, [this] { cbEmpresaChange(); });
  // textChanged also follows setText, so a customer picked in the search window gets its name
  // looked up just like a typed code.
  connect(edtCodCliPier, &QLineEdit::textChanged, this, [this] { edtCodCliPierChange(); });
  connect(btnPierCons, &QPushButton::clicked, this, [this] { btnPierConsClick(); });
  connect(btnPierTrans, &QPushButton::clicked, this, [this] { btnPierTransClick(); });
  connect(btnPierFechar, &QPushButton::clicked, this, [this] { btnPedFecharClick(); });
  // The callbacks name columns that the queries set later in DefineSqlPesquisas must return:
  // CODCLI, NUMERO and FATURA.
  pqClientePier->SetOnFechaPesquisa(
      [this](TPesquisa* p) { edtCodCliPier->setText(p->RetornoPesquisa(QStringLiteral("CODCLI")).toString()); });
  pqPedidoPier->SetOnFechaPesquisa(
      [this](TPesquisa* p) { edtPedidoPier->setText(p->RetornoPesquisa(QStringLiteral("NUMERO")).toString()); });
  pqNotaPier->SetOnFechaPesquisa(
      [this](TPesquisa* p) { edtNotaPier->setText(p->RetornoPesquisa(QStringLiteral("FATURA")).toString()); });
}

// Members are destroyed before the QWidget base deletes the child widgets, so FPagina and its
// tbPierPed go first and the grid after them. Without detaching here, the grid would be left
// pointing at a data set that no longer exists.
TfrmPaginaPier8::~TfrmPaginaPier8() { NelDBGrid->SetDataSet(nullptr); }

// The filters in four blocks that sit in one row on a wide screen and wrap on
// a narrow one. The controls are made in the order Enter walks them.
QWidget* TfrmPaginaPier8::CriaFiltros() {
  auto* painel = new QWidget(this);
  painel->setObjectName(QStringLiteral("pnlPier8"));
  // Installed before the first call of Bloco, which adds its block to the panel's layout.
  new TLayoutFluxo(painel);
  QWidget* blocoPrincipal = Bloco(painel, "pnlPier8Filtros");
  QWidget* blocoCliente = Bloco(painel, "pnlPier8Cliente");
  QWidget* blocoOpcoes = Bloco(painel, "pnlPier8Opcoes");
  QWidget* blocoBotoes = Bloco(painel, "pnlPier8Botoes");
  QGridLayout* grade = GradeDoBloco(blocoPrincipal);

  cbEmpresa = new QComboBox(blocoPrincipal);
  cbEmpresa->setMinimumWidth(260);
  grade->addWidget(new QLabel(QStringLiteral("Empresa"), blocoPrincipal), 0, 0);
  grade->addWidget(cbEmpresa, 1, 0);

  auto* emissao = new QGroupBox(QStringLiteral("Emissão"), blocoPrincipal);
  auto* layoutEmissao = new QHBoxLayout(emissao);
  dtEmiPierIni = new TNelDateEdit(emissao);
  dtEmiPierFim = new TNelDateEdit(emissao);
  dtEmiPierIni->setMinimumWidth(100);
  dtEmiPierFim->setMinimumWidth(100);
  // The starting range is wide, so the dates hardly narrow the list until the operator changes
  // them.
  dtEmiPierIni->setText(QStringLiteral("01/01/2000"));
  dtEmiPierFim->setText(QStringLiteral("31/12/2050"));
  layoutEmissao->addWidget(new QLabel(QStringLiteral("De"), emissao));
  layoutEmissao->addWidget(dtEmiPierIni);
  layoutEmissao->addWidget(new QLabel(QStringLiteral("Até"), emissao));
  layoutEmissao->addWidget(dtEmiPierFim);
  // Spans rows 0 and 1, beside the company's label and its box.
  grade->addWidget(emissao, 0, 1, 2, 1);

  QGridLayout* gradeCliente = GradeDoBloco(blocoCliente);
  edtCodCliPier = new QLineEdit(blocoCliente);
  LarguraParaDigitos(edtCodCliPier, TamanhoCodigo::Entidade);
  pqClientePier = new TPesquisa(blocoCliente);
  edtDescCliPier = new QLineEdit(blocoCliente);
  // Display only: edtCodCliPierChange writes the customer's name here.
  edtDescCliPier->setEnabled(false);
  edtDescCliPier->setMinimumWidth(250);
  auto* cliente = ComPesquisa(edtCodCliPier, pqClientePier);
  cliente->addSpacing(4);
  cliente->addWidget(edtDescCliPier);
  gradeCliente->addWidget(new QLabel(QStringLiteral("Cliente"), blocoCliente), 0, 0);
  gradeCliente->addLayout(cliente, 1, 0);
  // The empty row 2 takes the spare height, which keeps the label and the field at the top of the
  // block.
  gradeCliente->setRowStretch(2, 1);

  // Made after the customer controls although it sits in the first block: creation order, not
  // position, decides where Enter goes next. Moving these lines up beside the rest of their block
  // would change that path.
  edtPedidoPier = new QLineEdit(blocoPrincipal);
  pqPedidoPier = new TPesquisa(blocoPrincipal);
  grade->addWidget(new QLabel(QStringLiteral("Pedido"), blocoPrincipal), 2, 0);
  QHBoxLayout* pedido = ComPesquisa(edtPedidoPier, pqPedidoPier);
  pedido->addStretch(1);
  grade->addLayout(pedido, 3, 0);
  edtNotaPier = new QLineEdit(blocoPrincipal);
  pqNotaPier = new TPesquisa(blocoPrincipal);
  grade->addWidget(new QLabel(QStringLiteral("Nota"), blocoPrincipal), 2, 1);
  LarguraParaDigitos(edtPedidoPier, TamanhoCodigo::Pedido);
  LarguraParaDigitos(edtNotaPier, TamanhoCodigo::Nota);
  QHBoxLayout* nota = ComPesquisa(edtNotaPier, pqNotaPier);
  nota->addStretch(1);
  grade->addLayout(nota, 3, 1);

  auto* opcoes = new QVBoxLayout(blocoOpcoes);
  opcoes->setContentsMargins(0, 0, 0, 0);
  QGroupBox* caixaPedidos = nullptr;
  QGroupBox* caixaEnvio = nullptr;
  // The ids 0, 1 and 2 follow the order of these texts, and FiltroDaPagina passes them on as plain
  // numbers. Reordering the texts would change what the query is asked for.
  rgPedidos = GrupoRadio(blocoOpcoes, QStringLiteral("Pedidos"), {"Todos", "Pendentes", "Faturados/NF"}, &caixaPedidos);
  rgEnvio = GrupoRadio(blocoOpcoes, QStringLiteral("Envio"), {"Todos", "Enviados", "Não Enviados"}, &caixaEnvio);
  opcoes->addWidget(caixaPedidos);
  opcoes->addWidget(caixaEnvio);

  auto* botoes = new QVBoxLayout(blocoBotoes);
  botoes->setContentsMargins(0, 0, 0, 0);
  btnPierCons = new QPushButton(QStringLiteral("Consultar"), blocoBotoes);
  btnPierTrans = new QPushButton(QStringLiteral("Transmitir"), blocoBotoes);
  btnPierFechar = new QPushButton(QStringLiteral("Fechar"), blocoBotoes);
  botoes->addWidget(btnPierCons);
  botoes->addWidget(btnPierTrans);
  botoes->addWidget(btnPierFechar);
  botoes->addStretch(1);

  for (const auto& [objeto, nome] :
       std::initializer_list<std::pair<QWidget*, const char*>>{{cbEmpresa, "cbEmpresa"},
                                                               {dtEmiPierIni, "dtEmiPierIni"},
                                                               {dtEmiPierFim, "dtEmiPierFim"},
                                                               {edtCodCliPier, "edtCodCliPier"},
                                                               {pqClientePier, "pqClientePier"},
                                                               {edtDescCliPier, "edtDescCliPier"},
                                                               {edtPedidoPier, "edtPedidoPier"},
                                                               {pqPedidoPier, "pqPedidoPier"},
                                                               {edtNotaPier, "edtNotaPier"},
                                                               {pqNotaPier, "pqNotaPier"},
                                                               {btnPierCons, "btnPierCons"},
                                                               {btnPierTrans, "btnPierTrans"},
                                                               {btnPierFechar, "btnPierFechar"}})
    objeto->setObjectName(QString::fromLatin1(nome));
  return painel;
}

void TfrmPaginaPier8::ConfiguraGrade() {
  struct Coluna {
    const char* campo;
    const char* titulo;
    int largura;
  };
  // A width of -1 means that none is given, and it reaches AddColumn unchanged.
  static const Coluna colunas[] = {{"SEL", "Sel.", -1},
                                   {"NUMERO", "Pedido", 76},
                                   {"FATURA", "Fatura", -1},
                                   {"DT_EMISSAO", "Data Emissão", 68},
                                   {"CNPJ", "CNPJ", -1},
                                   {"NOME", "Nome", 250},
                                   {"ENDERECO", "Endereço", 150},
                                   {"NUM_END", "Número End.", 70},
                                   {"BAIRRO", "Bairro", 150},
                                   {"COMPLEMENTO", "Complemento", 150},
                                   {"NOME_CID", "Cidade", 150},
                                   {"COD_EST", "UF", -1},
                                   {"CEP", "Cep", -1},
                                   {"EMAIL", "E-Mail", 300},
                                   {"TRANSPORTADORA", "Transp.", 250},
                                   {"COTACAO", "Cotação", -1}};
  NelDBGrid->SetExporta(true);
  NelDBGrid->RodapePDF = RodapeRelatorio();
  NelDBGrid->SetZebrado(false);
  NelDBGrid->SetOrdenacao(true);
  NelDBGrid->SetFiltrar(true);
  NelDBGrid->SetDestacarLinha(false);
  // Clearing first lets the method run again without doubling the columns.
  NelDBGrid->ClearColumns();
  // Widths are given for Tahoma 8, whose average character is 5 pixels wide.
  const double escala = std::max(1.0, NelDBGrid->fontMetrics().averageCharWidth() / 5.0);
  for (const Coluna& c : colunas) {
    // Scales a width to the font in use and rounds it to the nearest pixel. With an average
    // character of 7 pixels escala is 1.4, so 76 becomes 106.4 and then 106. With 4 pixels the
    // ratio 0.8 is raised to 1.0 and 76 stays. The test keeps -1 out of the scaling.
    const int largura = c.largura < 0 ? -1 : int(c.largura * escala + 0.5);
    TNelColumn* coluna = NelDBGrid->AddColumn(QString::fromUtf8(c.campo), QString::fromUtf8(c.titulo), largura);
    // SEL is the one column the operator can change. Its values "S" and "N" are also what
    // DesmarcaEnviados writes and compares, so they must stay the same in both places.
    if (QLatin1String(c.campo) == QLatin1String("SEL")) {
      coluna->SetCheckBox(true);
      coluna->SetValueChecked(QStringLiteral("S"));
      coluna->SetValueUnChecked(QStringLiteral("N"));
    } else {
      coluna->SetReadOnly(true);
      // The button colour marks the read-only cells. It is taken from the palette once, when the
      // column is made.
      coluna->SetColor(NelDBGrid->palette().color(QPalette::Button));
    }
  }
  // Orders already accepted show in blue, those with the invoice accepted in green.
  NelDBGrid->OnDrawColumnCell = [this](TNelDBGrid*, const QRect&, int, TNelColumn*, TNelCelula& celula) {
    // Looked up at each painting, so the function follows the current state of the list: before a
    // query, with no rows or without the status field, the cell keeps its default text colour.
    TNelRecordSet& ped = FPagina->tbPierPed;
    if (!ped.Active() || ped.IsEmpty() || celula.Linha < 0) return;
    const TNelField* status = ped.FindField(QStringLiteral("STATUS_EDI"));
    if (!status) return;
    // Reads the row being painted by its number and not the current record, so painting does not
    // move the list's position.
    const QString valor = ped.Valor(celula.Linha, status->Index()).toString();
    if (valor == QLatin1String("1"))
      celula.Texto = Qt::blue;
    else if (valor == QLatin1String("2"))
      celula.Texto = Qt::darkGreen;
  };
}

// Returns false when the status column cannot be ensured; the grid then has no columns and no data
// set, so the caller must not go on with the page. FPagina comes first because all later steps use
// it.
bool TfrmPaginaPier8::FormCreate(TNelDatabase* base) {
  FPagina = std::make_unique<TPier8Pagina>(base);
  if (!GaranteCampoStatusEdi(base, FPagina->Tabelas)) return false;
  const QStringList empresas = CarregaEmpresas(base);
  // With no companies found, the box is left as it is.
  if (!empresas.isEmpty()) {
    cbEmpresa->clear();
    cbEmpresa->addItems(empresas);
    cbEmpresa->setCurrentIndex(0);  // from code: FEmpresaPat stays empty
  }
  // A setting that cannot be read is reported; the window goes on, and
  // "Transmitir" reports it again.
  const QString erroConfig = FPagina->CarregaConfig();
  if (!erroConfig.isEmpty()) ErroGeral(erroConfig);
  // The queries are set once here, with the company selection still at its starting value.
  DefineSqlPesquisas(base);
  ConfiguraGrade();
  NelDBGrid->SetDataSet(&FPagina->tbPierPed);
  return true;
}

// The searches keep the tables of the company in force at start-up.
void TfrmPaginaPier8::DefineSqlPesquisas(TNelDatabase* base) {
  // All three searches need the database; each then gets the query that returns the column its
  // callback reads.
  for (TPesquisa* p : {pqClientePier, pqPedidoPier, pqNotaPier}) p->SetBaseDados(base);
  pqClientePier->SetBuscaSQL(FPagina->SqlPesquisaCliente());
  pqPedidoPier->SetBuscaSQL(FPagina->SqlPesquisaPedido());
  pqNotaPier->SetBuscaSQL(FPagina->SqlPesquisaNota());
}

void TfrmPaginaPier8::cbEmpresaChange() {
  // value(0) gives a default entry when the list comes back empty, where an index would be out of
  // range. The choice affects later queries; the rows already in the grid stay until the next
  // Consultar.
  FPagina->Tabelas.FEmpresaPat = PatsDasEmpresas({cbEmpresa->currentText()}).value(0);
  // Each company has its own order table: it needs the status column too.
  try {
    // An ENelErro is reported and goes no further, so it does not escape into Qt's signal
    // handling.
    GaranteCampoStatusEdi(FPagina->Base(), FPagina->Tabelas);
  } catch (const ENelErro& e) {
    ErroGeral(e.Mensagem());
  }
}

void TfrmPaginaPier8::edtCodCliPierChange() {
  try {
    // Runs a query at each change of the text, so a half-typed code is looked up too. A code
    // without a match gives an invalid value, and the name is cleared instead of keeping that of
    // the previous customer.
    const QVariant nome = ConsultaCampo(DBLocal(QStringLiteral("ENTIDADE")), QStringLiteral("CODCLI"),
                                        QStringLiteral("NOME"), QuotedStr(edtCodCliPier->text()));
    edtDescCliPier->setText(nome.isValid() ? nome.toString() : QString());
  } catch (const ENelErro& e) {
    ErroGeral(e.Mensagem());
  }
}

// Takes a snapshot of the controls without changing them. The radio ids go in as numbers:
// "Pendentes" is 1 in Pedidos, and "Não Enviados" is 2 in Envio.
TFiltroPier8 TfrmPaginaPier8::FiltroDaPagina() const {
  TFiltroPier8 filtro;
  filtro.Pedidos = rgPedidos->checkedId();
  filtro.Envio = rgEnvio->checkedId();
  filtro.De = dtEmiPierIni->Date().date();
  filtro.Ate = dtEmiPierFim->Date().date();
  filtro.Cliente = edtCodCliPier->text();
  filtro.Nota = edtNotaPier->text();
  filtro.Pedido = edtPedidoPier->text();
  return filtro;
}

void TfrmPaginaPier8::btnPierConsClick() {
  if (TJanelaOcupada::EmAndamento()) return;
  try {
    // Lives inside the try block, so on an error it is destroyed before the handler runs and the
    // message box opens after the wait has ended.
    TNelAguarde aguarde;
    FPagina->ConsultaPedidos(FiltroDaPagina());
    // The singular is for exactly one row; an empty result reads "0 pedidos listados".
    const int n = FPagina->tbPierPed.RecordCount();
    if (oBarraRodada)
      oBarraRodada->Mensagem(n == 1 ? QStringLiteral("1 pedido listado")
                                    : QStringLiteral("%1 pedidos listados").arg(n));
  } catch (const ENelErro& e) {
    // The bar may not exist, so its message is optional; the dialog is shown in either case.
    if (oBarraRodada) oBarraRodada->Mensagem(e.Mensagem(), true);
    ErroGeral(e.Mensagem());
  }
}

// The run is a job: it sends copies of the list, taken before it starts, and
// its statuses reach the list once it ended, so the worker never touches what
// the grid shows. The window paints the progress meanwhile and takes no input
// until the run ends; "Deseja Continuar?" is asked on the window's thread.
// The orders the run sent, their status written, are done with: their ticks go,
// so that the next "Transmitir" sends only what the operator ticks again.
void TfrmPaginaPier8::DesmarcaEnviados(const QList<TEnvioPier8>& envios) {
  // Collects the order numbers whose order or XML was accepted and whose status was also written.
  // An order sent without its status saved keeps its tick. The set makes an order that appears
  // twice in envios count once.
  QSet<QString> enviados;
  for (const TEnvioPier8& e : envios)
    if ((e.Tipo == TEnvioPier8::PedidoInserido || e.Tipo == TEnvioPier8::XmlConcluido) && e.StatusGravado)
      enviados.insert(e.Numero);
  TNelRecordSet& lista = FPagina->tbPierPed;
  if (enviados.isEmpty() || !lista.Active()) return;
  // Walking the list would call the scroll handler for each record, so it is taken out and put
  // back at the end. The explicit nullptr is needed because a moved-from function is not
  // guaranteed to be empty.
  const auto evento = std::move(lista.AfterScroll);
  lista.AfterScroll = nullptr;
  // Taken before the filter is lifted and the walk begins, as both can change the current record.
  const TNelBookmark onde = lista.GetBookmark();
  {
    TNelAguarde aguarde(lista, TNelAguarde::SemCursor);
    // A filter hides some ticked orders; the run sent them too.
    const bool filtrado = lista.Filtered();
    if (filtrado) lista.SetFiltered(false);
    TNelField& numero = lista.FieldByName(QStringLiteral("NUMERO"));
    TNelField& sel = lista.FieldByName(QStringLiteral("SEL"));
    for (lista.First(); !lista.Eof(); lista.Next()) {
      // Rows that are already unticked are skipped too, which avoids an Edit and Post that would
      // change nothing.
      if (!enviados.contains(numero.AsString()) || sel.AsString() == QLatin1String("N")) continue;
      lista.Edit();
      sel.SetAsString(QStringLiteral("N"));
      lista.Post();
    }
    // The filter comes back before the return to the bookmark, so the position is set, if the
    // bookmark is still valid, in the list the operator sees.
    if (filtrado) lista.SetFiltered(true);
    if (lista.BookmarkValid(onde)) lista.GotoBookmark(onde);
  }
  // Restored after GotoBookmark, so the return to the old record does not fire it either.
  lista.AfterScroll = evento;
}

// The reason of the run's first failed order, for the summary: the whole of it is in the log.
static QString PrimeiraFalha(const QList<TEnvioPier8>& envios) {
  // The result looks like "Pedido 123: reason" and is empty when nothing failed. simplified()
  // turns line breaks and runs of blanks into single spaces, so the reason fits on one line. The
  // three values go in with one arg call, so a "%1" inside the reason is not replaced.
  for (const TEnvioPier8& envio : envios)
    if (envio.Falhou())
      return QStringLiteral("%1 %2: %3")
          .arg(envio.Xml ? QStringLiteral("XML do pedido") : QStringLiteral("Pedido"), envio.Numero,
               envio.Detalhe.simplified());
  return QString();
}

void TfrmPaginaPier8::btnPierTransClick() {
  if (TJanelaOcupada::EmAndamento()) return;
  // Taken before anything runs, so that the mark handed to the bar at the end lies ahead of what
  // this run logs.
  const TMarcaRegistro inicio = MarcaRegistro();
  QString erro;
  QList<TEnvioPier8> envios;
  TPier8Pagina::TRodada rodada;
  // Copied on the window's thread before the job starts; from then on the worker uses rodada and
  // not the list behind the grid.
  FPagina->CopiaParaRodada(rodada);
  try {
    RodaNaTela(
        this, {NelDBGrid}, oBarraRodada,
        [&](TNelControle& controle) {
          // The transport is created and released within the worker's function, so it lasts for
          // exactly one run.
          const auto curl = FPagina->NovoTransporte();
          envios = FPagina->TransmitePedidos(rodada, curl.get(), TituloJanela, &controle);
        },
        [&] {
          // Runs after the sending: first the statuses go from the copy into the list, then the
          // ticks of the sent orders are cleared.
          FPagina->AplicaRodada(rodada);
          DesmarcaEnviados(envios);
        });
  } catch (const ENelErro& e) {
    // Only kept here: the grid and the bar are brought up to date first, and the dialog, which
    // waits for the operator, comes last.
    erro = e.Mensagem();
  }
  // The text colours depend on STATUS_EDI, so the visible rows are painted again after the run.
  NelDBGrid->viewport()->update();
  if (oBarraRodada) {
    // If the sending itself throws, envios was never assigned and the summary covers an empty
    // list; the error text then takes its place. The run is marked as failed by an error or by a
    // single failed order.
    const TResumoPier8 resumo = ResumeEnvios(envios);
    oBarraRodada->Termina(erro.isEmpty() ? resumo.Texto() : erro, !erro.isEmpty() || resumo.Falhou(), inicio,
                          PrimeiraFalha(envios));
  }
  if (!erro.isEmpty()) ErroGeral(erro);
}

void TfrmPaginaPier8::btnPedFecharClick() { window()->close(); }

// The application's general error report.
void TfrmPaginaPier8::ErroGeral(const QString& mensagem) { MessageDlg(mensagem, TituloJanela, TNelIcone::Erro, mbOK); }
