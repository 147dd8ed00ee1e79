// The searches of the search form: loading the statement, running it, the
// selection table of multi-selection mode and the grid's columns.
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

#include "NelAguarde.h"
#include "NelDBGrid.h"
#include "NelDialogos.h"
#include "NelNomesTabelas.h"
#include "NelPesquisaMensagens.h"
#include "NelPesquisaSql.h"
#include "NelUsuarioErp.h"
#include "untCpoBusca.h"

namespace {
// The pair is replaced before the lone return, so a Windows line end gives one break and not two:
// "a\r\nb\rc" becomes a, b, c. An empty text gives one empty line, not an empty list.
QStringList LinhasDe(const QString& texto) {
  QString t = texto;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t.split(QLatin1Char('\n'));
}
}  // namespace

// The query is closed before its statement changes. Nothing is caught here, so an error from Open
// reaches the caller.
void AbreConsulta(TNelQuery& consulta, const QStringList& linhas) {
  consulta.Close();
  consulta.SQL().Clear();
  for (const QString& linha : linhas) consulta.SQL().Add(linha);
  consulta.Open();
}

// Leaves the record set on the first row whose text is exactly sTexto, case included. Without a
// match it goes back to the row it started from; a closed or empty set, or an unknown column,
// gives false before the cursor moves.
bool LocalizaTexto(TNelRecordSet& recordSet, const QString& sCampo, const QString& sTexto) {
  if (!recordSet.Active() || recordSet.IsEmpty()) return false;
  TNelField* campo = recordSet.FindField(sCampo);
  if (!campo) return false;
  TNelAguarde suspensos(recordSet, TNelAguarde::SemCursor);
  const TNelBookmark marca = recordSet.GetBookmark();
  for (recordSet.First(); !recordSet.Eof(); recordSet.Next())
    if (campo->AsString() == sTexto) return true;
  if (recordSet.BookmarkValid(marca)) recordSet.GotoBookmark(marca);
  return false;
}

void TfrmCpoBusca::SetBaseDados(TNelDatabase* base) {
  // TbBusca is not in the list: its columns and rows are copied from QryBusca.
  for (TNelQuery* consulta : {&QryBusca, &QryAux, &QryDbLocal, &QryAcesso}) consulta->SetDatabase(base);
}

// Fills the key and caption lists from one of two sources. A statement already in FSQL is used as
// it stands, and its column names serve as captions too; otherwise the row registered for vTabela
// supplies the statement, the window title, the form, the module and the captions. Either way it
// ends with a first search for an empty text.
void TfrmCpoBusca::CarregaPesquisa() {
  ImgCadastra->hide();
  if (!FSQL.join(QString()).trimmed().isEmpty()) {
    CbChave->clear();
    CbCaption->clear();
    // Opened only to learn the column names; ExecutaPesquisa builds its own statement from FSQL
    // and opens it in QryBusca.
    AbreConsulta(QryAux, FSQL);
    for (int i = 0; i < QryAux.FieldCount(); ++i) {
      CbChave->addItem(QryAux.Fields()[i].FieldName());
      CbCaption->addItem(QryAux.Fields()[i].FieldName());
    }
    QryAux.Close();
  } else {
    const QString sUsuario = UsuarioErp();
    AbreConsulta(QryAux, {SqlPesquisa(vTabela)});
    if (!QryAux.IsEmpty()) {
      CbChave->clear();
      CbCaption->clear();
      QString sComando = QryAux.FieldByName(QStringLiteral("PESQ_SQL")).AsString();
      setWindowTitle(QryAux.FieldByName(QStringLiteral("PESQ_DESC")).AsString());
      vForm = QryAux.FieldByName(QStringLiteral("PESQ_FORM")).AsString().trimmed();
      vbpl = QryAux.FieldByName(QStringLiteral("PESQ_BPL")).AsString().trimmed();
      const QString sTitulos = QryAux.FieldByName(QStringLiteral("PESQ_CAPT")).AsString();
      // The button starts hidden and appears only when the row names a form and the user has
      // access to it.
      if (!vForm.isEmpty() && TemAcesso(vForm, sUsuario)) ImgCadastra->show();
      // One caption per line, paired with the columns by position. Blank lines are dropped, so
      // "Código", an empty line and "Nome" give captions for columns 0 and 1, not 0 and 2.
      for (const QString& titulo : LinhasDe(sTitulos))
        if (!titulo.trimmed().isEmpty()) CbCaption->addItem(titulo.trimmed());
      sComando = ResolveTabelas(sComando);
      // Opening QryAux again replaces the registered row, so everything needed from it has to be
      // read before this line.
      AbreConsulta(QryAux, LinhasDe(sComando));
      for (int i = 0; i < QryAux.FieldCount(); ++i) CbChave->addItem(QryAux.Fields()[i].FieldName());
      // Kept with its table names already resolved: BuscaTexto runs its later searches from here.
      FSQL = LinhasDe(sComando);
    }
    QryAux.Close();
  }
  CbCaption->setCurrentIndex(CbCaption->count() ? 0 : -1);
  CbChave->setCurrentIndex(CbChave->count() ? 0 : -1);
  ExecutaPesquisa(FSQL, ColunaChave(), QString());
}

