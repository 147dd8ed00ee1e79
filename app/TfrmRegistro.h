#pragma once
// "Registro": the daily event logs of the home folder, newest line first,
// narrowed by day range, kind, title, free text and order number (that
// order's history with both partners). Reads the files only when opened and
// on "Atualizar"; the filters work on what was read.
#include <QDialog>

#include "NelRecordSet.h"
#include "untLeituraRegistro.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TNelDateEdit;
class TNelDBGrid;
class TDetalheRegistro;

class TfrmRegistro : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmRegistro(QWidget* parent = nullptr);
  ~TfrmRegistro() override;

  // Only the lines written between these two marks (a run's), until the
  // operator changes a date.
  void MostraRodada(const TMarcaRegistro& inicio, const TMarcaRegistro& fim);
  // Reads the files again and applies the filters.
  void Atualiza();
  // The box with the whole line shown at that row of the grid (a double click opens it).
  TDetalheRegistro* MostraDetalhe(int linha);

  TNelDateEdit* dtRegistroDe;
  TNelDateEdit* dtRegistroAte;
  QComboBox* cbRegistroTipo;
  QComboBox* cbRegistroTitulo;
  QLineEdit* edtRegistroTexto;
  QLineEdit* edtRegistroPedido;
  QPushButton* btnRegistroAtualizar;
  QPushButton* btnRegistroArquivo;
  TNelDBGrid* NelDBGridRegistro;
  QLabel* lblRegistroLinhas;
  TNelRecordSet tbRegistro;

 protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;

 private:
  QString Campo(int linha, const char* campo) const;
  TFiltroRegistro FiltroDaTela() const;
  void Filtra();
  void DatasMudaram();

  QList<TLinhaRegistro> FLinhas;
  TMarcaRegistro FInicioRodada, FFimRodada;
};

// Opens the viewer beside `pai` (non-modal, freed on close); with marks, on
// the lines between them.
TfrmRegistro* AbreRegistro(QWidget* pai, const TMarcaRegistro& inicio = {}, const TMarcaRegistro& fim = {});
