// The grid's context menu: filter, sort, colour scale, hiding and showing
// columns, print, export and import.
#include <QHeaderView>
#include <QMenu>

#include "NelDBFilterDialog.h"
#include "NelDBGrid.h"
#include "NelRecordSet.h"

namespace {
// An entry of the grid (its action ends with the grid, even in a screen's menu).
QAction* Entrada(QMenu* menu, const QString& texto, TNelDBGrid* grade, std::function<void()> acao) {
  // The connection is made with the grid as context object, so a screen's menu that outlives the
  // grid cannot call into a deleted one.
  QAction* a = menu->addAction(texto);
  // RemoveEntradas finds the grid's entries by this mark; an entry without it would stay and
  // appear twice at the next opening.
  a->setData(TNelDBGrid::kTagEntradaGrade);
  QObject::connect(a, &QAction::triggered, grade, std::move(acao));
  return a;
}

QMenu* SubMenu(QMenu* menu, const QString& texto) {
  // The menu is made the parent because RemoveEntradas deletes only sub-menus whose parent is the
  // menu being rebuilt.
  auto* sub = new QMenu(texto, menu);
  sub->menuAction()->setData(TNelDBGrid::kTagEntradaGrade);
  menu->addMenu(sub);
  return sub;
}

void Separador(QMenu* menu) { menu->addSeparator()->setData(TNelDBGrid::kTagEntradaGrade); }

// The grid's entries of the previous build go, with their sub-menus.
void RemoveEntradas(QMenu* menu) {
  // The walk uses its own copy of the list, since removing and deleting actions changes the menu's
  // list.
  const QList<QAction*> acoes = menu->actions();
  for (auto it = acoes.rbegin(); it != acoes.rend(); ++it) {
    // Entries a screen put in its own menu do not carry the mark and stay where they are.
    if ((*it)->data() != QVariant(TNelDBGrid::kTagEntradaGrade)) continue;
    menu->removeAction(*it);
    if (QMenu* sub = (*it)->menu(); sub && sub->parent() == menu)
      delete sub;  // its menu action goes with it
    else if ((*it)->parent() == menu)
      delete *it;
  }
}

// "Word" appears once the grid has its word-processor export.
template <typename TGrade>
void EntradaWord(QMenu* exportar, TGrade* grade) {
  // The test sits in a template so that a grid type without ExpDOC merely loses the entry; in an
  // ordinary function the missing method would not compile.
  if constexpr (requires { grade->ExpDOC(nullptr); })
    exportar->addAction(QStringLiteral("Word"), grade, [grade] { grade->ExpDOC(nullptr); });
}
}  // namespace

// Uses the pressed column's menu first, then the grid's FPopupMenu, and last a menu of its own,
// made once and reused.
void TNelDBGrid::MontaMenu(const QPoint& posicaoGlobal, int coluna) {
  TNelColumn* pressionada = Column(coluna);
  // A menu the grid made itself stays its own: no separator before the grid's
  // entries, and it goes with the grid.
  QMenu* menu = pressionada ? pressionada->PopupMenu() : nullptr;
  if (!menu) menu = FPopupMenu;
  // Must be taken before the fallback below, or the grid's own menu would count as the screen's
  // and open with a separator.
  const bool bMenuDaTela = menu != nullptr;
  if (!menu) {
    if (!FMenuProprio) FMenuProprio = new QMenu(this);
    menu = FMenuProprio;
  }
  _PopupMenuGrid = menu;
  // The entries are rebuilt at each opening, because which ones appear or are enabled depends on
  // the data set and the hidden columns of the moment.
  RemoveEntradas(menu);
  AdicionaEntradas(menu, bMenuDaTela, pressionada != nullptr);
  // A press outside the columns keeps the earlier index, which ExibirColuna then uses as the place
  // for shown columns.
  if (pressionada) iColumnIndex = coluna;
  menu->popup(posicaoGlobal);
}

void TNelDBGrid::AdicionaEntradas(QMenu* menu, bool bMenuDaTela, bool bNaColuna) {
  const bool bMemoria = FDataSet && FDataSet->EhMemoria();
  if (bMenuDaTela) Separador(menu);
  // An empty record set still gets the entry while it has a filter text: the filter may be what
  // hides every row, and this is the way back to it.
  if (FFilterDialog && FDataSet && FDataSet->Active() && (!FDataSet->IsEmpty() || !FDataSet->Filter().isEmpty()))
    Entrada(menu, QStringLiteral("Filtrar"), this, [this] { AbrirFiltro(); });
  if (FOrdenacao && bMemoria)
    Entrada(menu, QStringLiteral("Limpar ordenação"), this, [this] {
      LimparOrdenacao();
    })->setEnabled(OrdenacaoAtiva());
  if (bMemoria) Entrada(menu, QStringLiteral("Escala de cor"), this, [this] { EscalaCor(); });
  // Disabled off the columns, because iColumnIndex may still name a column pressed earlier and
  // that one would be hidden.
  Entrada(menu, QStringLiteral("Ocultar coluna"), this, [this] { OcultarColuna(); })->setEnabled(bNaColuna);
  PreencheExibirColuna(SubMenu(menu, QStringLiteral("Exibir coluna")));
  if (FExporta) {
    Separador(menu);
    QMenu* imprimir = SubMenu(menu, QStringLiteral("Imprimir"));
    imprimir->addAction(QStringLiteral("Retrato"), this, [this] { ExpPDFRetrato(); });
    imprimir->addAction(QStringLiteral("Paisagem"), this, [this] { ExpPDFPaisagem(); });
    QMenu* exportar = SubMenu(menu, QStringLiteral("Exportar para"));
    EntradaWord(exportar, this);
    exportar->addAction(QStringLiteral("Excel"), this, [this] { ExpXLS(); });
    exportar->addAction(QStringLiteral("Texto"), this, [this] { ExpTXT(); });
    exportar->addAction(QStringLiteral("XML"), this, [this] { ExpXML(); });
    exportar->addAction(QStringLiteral("HTML"), this, [this] { ExpHTML(); });
    if (bMemoria) Entrada(menu, QStringLiteral("Importar"), this, [this] { ImportarTXT(); });
  }
}

// Lists the hidden columns in the order their titles stand, not in the order of FColunas.
void TNelDBGrid::PreencheExibirColuna(QMenu* exibir) {
  QHeaderView* titulos = horizontalHeader();
  int ocultas = 0;
  for (int v = 0; v < FColunas.size(); ++v) {
    TNelColumn* c = Column(titulos->logicalIndex(v));
    if (!c || c->Visible()) continue;
    // The action keeps the index and not the pointer; ExibirColuna looks the column up again when
    // the entry is chosen.
    const int indice = c->Index();
    exibir->addAction(c->TitleCaption(), this, [this, indice] { ExibirColuna(indice); })->setData(indice);
    ++ocultas;
  }
  // With one hidden column "Todas" would only repeat its entry; with three there are three
  // entries, a separator and "Todas".
  if (ocultas >= 2) {
    exibir->addSeparator();
    exibir->addAction(QStringLiteral("Todas"), this, [this] { ExibirColuna(kTagTodas); })->setData(kTagTodas);
  }
  exibir->menuAction()->setEnabled(ocultas > 0);
}

void TNelDBGrid::AbrirFiltro() {
  if (NelFilterDialog) NelFilterDialog->Execute();
}