// Builds the statement, opens it and then rebuilds what depends on its columns, in that order:
// MontaTabelaSelecao reads the columns of the open query, and MontaColunas fills that table and
// connects the grid again. With no statement to run, the previous result stays.
void TfrmCpoBusca::ExecutaPesquisa(const QStringList& sSQL, const QString& sOrdem, const QString& sTexto) {
  if (FBuscando) return;
  TDadosBusca dados;
  dados.SQL = sSQL;
  dados.Where = FWhere;
  dados.Coluna = ColunaChave();
  dados.Texto = sTexto;
  dados.Tipo = CbTipo->currentIndex();
  dados.Ordem = sOrdem;
  const QStringList linhas = MontaSqlBusca(dados);
  if (linhas.isEmpty()) return;

  // A call that arrives while a search is running returns at the top. The flag is raised only
  // after the early returns, and both ways out below lower it.
  FBuscando = true;
  try {
    // The grid lets go while the result and the selection table are rebuilt.
    DBGrid1->SetDataSet(nullptr);
    {
      TNelAguarde suspensos(QryBusca, TNelAguarde::SemCursor);
      AbreConsulta(QryBusca, linhas);
    }
    ++FBuscas;
    MontaTabelaSelecao();
    MontaColunas();
  } catch (const std::exception& erro) {
    // Lowered before the message, so that a search requested while the message is showing is not
    // refused.
    FBuscando = false;
    MessageDlg(NelPesquisaMsg::TextoConsultaFalhou(QString::fromUtf8(erro.what())), windowTitle(), TNelIcone::Erro);
    return;
  }
  FBuscando = false;
}

// Gives the selection table the shape of the current result: "Sel" first, then each query column
// with its name, type and size. Query column i is therefore table column i + 1, which
// CopiaRegistros relies on. No rows are copied here.
void TfrmCpoBusca::MontaTabelaSelecao() {
  if (!QryBusca.Active()) QryBusca.Open();
  if (TbBusca.Active()) TbBusca.EmptyDataSet();
  TbBusca.Close();
  // Each search may return other columns, so those of the previous one must go before new ones are
  // defined.
  TbBusca.Fields().Clear();
  TbBusca.FieldDefs().Clear();
  TbBusca.FieldDefs().Add(QStringLiteral("Sel"), ftBoolean);
  for (int i = 0; i < QryBusca.FieldCount(); ++i) {
    const TNelField& campo = QryBusca.Fields()[i];
    TbBusca.FieldDefs().Add(campo.FieldName(), campo.DataType(), campo.Size());
  }
  TbBusca.CreateDataSet();
  for (int i = 0; i < TbBusca.FieldCount(); ++i) {
    TNelField& campo = TbBusca.Fields()[i];
    if (campo.DataType() != ftCurrency) continue;
    campo.SetCurrency(false);
    campo.SetDisplayFormat(QStringLiteral("#,0.00"));
  }
  TbBusca.Open();
}

// Refills the selection table with every row unticked. A new search thus loses the ticks, which is
// why BuscaTexto filters this table instead of searching again. Both sets end on their first row.
void TfrmCpoBusca::CopiaRegistros() {
  TNelAguarde suspensos({&QryBusca, &TbBusca}, TNelAguarde::SemCursor);
  TbBusca.EmptyDataSet();
  for (QryBusca.First(); !QryBusca.Eof(); QryBusca.Next()) {
    TbBusca.Append();
    TbBusca.Fields()[0].SetAsBoolean(false);
    // Values go across with their own type: no trip through text and back.
    for (int i = 0; i < QryBusca.FieldCount(); ++i)
      TbBusca.Fields()[i + 1].SetAsVariant(QryBusca.Fields()[i].AsVariant());
    TbBusca.Post();
  }
  QryBusca.First();
  TbBusca.First();
}

// Captions are paired with fields before the order changes, so each caption stays with its own
// column.
void TfrmCpoBusca::MontaColunas() {
  FColunas.clear();
  for (int i = 0; i < QryBusca.FieldCount(); ++i) {
    const QString sCampo = QryBusca.Fields()[i].FieldName();
    // A PESQUISA row with fewer captions than columns shows the column name.
    const QString sTitulo = i < CbCaption->count() ? CbCaption->itemText(i) : sCampo;
    FColunas << qMakePair(sCampo, sTitulo);
  }
  // The key column trades places with the first: COD, NOME, UF with key UF becomes UF, NOME, COD.
  // The loop starts at 1 because a key already in front needs no change.
  const QString sChave = ColunaChave();
  for (int k = 1; k < FColunas.size(); ++k)
    if (FColunas[k].first == sChave) {
      std::swap(FColunas[0], FColunas[k]);
      break;
    }
  // The rows are copied before AplicaColunas connects the grid to the table.
  if (FMultiCel) CopiaRegistros();
  AplicaColunas();
}

