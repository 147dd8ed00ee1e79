#pragma once
// The Pier8 page of the main window: filters, order grid and the three
// buttons. Its handlers read the controls and call the page's flow
// (TPier8Pagina), the same code the command line runs.
#include <QWidget>
#include <memory>

#include "TPier8Pagina.h"
#include "untPier8Transmissao.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TNelDatabase;
class TNelDateEdit;
class TNelDBGrid;
class TBarraRodada;
class TPesquisa;

class TfrmPaginaPier8 : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmPaginaPier8(QWidget* parent = nullptr);
  ~TfrmPaginaPier8() override;

  // The page's share of the start-up, on the open connection: the status
  // column, the company list, the settings, the searches and the grid. False
  // when the application must end.
  bool FormCreate(TNelDatabase* base);

  QString DBLocal(const QString& sTabela) const { return FPagina->DBLocal(sTabela); }
  TPier8Pagina& Pagina() { return *FPagina; }

  // Controls, named as the screens name them.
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
  QLabel* lblLegendaPier8;  // what the rows' colours mean
  QButtonGroup* rgPedidos;
  QButtonGroup* rgEnvio;
  QPushButton* btnPierCons;
  QPushButton* btnPierTrans;
  QPushButton* btnPierFechar;
  TNelDBGrid* NelDBGrid;
  // The window's status-bar line of runs (none: the page reports by message box only).
  TBarraRodada* oBarraRodada = nullptr;

  void cbEmpresaChange();
  void edtCodCliPierChange();
  void btnPierConsClick();
  void btnPierTransClick();
  void btnPedFecharClick();

 private:
  QWidget* CriaFiltros();
  void ConfiguraGrade();
  void DefineSqlPesquisas(TNelDatabase* base);
  TFiltroPier8 FiltroDaPagina() const;
  void ErroGeral(const QString& mensagem);
  void DesmarcaEnviados(const QList<TEnvioPier8>& envios);

  std::unique_ptr<TPier8Pagina> FPagina;
};
