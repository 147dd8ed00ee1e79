/*
 * Shows the filter form for a grid and removes the filter again. The form is built on first use,
 * kept for later openings and prepared before each showing.
 */
#include "NelDBFilterDialog.h"

#include "NelAguarde.h"
#include "NelDBGrid.h"
#include "NelFmDBFilterDialog.h"
#include "NelRecordSet.h"

TNelDBFilterDialog::TNelDBFilterDialog(QObject* owner) : QObject(owner) {}

TNelDBFilterDialog::~TNelDBFilterDialog() = default;

TFmDBFilterDialog* TNelDBFilterDialog::Formulario() {
  if (!FmFiltro) {
    FmFiltro = std::make_unique<TFmDBFilterDialog>();
    FmFiltro->oDBFilter = this;
  }
  return FmFiltro.get();
}

bool TNelDBFilterDialog::Execute() {
  // Without a record set there is nothing a condition could filter.
  if (!FDBGrid || !FDBGrid->DataSet() || !FDBGrid->DataSet()->Active()) return false;
  TFmDBFilterDialog* form = Formulario();
  form->oDBFilter = this;
  form->Prepara();
  return form->exec() == QDialog::Accepted;
}

void TNelDBFilterDialog::EmptyFilter() {
  // A form never opened has no lines to clear, and is not built just for this.
  if (FmFiltro) FmFiltro->LimpaLinhas();
  if (TNelRecordSet* R = FDBGrid ? FDBGrid->DataSet() : nullptr) {
    const TNelAguarde quieto(*R, TNelAguarde::SemCursor);
    R->SetFiltered(false);
    R->SetFilter(QString());
  }
  FColunas.clear();
  FCampos.clear();
}

bool TNelDBFilterDialog::ColunaFiltrada(const QString& fieldName) const {
  const TNelRecordSet* R = FDBGrid ? FDBGrid->DataSet() : nullptr;
  // The stored text must still be part of the active filter, so a filter replaced elsewhere marks
  // no column. The asterisks demand a whole name: "*COD*" is not found in "*CODCLIENTE*".
  return R && FDBGrid->Filtrar() && R->Filtered() && !FColunas.isEmpty() && R->Filter().contains(FColunas) &&
         FColunas.contains(fieldName) && FCampos.contains('*' + fieldName + '*', Qt::CaseInsensitive);
}
