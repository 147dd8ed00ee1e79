#include "untNelEDI.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "NelColumn.h"
#include "NelDBGrid.h"
#include "NelDateEdit.h"
#include "NelDialogos.h"
#include "NelExcecao.h"
#include "NelIniFile.h"
#include "NelSqlTexto.h"
#include "TMREnter.h"
#include "untAplicacao.h"
#include "untCpoBusca.h"
#include "untCpoPesquisa.h"
#include "untDMEDI.h"
#include "untFuncoes.h"
#include "untInicio.h"

namespace {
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
}  // namespace

TfrmNelEDI::TfrmNelEDI(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("frmNelEDI"));
  setWindowTitle(TituloJanela);
  resize(1063, 648);
  // The screens are laid out for an 8-point face.
  QFont fonte(QStringLiteral("Tahoma"));
  fonte.setPointSize(8);
  setFont(fonte);
  pgNelEDI = new QTabWidget(this);
  pgNelEDI->setObjectName(QStringLiteral("pgNelEDI"));
  setCentralWidget(pgNelEDI);
  tabSMercadoria = new QWidget;
  tabSNotaFCompra = new QWidget;
  tabSNotaFPedidos = new QWidget;
  tabSMercadoria->setEnabled(false);
  pgNelEDI->addTab(tabSMercadoria, QStringLiteral("Mercadorias"));
  pgNelEDI->addTab(tabSNotaFCompra, QStringLiteral("Notas Fiscais de Compra"));
  pgNelEDI->addTab(tabSNotaFPedidos, QStringLiteral("Pedidos"));
  tabPier8 = CriaPaginaPier8();
  pgNelEDI->addTab(tabPier8, QStringLiteral("Pier8"));
  pgNelEDI->setCurrentWidget(tabPier8);

  MREnter = new TMREnter(this);
  MREnter->ClassList = TMREnter::ListaPadrao() << QStringLiteral("TDateEdit");
}

TfrmNelEDI::~TfrmNelEDI() { NelDBGrid->SetDataSet(nullptr); }

