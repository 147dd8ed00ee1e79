#pragma once
// The form "Filtrar dados" of the grid's filter dialog: up to three condition
// rows (connector, column, operator, value) kept in the record set TbColunas.
// Confirming hands the rows to AplicaFiltro (NelFiltroCondicoes.h).
#include <QDialog>
#include <QList>
#include <QStringList>

#include "NelFiltroCondicoes.h"
#include "NelRecordSet.h"

class TNelDBFilterDialog;
class TNelPainelCondicao;
class QPushButton;

class TFmDBFilterDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TFmDBFilterDialog(QWidget* parent = nullptr);
  ~TFmDBFilterDialog() override;

  // Field names of the grid's columns, index-aligned with the column combo boxes.
  QStringList oListColumns;
  TNelDBFilterDialog* oDBFilter = nullptr;
  // The condition rows, and their copy taken when the form is shown (for cancelling).
  TNelClientDataSet TbColunas;
  TNelClientDataSet TbOri;

  // Before each showing: the rows are copied to TbOri and an empty column
  // list is taken from the grid's columns.
  void Prepara();
  // Rows and column list emptied (the dialog's EmptyFilter).
  void LimpaLinhas();
  QList<TNelCondicaoFiltro> Linhas();
  // The confirmation button's work: on success the form closes with OK.
  void Confirma();
  // Any close but OK gives back the rows of the showing.
  void done(int resultado) override;

 private:
  void AdicionaLinha();
  void RemoveLinha(int linha);
  void GravaLinha(int linha);
  void MostraLinhas();

  QWidget* FArea = nullptr;
  QList<TNelPainelCondicao*> FPaineis;
  QStringList FCaptions;
  QPushButton* btnConfirmar = nullptr;
  QPushButton* btnCancelar = nullptr;
};