// Rebuilds the grid from FColunas without running a search, so MoveColunaChave can use it too. The
// tick column is not part of FColunas and stays in front whatever the order of the others.
void TfrmCpoBusca::AplicaColunas() {
  DBGrid1->SetDataSet(nullptr);
  DBGrid1->ClearColumns();
  if (FMultiCel) {
    TNelColumn* sel = DBGrid1->AddColumn(QStringLiteral("Sel"), QStringLiteral("Sel"), 20);
    sel->SetValueChecked(QStringLiteral("True"));
    sel->SetValueUnChecked(QStringLiteral("False"));
    sel->SetCheckBox(true);
    sel->SetCheckAll(true);
  }
  for (const auto& [sCampo, sTitulo] : std::as_const(FColunas)) DBGrid1->AddColumn(sCampo, sTitulo);
  DBGrid1->SetDataSet(FMultiCel ? static_cast<TNelRecordSet*>(&TbBusca) : &QryBusca);
}

// Looks for a field named like the title first and tries sColuna only when there is none; the k <
// 0 in both loop conditions ends the search at the first match.
void TfrmCpoBusca::MoveColunaChave(const QString& sTitulo, const QString& sColuna) {
  int k = -1;
  for (int i = 0; i < FColunas.size() && k < 0; ++i)
    if (FColunas[i].first.compare(sTitulo, Qt::CaseInsensitive) == 0) k = i;
  // Titles from PESQ_CAPT differ from the field names: the column of the same position then.
  for (int i = 0; i < FColunas.size() && k < 0; ++i)
    if (FColunas[i].first.compare(sColuna, Qt::CaseInsensitive) == 0) k = i;
  // Covers both -1, no such column, and 0, already in front. Below, the others keep their order:
  // COD, NOME, UF becomes UF, COD, NOME, unlike the swap in MontaColunas.
  if (k <= 0) return;
  FColunas.move(k, 0);
  AplicaColunas();
}

// With bSoSeMudou, a text that differs from the last one only in outer spaces starts nothing.
// Single selection goes back to the database; multi-selection filters the rows already copied.
void TfrmCpoBusca::BuscaTexto(bool bSoSeMudou) {
  const QString sAtual = EdtBusca->text();
  if (bSoSeMudou && sAtual.trimmed() == sTexto.trimmed()) return;
  sTexto = sAtual;
  if (!FMultiCel) {
    ExecutaPesquisa(FSQL, ColunaChave(), sAtual);
    return;
  }
  // Multi-selection: only the selection table is filtered, so ticks survive typing.
  if (!TbBusca.Active()) return;
  const QString sColuna = ColunaChave();
  try {
    TbBusca.SetIndexFieldNames(sColuna);
    // The old filter is switched off before its condition changes. A blank text leaves it off, and
    // all rows show.
    TbBusca.SetFiltered(false);
    if (!sAtual.trimmed().isEmpty()) {
      TbBusca.SetFilter(CondicaoBusca(sColuna, CbTipo->currentIndex(), sAtual));
      TbBusca.SetFiltered(true);
    }
  } catch (const std::exception& erro) {
    MessageDlg(NelPesquisaMsg::TextoConsultaFalhou(QString::fromUtf8(erro.what())), windowTitle(), TNelIcone::Erro);
  }
}

// Collects Campo from every ticked row; raises ENelErro when the selection table is not open.
QString TfrmCpoBusca::ListaSelecao(const QString& Campo) {
  if (!TbBusca.Active()) throw ENelErro(NelPesquisaMsg::ChaveNaoEncontrada);
  TNelField& campo = TbBusca.FieldByName(Campo);
  TNelField& sel = TbBusca.FieldByName(QStringLiteral("Sel"));
  TNelAguarde suspensos(TbBusca, TNelAguarde::SemCursor);
  // Rows ticked earlier may be hidden by the text typed since, and they belong to the selection
  // too.
  TbBusca.SetFiltered(false);
  QStringList valores;
  for (TbBusca.First(); !TbBusca.Eof(); TbBusca.Next())
    if (sel.AsBoolean()) valores << campo.AsString();
  return JuntaSelecao(valores);
}

// Access means that the statement returns at least one row. It has its own query because
// CarregaPesquisa calls it while QryAux is still open on the registered row.
bool TfrmCpoBusca::TemAcesso(const QString& sForm, const QString& sUsuario) {
  AbreConsulta(QryAcesso, SqlTemAcesso(sForm, sUsuario));
  const bool bPode = !QryAcesso.IsEmpty();
  QryAcesso.Close();
  return bPode;
}

// A statement without a brace has no markers, so the table names are not loaded for it.
QString TfrmCpoBusca::ResolveTabelas(const QString& sSQL) {
  if (!sSQL.contains(QLatin1Char('{'))) return sSQL;
  const TNomesTabelas nomes(VEmpresa, TNomesTabelas::CarregaArqLocal(QryDbLocal.Database()));
  return nomes.TrocaMarcadores(sSQL, TNomesTabelas::NomeComSufixo);
}