QWidget* TfrmNelEDI::CriaPaginaPier8() {
  auto* pagina = new QWidget;
  pagina->setObjectName(QStringLiteral("tabPier8"));
  auto* layout = new QVBoxLayout(pagina);
  auto* painel = new QWidget(pagina);
  painel->setObjectName(QStringLiteral("pnlPier8"));
  auto* grade = new QGridLayout(painel);

  cbEmpresa = new QComboBox(painel);
  cbEmpresa->setMinimumWidth(260);
  grade->addWidget(new QLabel(QStringLiteral("Empresa"), painel), 0, 0);
  grade->addWidget(cbEmpresa, 1, 0);

  auto* emissao = new QGroupBox(QStringLiteral("Emissão"), painel);
  auto* layoutEmissao = new QHBoxLayout(emissao);
  dtEmiPierIni = new TNelDateEdit(emissao);
  dtEmiPierFim = new TNelDateEdit(emissao);
  dtEmiPierIni->setMinimumWidth(100);
  dtEmiPierFim->setMinimumWidth(100);
  dtEmiPierIni->setText(QStringLiteral("01/01/2000"));
  dtEmiPierFim->setText(QStringLiteral("31/12/2050"));
  layoutEmissao->addWidget(new QLabel(QStringLiteral("De"), emissao));
  layoutEmissao->addWidget(dtEmiPierIni);
  layoutEmissao->addWidget(new QLabel(QStringLiteral("Até"), emissao));
  layoutEmissao->addWidget(dtEmiPierFim);
  grade->addWidget(emissao, 0, 1, 2, 1);

  edtCodCliPier = new QLineEdit(painel);
  edtCodCliPier->setFixedWidth(80);
  pqClientePier = new TPesquisa(painel);
  edtDescCliPier = new QLineEdit(painel);
  edtDescCliPier->setEnabled(false);
  edtDescCliPier->setMinimumWidth(250);
  auto* cliente = ComPesquisa(edtCodCliPier, pqClientePier);
  cliente->addSpacing(4);
  cliente->addWidget(edtDescCliPier);
  grade->addWidget(new QLabel(QStringLiteral("Cliente"), painel), 0, 2);
  grade->addLayout(cliente, 1, 2);

  edtPedidoPier = new QLineEdit(painel);
  pqPedidoPier = new TPesquisa(painel);
  grade->addWidget(new QLabel(QStringLiteral("Pedido"), painel), 2, 0);
  grade->addLayout(ComPesquisa(edtPedidoPier, pqPedidoPier), 3, 0);
  edtNotaPier = new QLineEdit(painel);
  pqNotaPier = new TPesquisa(painel);
  grade->addWidget(new QLabel(QStringLiteral("Nota"), painel), 2, 1);
  grade->addLayout(ComPesquisa(edtNotaPier, pqNotaPier), 3, 1);

  QGroupBox* caixaPedidos = nullptr;
  QGroupBox* caixaEnvio = nullptr;
  rgPedidos = GrupoRadio(painel, QStringLiteral("Pedidos"), {"Todos", "Pendentes", "Faturados/NF"}, &caixaPedidos);
  rgEnvio = GrupoRadio(painel, QStringLiteral("Envio"), {"Todos", "Enviados", "Não Enviados"}, &caixaEnvio);
  grade->addWidget(caixaPedidos, 0, 3, 2, 1);
  grade->addWidget(caixaEnvio, 2, 3, 2, 1);

  btnPierCons = new QPushButton(QStringLiteral("Consultar"), painel);
  btnPierTrans = new QPushButton(QStringLiteral("Transmitir"), painel);
  btnPierFechar = new QPushButton(QStringLiteral("Fechar"), painel);
  auto* botoes = new QVBoxLayout;
  botoes->addWidget(btnPierCons);
  botoes->addWidget(btnPierTrans);
  botoes->addWidget(btnPierFechar);
  grade->addLayout(botoes, 0, 4, 4, 1);
  grade->setColumnStretch(5, 1);

  NelDBGrid = new TNelDBGrid(pagina);
  NelDBGrid->setObjectName(QStringLiteral("NelDBGrid"));
  layout->addWidget(painel);
  layout->addWidget(NelDBGrid, 1);

  for (const auto& [objeto, nome] : std::initializer_list<std::pair<QWidget*, const char*>>{
           {cbEmpresa, "cbEmpresa"},       {dtEmiPierIni, "dtEmiPierIni"}, {dtEmiPierFim, "dtEmiPierFim"},
           {edtCodCliPier, "edtCodCliPier"}, {pqClientePier, "pqClientePier"}, {edtDescCliPier, "edtDescCliPier"},
           {edtPedidoPier, "edtPedidoPier"}, {pqPedidoPier, "pqPedidoPier"}, {edtNotaPier, "edtNotaPier"},
           {pqNotaPier, "pqNotaPier"},     {btnPierCons, "btnPierCons"},   {btnPierTrans, "btnPierTrans"},
           {btnPierFechar, "btnPierFechar"}})
    objeto->setObjectName(QString::fromLatin1(nome));

  connect(cbEmpresa, &QComboBox::activated, this, [this] { cbEmpresaChange(); });
  connect(edtCodCliPier, &QLineEdit::textChanged, this, [this] { edtCodCliPierChange(); });
  connect(btnPierCons, &QPushButton::clicked, this, [this] { btnPierConsClick(); });
  connect(btnPierTrans, &QPushButton::clicked, this, [this] { btnPierTransClick(); });
  connect(btnPierFechar, &QPushButton::clicked, this, [this] { btnPedFecharClick(); });
  pqClientePier->SetOnFechaPesquisa(
      [this](TPesquisa* p) { edtCodCliPier->setText(p->RetornoPesquisa(QStringLiteral("CODCLI")).toString()); });
  pqPedidoPier->SetOnFechaPesquisa(
      [this](TPesquisa* p) { edtPedidoPier->setText(p->RetornoPesquisa(QStringLiteral("NUMERO")).toString()); });
  pqNotaPier->SetOnFechaPesquisa(
      [this](TPesquisa* p) { edtNotaPier->setText(p->RetornoPesquisa(QStringLiteral("FATURA")).toString()); });
  return pagina;
}

