#pragma once
// TfrmCpoBusca, the "Pesquisa Padrão" form: a column to search by, the kind
// ("Iniciando"/"Contendo"), the text, and the matching rows in a grid that
// follows the typing once a second. In multi-selection mode the rows are
// copied into TbBusca with a "Sel" check-box column and typing only filters it.
#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

#include "NelQuery.h"
#include "NelRecordSet.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;
class TNelDBGrid;
class TNelDatabase;
class TPesquisa;

class TfrmCpoBusca : public QDialog {
  Q_OBJECT
 public:
  using TEventoFecha = std::function<void(TPesquisa* sender)>;

  explicit TfrmCpoBusca(QWidget* parent = nullptr);
  ~TfrmCpoBusca() override;

  // The connection of the four queries.
  void SetBaseDados(TNelDatabase* base);

  QString sTabela() const { return vTabela; }
  void SetsTabela(const QString& v) { vTabela = v; }
  QString sChave() const { return vChave; }
  void SetsChave(const QString& v) { vChave = v; }
  QString sEmpresa() const { return VEmpresa; }
  void SetsEmpresa(const QString& v) { VEmpresa = v; }
  QString sIndice() const { return vIndice; }
  void SetsIndice(const QString& v) { vIndice = v; }
  QStringList LCampos() const { return FCampos; }
  void SetLCampos(const QStringList& v) { FCampos = v; }
  QStringList SLWhere() const { return FWhere; }
  void SetSLWhere(const QStringList& v) { FWhere = v; }
  QStringList SLSQL() const { return FSQL; }
  void SetSLSQL(const QStringList& v) { FSQL = v; }
  TNelRecordSet* sTable() const { return FTable; }
  void SetsTable(TNelRecordSet* v) { FTable = v; }
  bool bMultiCel() const { return FMultiCel; }
  void SetbMultiCel(bool v) { FMultiCel = v; }
  TEventoFecha EFecha() const { return EOnFecha; }
  void SetEFecha(TEventoFecha v) { EOnFecha = std::move(v); }

  // The ticked values of a column ready for IN ('...'): A','C.
  QString ListaSelecao(const QString& Campo);
  // Runs the search: the statement, the ORDER BY column (empty: none) and the text.
  void ExecutaPesquisa(const QStringList& sSQL, const QString& sOrdem, const QString& sTexto);
  // Whether the ERP user may add records through the form of that class.
  bool TemAcesso(const QString& sForm, const QString& sUsuario);
  // Replaces the {TABLE} placeholders of a statement (ARQLOCAL or the company suffix).
  QString ResolveTabelas(const QString& sSQL);

  // The button that opened the form.
  TPesquisa* fPesquisa = nullptr;

  // The form's controls, named as the ERP's search names them.
  QFrame* Panel1 = nullptr;
  QLabel* Label2 = nullptr;
  QComboBox* CbCaption = nullptr;
  QComboBox* CbTipo = nullptr;
  QLabel* Label1 = nullptr;
  QFrame* shUsuario = nullptr;
  QLineEdit* EdtBusca = nullptr;
  QToolButton* imgConsulta = nullptr;
  QToolButton* ImgCadastra = nullptr;
  QComboBox* CbChave = nullptr;
  QFrame* Panel3 = nullptr;
  QPushButton* BitBtn2 = nullptr;
  QPushButton* BitBtn3 = nullptr;
  TNelDBGrid* DBGrid1 = nullptr;
  QTimer* Timer1 = nullptr;
  TNelQuery QryBusca;
  TNelQuery QryAux;
  TNelQuery QryDbLocal;
  TNelQuery QryAcesso;
  TNelClientDataSet TbBusca;

  // Searches that reached the database since the form opened.
  int BuscasExecutadas() const { return FBuscas; }

 protected:
  void showEvent(QShowEvent* evento) override;
  void done(int resultado) override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;

 private:
  void MontaTela();
  void FormShow();
  void CarregaPesquisa();
  void MontaTabelaSelecao();
  void CopiaRegistros();
  void MontaColunas();
  void AplicaColunas();
  void MoveColunaChave(const QString& sTitulo, const QString& sColuna);
  QString ColunaChave() const;
  void BuscaTexto(bool bSoSeMudou);
  void Timer1Timer();
  void imgConsultaClick();
  void ImgCadastraClick();
  void CbCaptionChange(int indice);
  void DBGrid1TitleClick(const QString& sCampo);
  void DBGrid1DblClick();
  void EdtBuscaExit(QWidget* novoFoco);
  void BitBtn2Click();
  void BitBtn3Click();
  void LiberaCadastros();

  QString sTexto;
  QString vTabela;
  QString vChave;
  QString VEmpresa;
  QString vIndice;
  QString vbpl;
  QString vForm;
  QStringList FCampos;
  QStringList FWhere;
  QStringList FSQL;
  TNelRecordSet* FTable = nullptr;
  bool FMultiCel = false;
  TEventoFecha EOnFecha;

  bool FMostrado = false;
  bool FBuscando = false;
  bool FConfirmado = false;
  int FBuscas = 0;
  QList<QPointer<QWidget>> FCadastros;
  // The data columns of the grid in their order: field name and title.
  QList<QPair<QString, QString>> FColunas;
};

// Makes current the first row whose column sCampo reads as sTexto; the
// position stays when no row does. Whether one was found.
bool LocalizaTexto(TNelRecordSet& recordSet, const QString& sCampo, const QString& sTexto);
// Runs the lines in the query (closed first).
void AbreConsulta(TNelQuery& consulta, const QStringList& linhas);

// The most recently opened search form; null once it has closed.
extern QPointer<TfrmCpoBusca> frmCpoBusca;
