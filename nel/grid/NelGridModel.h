#pragma once
// The grid's model: one row per visible record of the record set (filtered,
// in the record set's order), one column per grid column. It follows the
// record set's change notices and reads cells without moving its cursor.
#include <QAbstractTableModel>

#include "NelRecordSet.h"

class QFontMetrics;
class TNelDBGrid;
class TNelColumn;

class TNelGridModel : public QAbstractTableModel, public INelObservadorRecordSet {
  Q_OBJECT
 public:
  explicit TNelGridModel(TNelDBGrid* grid);
  ~TNelGridModel() override;

  void SetRecordSet(TNelRecordSet* recordSet);
  TNelRecordSet* RecordSet() const { return FRecordSet; }
  bool Ativo() const { return FRecordSet && FRecordSet->Active(); }
  // The record set takes no changes (a query with nothing to write back).
  bool SomenteLeitura() const { return !FRecordSet || !FRecordSet->CanModify(); }

  int rowCount(const QModelIndex& pai = QModelIndex()) const override;
  int columnCount(const QModelIndex& pai = QModelIndex()) const override;
  QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
  QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& indice) const override;
  bool setData(const QModelIndex& indice, const QVariant& valor, int papel = Qt::EditRole) override;

  // Field facts by name.
  QStringList NomesCampos() const;
  QString RotuloCampo(const QString& campo) const;
  bool CampoExiste(const QString& campo) const { return Campo(campo) >= 0; }
  TNelFieldType TipoCampo(const QString& campo) const;
  // The width of grid column `coluna` when none is given: room for the
  // field's display size (with `peloConteudo`, for the texts of its first
  // rows instead) and for its title, measured with the grid's fonts, from
  // kLarguraMinima up to LarguraMaxima.
  int LarguraPadrao(int coluna, const QString& titulo, const QFontMetrics& fm, const QFontMetrics& fmTitulo,
                    bool peloConteudo) const;
  static constexpr int kLarguraMinima = 40;
  static int LarguraMaxima(const QFontMetrics& fm, bool peloConteudo = false);

  // Cells of the visible row linha (from 0), without moving the cursor.
  QString Texto(int linha, const QString& campo) const;  // the value as text
  QVariant Valor(int linha, const QString& campo) const;
  // Moves to the row, edits, writes and posts; the silent abort of a handler leaves the row as it was.
  void GravaTexto(int linha, const QString& campo, const QString& texto);
  void GravaValor(int linha, const QString& campo, const QVariant& valor);
  void VaiPara(int linha);

  // The grid's columns changed (added, removed, renamed).
  void ColunasMudaram();
  void ColunaMudou(int coluna);

  void RecordSetMudou(TNelRecordSet& recordSet, const TNelAviso& aviso) override;

 private:
  int Campo(const QString& nome) const;
  int CampoDaColuna(int coluna) const;
  void RefazCampos();

  TNelDBGrid* FGrid;
  TNelRecordSet* FRecordSet = nullptr;
  QVector<int> FCampos;  // field index of each grid column, -1 when none
  int FLinhas = 0;
  bool FMovendo = false;
};
