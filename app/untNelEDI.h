#pragma once
// The main window "Zandor EDI": the Pier8 page with its filters, order grid
// and buttons; the three warehouse pages exist but stay hidden.
#include <QMainWindow>

#include "TPier8Pagina.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TMREnter;
class TNelDateEdit;
class TNelDBGrid;
class TPesquisa;

class TfrmNelEDI : public QMainWindow {
  Q_OBJECT
public:
  explicit TfrmNelEDI(QWidget* parent = nullptr);
  ~TfrmNelEDI() override;

  // The start-up of the window; false when the application must end.
  bool FormCreate();

  QString DBLocal(const QString& sTabela) const { return FPagina->DBLocal(sTabela); }
  TPier8Pagina& Pagina() { return *FPagina; }

  // Controls, named as the screens name them.
  QTabWidget* pgNelEDI;
  QWidget* tabSMercadoria;
  QWidget* tabSNotaFCompra;
  QWidget* tabSNotaFPedidos;
  QWidget* tabPier8;
  QComboBox* cbEmpresa;
  TNelDateEdit* dtEmiPierIni;
  TNelDateEdit* dtEmiPierFim;
  QLineEdit* edtCodCliPier;
  TPesquisa* pqClientePier;
  QLineEdit* edtDescCliPier;
  QLineEdit* edtPedidoPier;
  TPesquisa* pqPedidoPier;
  QLineEdit* edtNotaPier;
  TPesquisa* pqNotaPier;
  QButtonGroup* rgPedidos;
  QButtonGroup* rgEnvio;
  QPushButton* btnPierCons;
  QPushButton* btnPierTrans;
  QPushButton* btnPierFechar;
  TNelDBGrid* NelDBGrid;
  TMREnter* MREnter;

  void cbEmpresaChange();
  void edtCodCliPierChange();
  void btnPierConsClick();
  void btnPierTransClick();
  void btnPedFecharClick();

private:
  QWidget* CriaPaginaPier8();
  void ConfiguraGrade();
  void DefineSqlPesquisas();
  TFiltroPier8 FiltroDaPagina() const;
  void ErroGeral(const QString& mensagem);

  std::unique_ptr<TPier8Pagina> FPagina;
};
