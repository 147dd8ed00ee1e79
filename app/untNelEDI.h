#pragma once
// The main window "Zandor EDI": assembles the pages. The Pier8 page is always
// in use; the three warehouse pages show when EDI.ini switches the
// interchange on ([Armazem] Ativo=S) and its engine has started.
#include <QMainWindow>
#include <memory>

#include "TArmazemPaginas.h"
#include "TfrmPaginaPier8.h"

class QTabWidget;
class TBarraTrocas;
class TMREnter;
class TfrmPaginaMercadorias;
class TfrmPaginaNotasCompra;
class TfrmPaginaPedidos;

class TfrmNelEDI : public QMainWindow {
  Q_OBJECT
 public:
  explicit TfrmNelEDI(QWidget* parent = nullptr);
  ~TfrmNelEDI() override;

  // The start-up of the window; false when the application must end.
  bool FormCreate();

  // Controls, named as the screens name them.
  QTabWidget* pgNelEDI;
  TfrmPaginaMercadorias* tabSMercadoria;
  TfrmPaginaNotasCompra* tabSNotaFCompra;
  TfrmPaginaPedidos* tabSNotaFPedidos;
  TfrmPaginaPier8* tabPier8;
  TMREnter* MREnter;
  // The last good exchange per partner, once FormCreate knows the partners in use.
  TBarraTrocas* oBarraTrocas = nullptr;

  // The warehouse engine and the pages' flow; empty while the interchange is off.
  std::unique_ptr<TCorpEM> oCorpEM;
  std::unique_ptr<TArmazemPaginas> oArmazem;

 private:
  // Starts the engine and shows the pages; false (pages hidden) when the
  // settings cannot be read.
  bool IniciaArmazem(TNelDatabase* base);
  void AplicaLayoutsDoUsuario(TNelDatabase* base);
};
