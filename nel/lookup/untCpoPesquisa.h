#pragma once
// TPesquisa: the small search button beside a code field. A click (or F4 in
// the field next to it, through TMREnter) opens the modal "Pesquisa Padrão"
// form; on confirmation OnFechaPesquisa runs while the form is still open and
// reads the chosen values with RetornoPesquisa.
#include <QPointer>
#include <QStringList>
#include <QToolButton>
#include <QVariant>
#include <functional>

class TNelDatabase;
class TNelRecordSet;
class TfrmCpoBusca;

class TPesquisa : public QToolButton {
  Q_OBJECT
  Q_PROPERTY(QString BuscaTabela READ BuscaTabela WRITE SetBuscaTabela)
  Q_PROPERTY(QString BuscaCampo READ BuscaCampo WRITE SetBuscaCampo)
  Q_PROPERTY(QStringList Filtro READ Filtro WRITE SetFiltro)
  Q_PROPERTY(QStringList BuscaSQL READ BuscaSQL WRITE SetBuscaSQL)
  Q_PROPERTY(int BuscaTipo READ BuscaTipo WRITE SetBuscaTipo)
  Q_PROPERTY(bool MultiSelecao READ MultiSelecao WRITE SetMultiSelecao)
  Q_PROPERTY(int LarguraTela READ LarguraTela WRITE SetLarguraTela)
  Q_PROPERTY(QString FormCadastro READ FormCadastro WRITE SetFormCadastro)
  Q_PROPERTY(QString BplCadastro READ BplCadastro WRITE SetBplCadastro)

 public:
  // The confirmation event; the sender is the button.
  using TEventoFecha = std::function<void(TPesquisa* sender)>;

  explicit TPesquisa(QWidget* parent = nullptr);
  ~TPesquisa() override;

  // ERP table searched: key of its PESQUISA row and base name of the company suffix.
  QString BuscaTabela() const { return vTabela; }
  void SetBuscaTabela(const QString& v) { vTabela = v; }
  // Key column, located on open and on confirmation.
  QString BuscaCampo() const { return vCampo; }
  void SetBuscaCampo(const QString& v) { vCampo = v; }
  // Extra condition lines of the WHERE clause (assignment copies the lines).
  QStringList Filtro() const { return vCampoList; }
  void SetFiltro(const QStringList& linhas) { vCampoList = linhas; }
  // The search statement, without WHERE in the normal case; empty = the PESQUISA row.
  QStringList BuscaSQL() const { return vSQLList; }
  void SetBuscaSQL(const QStringList& linhas) { vSQLList = linhas; }
  TNelDatabase* BaseDados() const { return vBase; }
  void SetBaseDados(TNelDatabase* base) { vBase = base; }
  TNelDatabase* Conexao() const { return vConexao; }
  void SetConexao(TNelDatabase* base) { vConexao = base; }
  // Optional table kept in step with the search (located on open and on confirm).
  TNelRecordSet* BuscaTable() const { return vTable; }
  void SetBuscaTable(TNelRecordSet* tabela) { vTable = tabela; }
  // Optional company table: its current EMP_PAT is the fallback company suffix.
  TNelRecordSet* TabelaEmpresa() const { return vTabEmp; }
  void SetTabelaEmpresa(TNelRecordSet* tabela) { vTabEmp = tabela; }
  int LarguraTela() const { return vWidth; }
  void SetLarguraTela(int v) { vWidth = v; }
  // Initial search kind: 0 "Iniciando", 1 "Contendo".
  int BuscaTipo() const { return vIndex; }
  void SetBuscaTipo(int v) { vIndex = v; }
  QString FormCadastro() const { return vFormCad; }
  void SetFormCadastro(const QString& v) { vFormCad = v; }
  QString BplCadastro() const { return vBplCad; }
  void SetBplCadastro(const QString& v) { vBplCad = v; }
  bool MultiSelecao() const { return vMultiSel; }
  void SetMultiSelecao(bool v) { vMultiSel = v; }
  TEventoFecha OnFechaPesquisa() const { return VOnFecha; }
  void SetOnFechaPesquisa(TEventoFecha evento) { VOnFecha = std::move(evento); }

  // The value of a column of the confirmed row (multi-selection: the ticked
  // values as A','C). Meant for OnFechaPesquisa; elsewhere, or for a column
  // the result lacks, shows "Chave não encontrada na pesquisa!" and gives an
  // empty text.
  QVariant RetornoPesquisa(const QString& Campo);
  // The form this button opened, while it is open.
  TfrmCpoBusca* FormAberto() const { return FForm; }

 public slots:
  // Opens the search form modally; returns when it closes.
  void AbrePesquisa();

 private:
  QString SufixoEmpresa();

  QString vTabela;
  QString vCampo;
  QStringList vCampoList;
  QStringList vSQLList;
  TNelDatabase* vBase = nullptr;
  TNelDatabase* vConexao = nullptr;
  TNelRecordSet* vTable = nullptr;
  TNelRecordSet* vTabEmp = nullptr;
  int vWidth = 0;
  int vIndex = 0;
  QString vFormCad;
  QString vBplCad;
  bool vMultiSel = false;
  TEventoFecha VOnFecha;
  QPointer<TfrmCpoBusca> FForm;
};
