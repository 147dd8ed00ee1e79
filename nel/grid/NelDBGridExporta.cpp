// The grid's exports and text import: the writers and their frame live in
// nel/exporta; the grid hands over its record set and, for the spreadsheet,
// its visible columns.
#include "NelDBGrid.h"
#include "NelExcecao.h"
#include "NelImportaTexto.h"

void TNelDBGrid::ExportaComo(TNelFormatoExp formato) {
  QList<TNelColunaExp> colunas;
  for (TNelColumn* coluna : FColunas)
    if (coluna->Visible() && FDataSet && FDataSet->FindField(coluna->FieldName()))
      colunas.append({coluna->FieldName(), coluna->TitleCaption()});
  try {
    ExportaRecordSet(FDataSet, formato, sdExp, colunas);
  } catch (const ENelErro& e) {
    MostraErro(e);
  }
}

void TNelDBGrid::ExpTXT(QObject*) { ExportaComo(TNelFormatoExp::Txt); }
void TNelDBGrid::ExpHTML(QObject*) { ExportaComo(TNelFormatoExp::Html); }
void TNelDBGrid::ExpXML(QObject*) { ExportaComo(TNelFormatoExp::Xml); }
void TNelDBGrid::ExpXLS(QObject*) { ExportaComo(TNelFormatoExp::Xlsx); }

void TNelDBGrid::ImportarTXT(QObject*) {
  try {
    ImportaTXT(FDataSet, odImp);
  } catch (const ENelErro& e) {
    MostraErro(e);
  }
}
