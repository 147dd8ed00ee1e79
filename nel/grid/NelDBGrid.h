#pragma once
// The data grid of every screen: a table view over a record set with
// check-box columns and their check-all box, zebra stripes, a mouse-over row
// highlight, in-cell date and memo editors, title-click sorting and the title
// markers. The later grid features (filter dialog, popup menu, column layout,
// exports) hang on the virtual hooks at the end of the public section.
#include <QPointer>
#include <QTableView>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "NelColumn.h"
#include "NelDesenho.h"
#include "NelEditores.h"
#include "NelExportacao.h"
#include "NelRecordSet.h"

class TNelRecordSet;
class ENelErro;
class TNelDatabase;
class TNelTable;
class TNelGridModel;
class TNelDelegado;
class TNelTitulos;
class TNelDBFilterDialog;
class QMenu;

// What a screen's cell-drawing handler may change before the grid draws the cell.
struct TNelCelula {
  QColor Fundo;      // background brush
  QColor Texto;      // font colour
  QFont Fonte;       // cell font
  bool Selecionada;  // the cell is the grid's current cell
  bool Focada;       // ... and the grid has the focus
  int Linha;         // model row (0-based among the visible records)
};

class TNelDBGrid : public QTableView {
  Q_OBJECT
  friend class TNelDelegado;
  friend class TNelTitulos;
  friend class TNelIndicador;

 public:
  // The grid options a screen can change.
  enum TOpcao { dgEditing = 0x1, dgTitles = 0x2, dgIndicator = 0x4, dgRowSelect = 0x8, dgTitleClick = 0x10 };
  Q_DECLARE_FLAGS(TOpcoes, TOpcao)

  using TEventoGrade = std::function<void(TNelDBGrid*)>;
  using TEventoColuna = std::function<void(TNelDBGrid*, TNelColumn*)>;
  using TEventoDesenho = std::function<void(TNelDBGrid*, const QRect&, int dataCol, TNelColumn*, TNelCelula&)>;

  explicit TNelDBGrid(QWidget* parent = nullptr);
  ~TNelDBGrid() override;

  // The record set shown (the data source's data set); nullptr detaches.
  void SetDataSet(TNelRecordSet* recordSet);
  TNelRecordSet* DataSet() const { return FDataSet; }
  TNelGridModel* Modelo() const { return FModelo; }

  // Columns. Without columns of its own the grid shows every field.
  TNelColumn* AddColumn(const QString& fieldName, const QString& titulo = QString(), int largura = -1);
  void ClearColumns();
  int ColumnCount() const { return FColunas.size(); }
  TNelColumn* Column(int i) const { return (i >= 0 && i < FColunas.size()) ? FColunas[i] : nullptr; }
  const QList<TNelColumn*>& Columns() const { return FColunas; }
  // The first column showing aFieldName (case ignored), or nullptr.
  TNelColumn* GetColumn(const QString& aFieldName) const;
  // The column of the current cell.
  TNelColumn* SelectedColumn() const { return Column(currentIndex().column()); }
  int SelectedIndex() const { return currentIndex().column(); }
  TNelColumn* ColunaSelecionada() const;

  TOpcoes Options() const { return FOpcoes; }
  void SetOptions(TOpcoes opcoes);

  // Columns without a width of their own take the width of their texts (the
  // first rows' and the title) instead of the field's display size; the
  // last column takes whatever room is left.
  void SetLarguraPeloConteudo(bool valor);

  // Published properties.
  bool Filtrar() const { return FFilterDialog; }
  void SetFiltrar(bool valor) { FFilterDialog = valor; }
  TNelDatabase* BaseDados() const { return vBase; }
  void SetBaseDados(TNelDatabase* base) { vBase = base; }
  TNelTable* Empresa() const { return vEmpresa; }
  void SetEmpresa(TNelTable* empresa) { vEmpresa = empresa; }
  bool Zebrado() const { return FZebrado; }
  void SetZebrado(bool valor);
  QColor Zeb_Cor1() const { return FZeb_Cor1; }
  void SetZeb_Cor1(const QColor& cor) { FZeb_Cor1 = cor; }
  QColor Zeb_Cor2() const { return FZeb_Cor2; }
  void SetZeb_Cor2(const QColor& cor) { FZeb_Cor2 = cor; }
  bool Exporta() const { return FExporta; }
  void SetExporta(bool valor);
  bool Ordenacao() const { return FOrdenacao; }
  void SetOrdenacao(bool valor);
  bool DestacarLinha() const { return FDestacarLinha; }
  void SetDestacarLinha(bool valor);
  QColor DestL_Cor() const { return FDestL_Cor; }
  void SetDestL_Cor(const QColor& cor) { FDestL_Cor = cor; }
  TEventoGrade BeforeCheckAllClick() const { return FBeforeCheckAllClick; }
  void SetBeforeCheckAllClick(TEventoGrade e) { FBeforeCheckAllClick = std::move(e); }
  TEventoGrade AfterCheckAllClick() const { return FAfterCheckAllClick; }
  void SetAfterCheckAllClick(TEventoGrade e) { FAfterCheckAllClick = std::move(e); }

