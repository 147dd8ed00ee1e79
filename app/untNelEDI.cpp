#include "untNelEDI.h"

#include <QScreen>
#include <QTabWidget>

#include "NelIniFile.h"
#include "TMREnter.h"
#include "untAplicacao.h"
#include "untDMEDI.h"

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
  tabSMercadoria = new QWidget;
  tabSNotaFCompra = new QWidget;
  tabSNotaFPedidos = new QWidget;
  tabSMercadoria->setEnabled(false);
  pgNelEDI->addTab(tabSMercadoria, QStringLiteral("Mercadorias"));
  pgNelEDI->addTab(tabSNotaFCompra, QStringLiteral("Notas Fiscais de Compra"));
  pgNelEDI->addTab(tabSNotaFPedidos, QStringLiteral("Pedidos"));
  tabPier8 = new TfrmPaginaPier8;
  pgNelEDI->addTab(tabPier8, QStringLiteral("Pier8"));
  pgNelEDI->setCurrentWidget(tabPier8);

  MREnter = new TMREnter(this);
  MREnter->ClassList = TMREnter::ListaPadrao() << QStringLiteral("TDateEdit");
}

bool TfrmNelEDI::FormCreate() {
  if (!DMEDI->ConectaBase(CaminhoEDIIni())) return false;
  if (!tabPier8->FormCreate(DMEDI->NelDatabase)) return false;
  for (int i = 0; i < 3; ++i) pgNelEDI->setTabVisible(i, false);
  return true;
}
