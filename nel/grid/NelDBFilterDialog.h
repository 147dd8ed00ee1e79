#pragma once
// The filter dialog each grid owns: shows "Filtrar dados", applies the
// confirmed conditions to the grid's record set and remembers them for the
// funnel marker in the titles.
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <memory>

class TNelDBGrid;
class TFmDBFilterDialog;

class TNelDBFilterDialog : public QObject {
  Q_OBJECT

 public:
  explicit TNelDBFilterDialog(QObject* owner = nullptr);
  ~TNelDBFilterDialog() override;

  // The grid whose record set is filtered (empty once the grid is gone).
  TNelDBGrid* DBGrid() const { return FDBGrid; }
  void SetDBGrid(TNelDBGrid* grid) { FDBGrid = grid; }
  // The complete filter text of the last confirmation that had conditions.
  const QString& Colunas() const { return FColunas; }
  // "*" + field name + "*" per condition of the last confirmation.
  const QStringList& Campos() const { return FCampos; }

  // Shows the form modally; true when it was confirmed.
  bool Execute();
  // Drops the conditions and the whole filter of the record set (the screen's own part too).
  void EmptyFilter();
  // Whether the funnel belongs in the title of the column of fieldName.
  bool ColunaFiltrada(const QString& fieldName) const;

  // The form, created at the first showing.
  TFmDBFilterDialog* Formulario();

 private:
  friend class TFmDBFilterDialog;
  QPointer<TNelDBGrid> FDBGrid;
  std::unique_ptr<TFmDBFilterDialog> FmFiltro;
  QString FColunas;
  QStringList FCampos;
};
