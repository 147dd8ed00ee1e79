// The grid's exports and text import: the writers and their frame live in
// nel/exporta; the grid hands over its record set and, for the spreadsheet,
// its visible columns, and shows a long export's progress.
#include <QCoreApplication>
#include <QHeaderView>
#include <QProgressDialog>
#include <memory>

#include "NelDBGrid.h"
#include "NelExcecao.h"
#include "NelExportaMensagens.h"
#include "NelImportaTexto.h"
#include "NelTable.h"

namespace {
// The export's progress in a bar that appears when the export runs long; the
// window keeps painting in between, and what the user types or clicks waits
// until the export is over (the record set is being read).
class TAndamento {
 public:
  explicit TAndamento(QWidget* dono) : FDono(dono) {}
  TNelProgresso Progresso() {
    return [this](int feitas, int total) { Avanca(feitas, total); };
  }

 private:
  void Avanca(int feitas, int total) {
    if (!FBarra) {
      FBarra = std::make_unique<QProgressDialog>(QStringLiteral("Exportando..."), QString(), 0, total, FDono);
      FBarra->setWindowTitle(NelExpMsg::Titulo);
      FBarra->setCancelButton(nullptr);
      FBarra->setMinimumDuration(1000);
    }
    FBarra->setValue(feitas);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }

  QWidget* FDono;
  std::unique_ptr<QProgressDialog> FBarra;
};
}  // namespace

void TNelDBGrid::ExportaComo(TNelFormatoExp formato) {
  QList<TNelColunaExp> colunas;
  for (TNelColumn* coluna : FColunas)
    if (coluna->Visible() && FDataSet && FDataSet->FindField(coluna->FieldName()))
      colunas.append({coluna->FieldName(), coluna->TitleCaption()});
  TAndamento andamento(window());
  try {
    ExportaRecordSet(FDataSet, formato, sdExp, colunas, andamento.Progresso());
  } catch (const ENelErro& e) {
    MostraErro(e);
  }
}

void TNelDBGrid::ExpTXT(QObject*) { ExportaComo(TNelFormatoExp::Txt); }
void TNelDBGrid::ExpHTML(QObject*) { ExportaComo(TNelFormatoExp::Html); }
void TNelDBGrid::ExpXML(QObject*) { ExportaComo(TNelFormatoExp::Xml); }
void TNelDBGrid::ExpDOC(QObject*) { ExportaComo(TNelFormatoExp::Doc); }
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
  TAndamento andamento(window());
  try {
    if (vEmpresa && vEmpresa->Active()) {
      relatorio.Empresa = vEmpresa->FieldByName(QStringLiteral("EMP_NOME")).AsString();
      if (TNelField* logo = vEmpresa->FindField(QStringLiteral("EMP_LOGO"))) {
        // A binary blob may come back as text of one character per byte: its bytes, not its UTF-8.
        const QVariant v = logo->AsVariant();
        relatorio.Logo = v.typeId() == QMetaType::QString ? v.toString().toLatin1() : v.toByteArray();
      }
    }
    ExportaPDF(FDataSet, relatorio, sdExp, andamento.Progresso());
  } catch (const ENelErro& e) {
    MostraErro(e);
  }
}
