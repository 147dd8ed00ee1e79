#pragma once
// The page "Notas Fiscais de Compra": purchase invoices and their items, by
// issue date, supplier, entry deposit, invoice and purchase order; ticked
// invoices go to the purchase-invoice files, which the "Envio" page sends.
#include <QWidget>
#include <memory>

#include "TArmazemTela.h"

class QCheckBox;
class QPushButton;
class QTabWidget;
class TNelDateEdit;
class TNelDBGrid;
class TPaginaEnvio;

class TfrmPaginaNotasCompra : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmPaginaNotasCompra(QWidget* parent = nullptr);
  ~TfrmPaginaNotasCompra() override;
  void Liga(TArmazemPaginas& paginas, TNelDatabase* base);

  QTabWidget* pgNFC;
  TNelDateEdit* dtConsNFCEmiDe;
  TNelDateEdit* dtConsNFCEmiAte;
  TCampoCodigo Fornecedor;  // edtConsNFCFornec, pqConsNFCFornec, edtConsNFCDescFornec
  TCampoCodigo Deposito;    // edtConsNFCDeposito, pqConsNFCDeposito, edtConsNFCDescDeposito
  QLineEdit* edtConsNFCNotaFiscal;
  QLineEdit* edtConsNFCOrdCompra;
  QCheckBox* cbSincEstoque;
  QLabel* lbStatusNotaProgresso;
  QProgressBar* pBarStatusNota;
  QPushButton* btnConsNFCConsultar;
  QPushButton* btnConsNFCGravar;
  QPushButton* btnNFCFechar;
  TNelDBGrid* NelDBGridNotaCompra;
  TNelDBGrid* NelDBGridItensCompra;
  TPaginaEnvio* tabSNFCEnvio;

  void btnConsNFCConsultarClick();
  void btnConsNFCGravarClick();

 private:
  QWidget* CriaManutencao();
  TArmazemPaginas* FPaginas = nullptr;
  std::unique_ptr<TProgressoTela> FProgresso;
};
