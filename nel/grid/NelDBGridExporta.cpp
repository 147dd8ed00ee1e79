// The grid's exports and text import: the writers and their frame live in
// nel/exporta; the grid hands over its record set and, for the spreadsheet,
// its visible columns.
#include <QHeaderView>

#include "NelDBGrid.h"
#include "NelExcecao.h"
#include "NelImportaTexto.h"
#include "NelTable.h"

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

void TNelDBGrid::ExpPDF(bool pbPaisagem) {
  TNelRelatorioPDF relatorio;
  for (int i = 0; i < FColunas.size(); ++i) {
    TNelColumn* c = FColunas[i];
    const int largura = c->Width() >= 0     ? c->Width()
                        : isColumnHidden(i) ? horizontalHeader()->defaultSectionSize()
                                            : columnWidth(i);
    relatorio.Colunas.append({c->FieldName(), c->TitleCaption(), largura});
  }
  relatorio.Fonte = font();
  relatorio.Titulo = window()->windowTitle();
  relatorio.Rodape = RodapePDF;
  relatorio.Paisagem = pbPaisagem;
  try {
    if (vEmpresa && vEmpresa->Active()) {
      relatorio.Empresa = vEmpresa->FieldByName(QStringLiteral("EMP_NOME")).AsString();
      if (TNelField* logo = vEmpresa->FindField(QStringLiteral("EMP_LOGO")))
        relatorio.Logo = logo->AsVariant().toByteArray();
    }
    ExportaPDF(FDataSet, relatorio, sdExp);
  } catch (const ENelErro& e) {
    MostraErro(e);
  }
}
