#pragma once
// The page "Pedidos": orders with their items and invoices, by issue and
// delivery dates, customer, invoice and order; the ticked rows go to the
// order, cancellation or outbound-invoice files ("Opções Arquivos"); the
// "Envio" page sends them.
#include <QWidget>
#include <memory>

#include "TArmazemTela.h"

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QTabWidget;
class TNelDateEdit;
class TNelDBGrid;
class TPaginaEnvio;

class TfrmPaginaPedidos : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmPaginaPedidos(QWidget* parent = nullptr);
  ~TfrmPaginaPedidos() override;
  void Liga(TArmazemPaginas& paginas, TNelDatabase* base);

  QTabWidget* pgPed;
  TNelDateEdit* dtConsPedEmiDe;
  TNelDateEdit* dtConsPedEmiAte;
  TNelDateEdit* dtConsPedEntDe;
  TNelDateEdit* dtConsPedEntAte;
  TCampoCodigo Cliente;  // edtPedCodCli, pqPedCliente, edtPedDescCli
  QLineEdit* edtPedNrPed;
  TPesquisa* pqPedNrPed;
  QLineEdit* edtPedNota;
  TPesquisa* pqPedNota;
  QButtonGroup* rgPedManunOpcoes;
  QWidget* gbPedProgress;
  QLabel* lbStatusProgresso;
  QProgressBar* pBarStatus;
  QPushButton* btnConsPedConsultar;
  QPushButton* btnConsPedGravar;
  QPushButton* btnPedFechar;
  TNelDBGrid* NelDBGridPedidos;
  TNelDBGrid* NelDBGridPedidosItens;
  TNelDBGrid* NelDBGridNotas;
  TPaginaEnvio* tabSPedEnvio;

  void btnConsPedConsultarClick();
  void btnConsPedGravarClick();

 private:
  QWidget* CriaManutencao();
  void ConfiguraGrades();
  TArmazemPaginas* FPaginas = nullptr;
  std::unique_ptr<TProgressoTela> FProgresso;
};