void TfrmNelEDI::ConfiguraGrade() {
  struct Coluna {
    const char* campo;
    const char* titulo;
    int largura;
  };
  static const Coluna colunas[] = {
      {"SEL", "Sel.", -1},           {"NUMERO", "Pedido", 76},          {"FATURA", "Fatura", -1},
      {"DT_EMISSAO", "Data Emissão", 68}, {"CNPJ", "CNPJ", -1},          {"NOME", "Nome", 250},
      {"ENDERECO", "Endereço", 150}, {"NUM_END", "Número End.", 70},   {"BAIRRO", "Bairro", 150},
      {"COMPLEMENTO", "Complemento", 150}, {"NOME_CID", "Cidade", 150}, {"COD_EST", "UF", -1},
      {"CEP", "Cep", -1},            {"EMAIL", "E-Mail", 300},          {"TRANSPORTADORA", "Transp.", 250},
      {"COTACAO", "Cotação", -1}};
  NelDBGrid->SetExporta(true);
  NelDBGrid->SetZebrado(false);
  NelDBGrid->SetOrdenacao(false);
  NelDBGrid->SetDestacarLinha(false);
  NelDBGrid->ClearColumns();
  // Widths are given for Tahoma 8, whose average character is 5 pixels wide.
  const double escala = std::max(1.0, NelDBGrid->fontMetrics().averageCharWidth() / 5.0);
  for (const Coluna& c : colunas) {
    const int largura = c.largura < 0 ? -1 : int(c.largura * escala + 0.5);
    TNelColumn* coluna = NelDBGrid->AddColumn(QString::fromUtf8(c.campo), QString::fromUtf8(c.titulo), largura);
    if (QLatin1String(c.campo) == QLatin1String("SEL")) {
      coluna->SetCheckBox(true);
      coluna->SetValueChecked(QStringLiteral("S"));
      coluna->SetValueUnChecked(QStringLiteral("N"));
    } else {
      coluna->SetReadOnly(true);
      coluna->SetColor(NelDBGrid->palette().color(QPalette::Button));
    }
  }
  // Orders already accepted show in blue, those with the invoice accepted in green.
  NelDBGrid->OnDrawColumnCell = [this](TNelDBGrid*, const QRect&, int, TNelColumn*, TNelCelula& celula) {
    TNelRecordSet& ped = FPagina->tbPierPed;
    if (!ped.Active() || ped.IsEmpty() || celula.Linha < 0) return;
    const TNelField* status = ped.FindField(QStringLiteral("STATUS_EDI"));
    if (!status) return;
    const QString valor = ped.Valor(celula.Linha, status->Index()).toString();
    if (valor == QLatin1String("1")) celula.Texto = Qt::blue;
    else if (valor == QLatin1String("2")) celula.Texto = Qt::darkGreen;
  };
}

bool TfrmNelEDI::FormCreate() {
  if (!DMEDI->ConectaBase(CaminhoEDIIni())) return false;
  FPagina = std::make_unique<TPier8Pagina>(DMEDI->NelDatabase);
  if (!GaranteCampoStatusEdi(DMEDI->NelDatabase, FPagina->Tabelas)) return false;
  for (int i = 0; i < 3; ++i) pgNelEDI->setTabVisible(i, false);
  const QStringList empresas = CarregaEmpresas(DMEDI->NelDatabase);
  if (!empresas.isEmpty()) {
    cbEmpresa->clear();
    cbEmpresa->addItems(empresas);
    cbEmpresa->setCurrentIndex(0);  // from code: FEmpresaPat stays empty
  }
  FPagina->Config = CarregaConfigPier8();
  DefineSqlPesquisas();
  ConfiguraGrade();
  NelDBGrid->SetDataSet(&FPagina->tbPierPed);
  return true;
}

void TfrmNelEDI::DefineSqlPesquisas() {
  for (TPesquisa* p : {pqClientePier, pqPedidoPier, pqNotaPier}) p->SetBaseDados(DMEDI->NelDatabase);
  pqClientePier->SetBuscaSQL(FPagina->SqlPesquisaCliente());
  pqPedidoPier->SetBuscaSQL(FPagina->SqlPesquisaPedido());
  pqNotaPier->SetBuscaSQL(FPagina->SqlPesquisaNota());
}

void TfrmNelEDI::cbEmpresaChange() {
  const QString item = cbEmpresa->currentText();
  FPagina->Tabelas.FEmpresaPat = item.left(item.indexOf(QLatin1Char('|')));
}

void TfrmNelEDI::edtCodCliPierChange() {
  try {
    const QVariant nome = ConsultaCampo(DBLocal(QStringLiteral("ENTIDADE")), QStringLiteral("CODCLI"),
                                        QStringLiteral("NOME"), QuotedStr(edtCodCliPier->text()));
    edtDescCliPier->setText(nome.isValid() ? nome.toString() : QString());
  } catch (const ENelErro& e) {
    ErroGeral(e.Mensagem());
  }
}

TFiltroPier8 TfrmNelEDI::FiltroDaPagina() const {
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

void TfrmNelEDI::btnPierConsClick() {
  CursorAguarde(true);
  try {
    FPagina->btnPierConsClick(FiltroDaPagina());
  } catch (const ENelErro& e) {
    CursorAguarde(false);
    ErroGeral(e.Mensagem());
    return;
  }
  CursorAguarde(false);
}

void TfrmNelEDI::btnPierTransClick() {
  try {
    FPagina->btnPierTransClick(nullptr, TituloJanela);
  } catch (const ENelErro& e) {
    ErroGeral(e.Mensagem());
  }
  NelDBGrid->viewport()->update();
}

void TfrmNelEDI::btnPedFecharClick() { close(); }

// The application's general error report.
void TfrmNelEDI::ErroGeral(const QString& mensagem) {
  MessageDlg(mensagem, TituloJanela, TNelIcone::Erro, mbOK);
}
