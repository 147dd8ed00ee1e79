// The grid's exports and text import: the writers and their frame live in
// nel/exporta; the grid hands over its record set and, for the spreadsheet,
// its visible columns, and shows a long export's progress.
#include <QHeaderView>
#include <QProgressDialog>
#include <QTabWidget>
#include <algorithm>
#include <memory>

#include "NelColumn.h"
#include "NelDBGrid.h"
#include "NelExcecao.h"
#include "NelExportaMensagens.h"
#include "NelImportaTexto.h"
#include "NelJanelaOcupada.h"
#include "NelTable.h"
#include "NelTrabalho.h"

namespace {
// The export's progress in a bar that appears when the export runs long.
class TAndamento : public INelProgresso {
 public:
  explicit TAndamento(QWidget* dono) : FDono(dono) {}
  void Texto(const QString&) override {}
  void Maximo(int maximo) override {
    if (!FBarra) {
      FBarra = std::make_unique<QProgressDialog>(QStringLiteral("Exportando..."), QString(), 0, maximo, FDono);
      FBarra->setWindowTitle(NelExpMsg::Titulo);
      FBarra->setCancelButton(nullptr);
      FBarra->setMinimumDuration(1000);
      // The last rows' position may arrive with the end of the export: the
      // bar shows it full until the export is over instead of emptying.
      FBarra->setAutoReset(false);
    }
    FBarra->setMaximum(maximo);
  }
  void Posicao(int posicao) override {
    if (FBarra) FBarra->setValue(posicao);
  }

 private:
  QWidget* FDono;
  std::unique_ptr<QProgressDialog> FBarra;
};

// The writing runs as a job while the window waits, painting and taking no
// input: the record set the writer reads is the one this grid shows.
TNelRodaEscrita EmFundo(QWidget* grade) {
  return [grade](const TNelEscrita& escrita) {
    TAndamento andamento(grade->window());
    TNelTrabalho trabalho([&escrita](TNelControle& controle) { escrita(&controle); }, &andamento);
    TJanelaOcupada ocupada(grade);
    ocupada.Espera(trabalho);
    trabalho.RelancaErro();
  };
}
// The screen a grid shows, for the name of its exports: the outermost tab
// the grid stands on ("Pedidos", not "Manutenção"), else its window's title.
QString TelaDaGrade(const QWidget* grade) {
  QString tela;
  for (const QWidget* w = grade; w && w->parentWidget(); w = w->parentWidget())
    if (auto* abas = qobject_cast<const QTabWidget*>(w->parentWidget()->parentWidget()))
      if (const int aba = abas->indexOf(const_cast<QWidget*>(w)); aba >= 0) tela = abas->tabText(aba);
  return tela.isEmpty() ? grade->window()->windowTitle() : tela;
}
}  // namespace

void TNelDBGrid::ExportaComo(TNelFormatoExp formato) {
  QList<TNelColunaExp> colunas;
  for (TNelColumn* coluna : FColunas)
    if (coluna->Visible() && FDataSet && FDataSet->FindField(coluna->FieldName()))
      colunas.append({coluna->FieldName(), coluna->TitleCaption()});
  try {
    sdExp.Tela = TelaDaGrade(this);
    ExportaRecordSet(FDataSet, formato, sdExp, colunas, EmFundo(this));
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
  // What the operator sees, in the order the titles stand: taking a column out
  // of sight is how it is taken out of the report.
  TNelRelatorioPDF relatorio;
  relatorio.Chave = -1;
  const QHeaderView* titulos = horizontalHeader();
  for (int v = 0; v < titulos->count(); ++v) {
    const int i = titulos->logicalIndex(v);
    TNelColumn* c = Column(i);
    if (!c || !c->Visible() || isColumnHidden(i)) continue;
    const bool chave = ChavePDF.isEmpty() ? relatorio.Chave < 0 && !c->CheckBox()
                                          : c->FieldName().compare(ChavePDF, Qt::CaseInsensitive) == 0;
    if (chave) relatorio.Chave = int(relatorio.Colunas.size());
    relatorio.Colunas.append({c->FieldName(), c->TitleCaption(), c->Width() >= 0 ? c->Width() : columnWidth(i)});
  }
  relatorio.Chave = std::max(relatorio.Chave, 0);
  relatorio.Fonte = font();
  relatorio.Titulo = window()->windowTitle();
  relatorio.Rodape = RodapePDF;
  relatorio.Paisagem = pbPaisagem;
  try {
    if (vEmpresa && vEmpresa->Active()) {
      relatorio.Empresa = vEmpresa->FieldByName(QStringLiteral("EMP_NOME")).AsString();
      if (TNelField* logo = vEmpresa->FindField(QStringLiteral("EMP_LOGO"))) {
        // A binary blob may come back as text of one character per byte: its bytes, not its UTF-8.
        const QVariant v = logo->AsVariant();
        relatorio.Logo = v.typeId() == QMetaType::QString ? v.toString().toLatin1() : v.toByteArray();
      }
    }
    sdExp.Tela = TelaDaGrade(this);
    ExportaPDF(FDataSet, relatorio, sdExp, EmFundo(this));
  } catch (const ENelErro& e) {
    MostraErro(e);
  }
}