  // The screen's own events; each fires before the grid's additions.
  TEventoDesenho OnDrawColumnCell;
  TEventoColuna OnTitleClick;
  TEventoColuna OnCellClick;
  TEventoColuna OnColExit;

  // Sorting by a column's field on an in-memory record set (plain click: that
  // column alone, up and down; Ctrl: the column joins the sort).
  void p_Ordena(TNelColumn* oColumn, TNelRecordSet* oCDS, bool ctrl);
  // The same with Ctrl read from the keyboard state at the call.
  void p_Ordena(TNelColumn* oColumn, TNelClientDataSet* oCDS);
  void p_Ordena(TNelColumn* oColumn, TNelMemTable* oFMT);
  void LimparOrdenacao(QObject* sender = nullptr);
  // Whether a sort is active (the "Limpar ordenação" entry is enabled then).
  bool OrdenacaoAtiva() const;
  // The column's place in the active sort (from 0), -1 when it is not sorted on.
  int PosicaoNaOrdem(TNelColumn* coluna, bool* descendente = nullptr) const;
  // Colour scale of the column under the last right click, on and off.
  void EscalaCor(QObject* sender = nullptr);
  int iColumnIndex = -1;

  // Exports of the record set (every field, every row) and of the visible
  // columns (spreadsheet), and the text import; see nel/exporta. An error is
  // shown in a message box; a long export shows its progress.
  void ExpTXT(QObject* sender = nullptr);
  void ExpHTML(QObject* sender = nullptr);
  void ExpXML(QObject* sender = nullptr);
  void ExpDOC(QObject* sender = nullptr);
  void ExpXLS(QObject* sender = nullptr);
  void ImportarTXT(QObject* sender = nullptr);
  // The PDF report of the columns the operator sees, in the order they stand;
  // a hidden column is left out of the report.
  void ExpPDF(bool pbPaisagem);
  void ExpPDFRetrato(QObject* sender = nullptr) { ExpPDF(false); }
  void ExpPDFPaisagem(QObject* sender = nullptr) { ExpPDF(true); }
  // The banner of the PDF footer: a company name, a hyphen and a telephone number.
  QString RodapePDF;
  // The field whose column opens every page of a report too wide for one page
  // (what names a row); empty: the first visible column that is not a check box.
  QString ChavePDF;
  // The file dialogs of the exports and of the import (their last file names).
  TNelArquivoExp sdExp;
  TNelArquivoExp odImp;

  // The base grid's layout-changed operation: columns and sizes again, repaint.
  void LayoutChanged();
  // An in-cell editor is open.
  bool Editando() const { return state() == QAbstractItemView::EditingState; }
  // 1-based visible row under the mouse pointer, 0 when none.
  int MouseOverRow() const { return fMouseOverRow; }

  // The context menu. A right press builds it (MontaMenu) in the column's own
  // menu, else in the screen's menu for the grid, else in a menu of the grid's
  // own; the grid's entries carry kTagEntradaGrade and are replaced at every
  // build, so a screen's entries stay and the grid's appear once.
  static constexpr int kTagEntradaGrade = 71501;
  static constexpr int kTagTodas = 70045;
  QMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(QMenu* menu) { FPopupMenu = menu; }
  // Builds the menu and pops it up; coluna is the pressed column, -1 for none.
  void MontaMenu(const QPoint& posicaoGlobal, int coluna);
  // The menu built last.
  QPointer<QMenu> _PopupMenuGrid;

  // The column layout of the ERP user (UsuarioErp) on this screen: the visible
  // fields in display order, kept in the ERP's OPCOES_USUARIO table (as
  // ARQLOCAL names it) per screen class, user and grid name. Written after
  // every hide, show and drag; nothing is written without BaseDados, a user
  // name or the ARQLOCAL entry. Errors reach the caller.
  void GravaOpcoesUsuario();
  // Applies the stored layout when the screen opens: the stored fields shown in
  // their order, every other column hidden; stored fields the grid no longer
  // has are ignored. Without a stored row nothing changes.
  void AplicaOpcoesUsuario();
  // The screen's class name, as the layout row keeps it (TELA).
  QString ClasseTela() const;
  // Draws the filter funnel of a column title; returns whether it drew one.
  virtual bool DesenhaMarcadorFiltro(QPainter& p, TNelColumn* coluna, const QRect& rect, bool marcadorOrdem);
  // The empty-grid rule: the filter dialog's filter goes away.
  virtual void LimparFiltroGradeVazia();
  // The grid's own filter dialog (a popup entry opens it with Execute).
  TNelDBFilterDialog* NelFilterDialog = nullptr;

