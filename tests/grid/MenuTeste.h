#pragma once
// Driving the grid's context menu with real presses and clicks.
#include <QMenu>
#include <QTest>

#include "NelDBGrid.h"

// "Word" is offered once the grid has its word-processor export.
template <typename TGrade>
constexpr bool TemExportacaoWord() {
  return requires(TGrade * g) { g->ExpDOC(nullptr); };
}

// The entries of a menu as the operator reads them ("-" for a separator).
inline QStringList Entradas(const QMenu* menu) {
  QStringList textos;
  for (const QAction* a : menu->actions()) textos << (a->isSeparator() ? QStringLiteral("-") : a->text());
  return textos;
}

inline QAction* AcaoDe(const QMenu* menu, const QString& texto) {
  for (QAction* a : menu->actions())
    if (a->text() == texto) return a;
  return nullptr;
}

// A right press at a point of a widget of the grid; returns the menu shown.
inline QMenu* PressionaDireito(TNelDBGrid* grid, QWidget* alvo, const QPoint& ponto) {
  QTest::mousePress(alvo, Qt::RightButton, {}, ponto);
  QTest::mouseRelease(alvo, Qt::RightButton, {}, ponto);
  return grid->_PopupMenuGrid;
}

// Clicks the entries of a path ("Exportar para", "Texto") in the open menu.
inline bool Escolhe(QMenu* menu, const QStringList& caminho) {
  for (const QString& texto : caminho) {
    if (!menu || !QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000)) return false;
    QAction* a = AcaoDe(menu, texto);
    if (!a || !a->isEnabled()) return false;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
    menu = a->menu();
  }
  return true;
}
