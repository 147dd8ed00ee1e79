/*
 * Builds the main window and starts what its pages depend on. The constructor only creates the
 * widgets; FormCreate then connects the database, starts the Pier8 page and, if the setting
 * allows, the warehouse engine, and adds the status bar parts that need to know which of these are
 * running. FormCreate must therefore follow construction, and a false result means the start-up
 * was cut short. The destructor takes things down in reverse, pages before the flow and flow
 * before the engine.
 */
#include "untNelEDI.h"

#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>

#include "NelDBGrid.h"
#include "NelExcecao.h"
#include "NelIniFile.h"
#include "TBarraRodada.h"
#include "TBarraTrocas.h"
#include "TMREnter.h"
#include "TMarcadosOcultos.h"
#include "TfrmPaginaMercadorias.h"
#include "TfrmPaginaNotasCompra.h"
#include "TfrmPaginaPedidos.h"
#include "TfrmRegistro.h"
#include "untAplicacao.h"
#include "untDMEDI.h"
#include "untFuncoes.h"
#include "untUltimasTrocas.h"

TfrmNelEDI::TfrmNelEDI(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("frmNelEDI"));
  setWindowTitle(TituloJanela);
  // The form's size, but never more than the screen it opens on.
  resize(QSize(1063, 648).boundedTo(screen()->availableGeometry().size()));
  // The screens are laid out for an 8-point face.
  QFont fonte(QStringLiteral("Tahoma"));
  fonte.setPointSize(8);
  setFont(fonte);
  pgNelEDI = new QTabWidget(this);
  pgNelEDI->setObjectName(QStringLiteral("pgNelEDI"));
  setCentralWidget(pgNelEDI);
  // Created without a parent; addTab hands them to the tab widget. These three must stay the first
  // tabs added, because FormCreate shows or hides them by the indexes 0 to 2.
  tabSMercadoria = new TfrmPaginaMercadorias;
  tabSNotaFCompra = new TfrmPaginaNotasCompra;
  tabSNotaFPedidos = new TfrmPaginaPedidos;
  pgNelEDI->addTab(tabSMercadoria, QStringLiteral("Mercadorias"));
  pgNelEDI->addTab(tabSNotaFCompra, QStringLiteral("Notas Fiscais de Compra"));
  pgNelEDI->addTab(tabSNotaFPedidos, QStringLiteral("Pedidos"));
  tabPier8 = new TfrmPaginaPier8;
  pgNelEDI->addTab(tabPier8, QStringLiteral("Pier8"));
  pgNelEDI->setCurrentWidget(tabPier8);

  tabPier8->oBarraRodada = new TBarraRodada(statusBar());
  // Connected after the tabs are added and the bar exists, so the handler never runs with
  // oBarraRodada unset.
  connect(pgNelEDI, &QTabWidget::currentChanged, this,
          [this] { tabPier8->oBarraRodada->MostraNaPagina(pgNelEDI->currentWidget() == tabPier8); });
  auto* registro = new QPushButton(QStringLiteral("Registro"), statusBar());
  registro->setObjectName(QStringLiteral("btnRegistro"));
  connect(registro, &QPushButton::clicked, this, [this] { AbreRegistro(this); });
  statusBar()->addPermanentWidget(registro);

  MREnter = new TMREnter(this);
  MREnter->ClassList = TMREnter::ListaPadrao() << QStringLiteral("TDateEdit");
}

// The pages go before their flow, which owns the record sets their grids show.
TfrmNelEDI::~TfrmNelEDI() {
  // Left to the base class, the pages would be destroyed after the members, and so after the
  // record sets their grids show.
  delete pgNelEDI;
  // Goes before oCorpEM because it was built on a reference to it.
  oArmazem.reset();
  oCorpEM.reset();
}

bool TfrmNelEDI::FormCreate() {
  // Nothing below works without the database, so a failure here or in the Pier8 page ends the
  // start-up at once.
  if (!DMEDI->ConectaBase(CaminhoEDIIni())) return false;
  if (!tabPier8->FormCreate(DMEDI->NelDatabase)) return false;
  // The engine is started only when the setting is on. If it fails, the window still opens, with
  // the Pier8 page alone.
  const bool armazem = ArmazemAtivo() && IniciaArmazem(DMEDI->NelDatabase);
  for (int i = 0; i < 3; ++i) pgNelEDI->setTabVisible(i, armazem);
  oBarraTrocas =
      new TBarraTrocas(statusBar(), armazem ? QStringList{ParceiroPier8, ParceiroArmazem} : QStringList{ParceiroPier8});
  // The warehouse record sets exist only once the engine has started, so they are listed only
  // then.
  QList<TNelRecordSet*> listas{&tabPier8->Pagina().tbPierPed};
  if (armazem)
    listas << &oArmazem->CDSMercadorias << &oArmazem->CDSNotaFiscais << &oArmazem->CDSPedidos
           << &oArmazem->CDSNotasPedido << &oArmazem->CDSNFCEnvio << &oArmazem->CDSPedEnvio;
  new TMarcadosOcultos(statusBar(), listas);
  AplicaLayoutsDoUsuario(DMEDI->NelDatabase);
  // Connected last because oBarraTrocas is created above; each finished run then refreshes the
  // exchanges shown.
  connect(tabPier8->oBarraRodada, &TBarraRodada::Terminou, oBarraTrocas, &TBarraTrocas::Atualiza);
  return true;
}

// Every grid remembers its user's column layout; the one stored is applied now.
// A layout that cannot be read leaves the grid as built, with a line in the log.
void TfrmNelEDI::AplicaLayoutsDoUsuario(TNelDatabase* base) {
  for (TNelDBGrid* grade : findChildren<TNelDBGrid*>()) {
    grade->SetBaseDados(base);
    // The try sits inside the loop so that one unreadable layout does not keep the remaining grids
    // from getting theirs.
    try {
      grade->AplicaOpcoesUsuario();
    } catch (const ENelErro& e) {
      RegistraLog(e.Mensagem(), QStringLiteral("Layout ") + grade->objectName(), QStringLiteral("E"));
    }
  }
}

bool TfrmNelEDI::IniciaArmazem(TNelDatabase* base) {
  oCorpEM = std::make_unique<TCorpEM>(base);
  if (!oCorpEM->BuscaDadosINI()) {
    RegistraLog(QStringLiteral("Páginas do armazém ocultas: não foi possível ler as configurações do EDI.ini."),
                QStringLiteral("Armazem"), QStringLiteral("E"));
    // Leaves both pointers empty, the state the rest of the window takes as interchange off.
    oCorpEM.reset();
    return false;
  }
  oCorpEM->CarregaArqLocal();
  oCorpEM->CarregaParametros();
  oCorpEM->LigaRetornoArmazem();
  // Built only after the engine has loaded its settings, and before the pages, which are bound to
  // it.
  oArmazem = std::make_unique<TArmazemPaginas>(*oCorpEM);
  tabSMercadoria->Liga(*oArmazem, base);
  tabSNotaFCompra->Liga(*oArmazem, base);
  tabSNotaFPedidos->Liga(*oArmazem, base);
  return true;
}
