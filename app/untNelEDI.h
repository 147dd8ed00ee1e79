#pragma once
// The main window "Zandor EDI": assembles the pages. The Pier8 page is the
// one in use; the three warehouse pages exist but stay hidden.
#include <QMainWindow>

#include "TfrmPaginaPier8.h"

class QTabWidget;
class TMREnter;

class TfrmNelEDI : public QMainWindow {
  Q_OBJECT
 public:
  explicit TfrmNelEDI(QWidget* parent = nullptr);

  // The start-up of the window; false when the application must end.
  bool FormCreate();

  // Controls, named as the screens name them.
  QTabWidget* pgNelEDI;
  QWidget* tabSMercadoria;
  QWidget* tabSNotaFCompra;
  QWidget* tabSNotaFPedidos;
  TfrmPaginaPier8* tabPier8;
  TMREnter* MREnter;
};