  // Public: the in-cell editors.
  TNelEdtDate* oData = nullptr;
  TNelMemo* oMemo = nullptr;

  // Title-click handling (the check-all pass or a sort), as a click on the title of column coluna.
  void TitleClick(int coluna, Qt::KeyboardModifiers modificadores);
  void ColumnMoved();
  // A check-box cell toggled as by a click.
  void CellClick(TNelColumn* coluna);

  // The display text of a cell as the model gives it.
  QString TextoCelula(int linha, TNelColumn* coluna) const;
  bool ColunaData(const TNelColumn* coluna) const;
  bool ColunaBlob(const TNelColumn* coluna) const;

 protected:
  void keyPressEvent(QKeyEvent* evento) override;
  void keyReleaseEvent(QKeyEvent* evento) override;
  void mousePressEvent(QMouseEvent* evento) override;
  void mouseReleaseEvent(QMouseEvent* evento) override;
  void mouseMoveEvent(QMouseEvent* evento) override;
  void leaveEvent(QEvent* evento) override;
  void focusInEvent(QFocusEvent* evento) override;
  void focusOutEvent(QFocusEvent* evento) override;
  void paintEvent(QPaintEvent* evento) override;
  bool viewportEvent(QEvent* evento) override;
  void currentChanged(const QModelIndex& atual, const QModelIndex& anterior) override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;

 private:
  friend class TNelGridModel;
  void DesenhaCelula(QPainter& p, const QStyleOptionViewItem& opcao, const QModelIndex& indice);
  void DesenhaTitulo(QPainter& p, int coluna, const QRect& rect);
  void DesenhaCanto(QWidget* canto);
  int PosicaoMarcador(TNelColumn* coluna, const QRect& rect, bool ambos) const;
  void SetMouseOverRow(int linha);
  bool PodeMarcar(TNelColumn* coluna) const;
  void CheckAll(TNelColumn* coluna);
  void AplicaOpcoes();
  void RecordSetReiniciado(bool estrutura);
  void RecordSetDestruido();
  void SegueCursor(int linha);
  void MostraErro(const ENelErro& erro);
  void ExportaComo(TNelFormatoExp formato);
  void AdicionaEntradas(QMenu* menu, bool bMenuDaTela, bool bNaColuna);
  void PreencheExibirColuna(QMenu* exibir);
  void AbrirFiltro();
  void OcultarColuna();
  void ExibirColuna(int tag);
  void MoveColuna(int coluna, int posicao);
  void GravaOpcoesNaTela();
  QString ResolveTabela(const QString& sTexto);
  void RegraGradeVazia();
  void AtualizaBarraVertical();
  void ColunasPadrao();
  void AtualizaColuna(TNelColumn* coluna);
  void GradeMouseDown(QMouseEvent* evento, QWidget* origem);
  void GradeMouseUp(const std::function<void()>& base);
  void RestauraOpcoes(bool esvazia);
  void RestauraLinhaMemo();
  bool OrdenavelPorTipo() const;
  std::optional<TCorEscala> CorEscalaCelula(TNelColumn* coluna, int linha);
  friend class TNelColumn;

  TNelRecordSet* FDataSet = nullptr;
  TNelGridModel* FModelo = nullptr;
  TNelDelegado* FDelegado = nullptr;
  TNelTitulos* FTitulos = nullptr;
  QList<TNelColumn*> FColunas;
  bool FColunasPadrao = false;
  bool FAjustandoLarguras = false;
  bool FLarguraPeloConteudo = false;
  TOpcoes FOpcoes;

  bool FFilterDialog = false;
  QString sgFieldList;
  bool FbEmptyGrid = false;
  std::optional<TOpcoes> oOpcoes;
  TNelTable* vEmpresa = nullptr;
  TNelDatabase* vBase = nullptr;
  bool FZebrado = false;
  QColor FZeb_Cor1{0, 0, 0};
  QColor FZeb_Cor2{0, 0, 0};
  bool FExporta = true;
  bool FOrdenacao = false;
  bool FDestacarLinha = false;
  QColor FDestL_Cor{0, 0, 0};
  int fMouseOverRow = 0;
  int NumeroRow = -1;
  int FAlturaLinhaMemo = 0;
  TEventoGrade FBeforeCheckAllClick;
  TEventoGrade FAfterCheckAllClick;
  bool bMoveuColuna = false;
  bool bMouseDown = false;
  bool FPintandoCanto = false;
  QPointer<QWidget> FCanto;
  QMenu* FPopupMenu = nullptr;
  QMenu* FMenuProprio = nullptr;  // made at the first right press when no other menu exists
  bool FMovendoColunas = false;   // the grid moves columns itself: no drag to save
  // Cursor clones the colour scale positions per painted cell, one per scaled column.
  std::map<QString, std::unique_ptr<TNelRecordSet>> FClonesEscala;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TNelDBGrid::TOpcoes)
