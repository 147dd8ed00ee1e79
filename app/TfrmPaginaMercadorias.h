#pragma once
// The page "Mercadorias": goods filtered by code and deposit, ticked and
// written to the goods file. The handlers call the pages' flow (TArmazemPaginas).
#include <QWidget>

#include "TArmazemTela.h"

class QPushButton;
class TNelDBGrid;
class TNelEditGridPesquisa;

class TfrmPaginaMercadorias : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmPaginaMercadorias(QWidget* parent = nullptr);
  ~TfrmPaginaMercadorias() override;
  // Binds the page to the flow once the engine has started.
  void Liga(TArmazemPaginas& paginas, TNelDatabase* base);

  TCampoCodigo Material;  // edtConsMercCodMat, pqConsMercMaterial, edtConsMercDescMat
  TCampoCodigo Deposito;  // edtCodDeposito, pqConsMercDeposito, edtDescDeposito
  // Finds a product by words of its description; the choice fills the code.
  TNelEditGridPesquisa* edtProcuraMerc;
  QPushButton* btnConsMercConsultar;
  QPushButton* btnConsMercGravar;
  QPushButton* btnConsMercEnviar;
  QPushButton* btnMercFechar;
  TNelDBGrid* NelDBGridMerc;

  void btnConsMercConsultarClick();
  void btnConsMercGravarClick();

 private:
  TArmazemPaginas* FPaginas = nullptr;
  bool FProcuraPendente = false;  // "Procurar" searched since its last choice
};
