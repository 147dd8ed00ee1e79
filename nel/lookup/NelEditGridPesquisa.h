#pragma once
// TNelEditGridPesquisa: an edit that searches a table as one types. Half a
// second after the typing stops (at once with Down) a grid drops under the
// edit with the rows whose search column holds every typed word; choosing a
// row puts its return column into the edit and keeps the whole row by column
// name. The edit carries its caption label (EditLabel).
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "NelBoundLabel.h"
#include "NelDBGrid.h"
#include "NelQuery.h"

class TNelDatabase;

// One column of the chosen row, its value kept as text.
class TNelEditGridPesquisaField {
 public:
  TNelEditGridPesquisaField(const QString& campo, const QString& valor = QString()) : Campo(campo), Valor(valor) {}
  QString Campo;
  QString Valor;

  QString AsString() const { return Valor; }
  void SetAsString(const QString& v) { Valor = v; }
  // Workstation settings; 0 when the text is not a number.
  double AsFloat() const;
  void SetAsFloat(double v);
  int AsInteger() const;  // 0 when the text is not an integer
  void SetAsInteger(int v) { Valor = QString::number(v); }
  // The workstation's short date format; raises ENelErro when the text is not a date.
  QDate AsDate() const;
  void SetAsDate(const QDate& v);
};

// The drop-down grid: a plain data grid.
class TNelDBGridPesquisa : public TNelDBGrid {
  Q_OBJECT
 public:
  using TNelDBGrid::TNelDBGrid;
};

enum class TNelPosicaoRotulo { Acima, Abaixo, Esquerda, Direita };

class TNelCustomEditGridPesquisa : public QLineEdit {
  Q_OBJECT
 public:
  using TEvento = std::function<void(TNelCustomEditGridPesquisa* sender)>;
  // The pause between the last key release and the search.
  static constexpr int kPausaMs = 500;

  explicit TNelCustomEditGridPesquisa(QWidget* parent = nullptr);
  ~TNelCustomEditGridPesquisa() override;

  TNelDatabase* Database() const { return FDatabase; }
  void SetDatabase(TNelDatabase* base) { FDatabase = base; }
  TNelBoundLabel* EditLabel() const { return FEditLabel; }
  TNelPosicaoRotulo LabelPosition() const { return FLabelPosition; }
  void SetLabelPosition(TNelPosicaoRotulo posicao);
  int LabelSpacing() const { return FLabelSpacing; }
  void SetLabelSpacing(int espaco);
  int GridHeight() const { return FGridHeight; }
  void SetGridHeight(int altura) { FGridHeight = altura; }
  int GridWidth() const { return FGridWidth; }  // 0: the edit's width
  void SetGridWidth(int largura) { FGridWidth = largura; }
  TNelDBGrid::TOpcoes GridOptions() const;
  void SetGridOptions(TNelDBGrid::TOpcoes opcoes);
  QStringList SQLConsulta() const { return FSQLConsulta; }
  void SetSQLConsulta(const QStringList& linhas);
  QString SQLCampoRetorno() const { return FSQLCampoRetorno; }
  void SetSQLCampoRetorno(const QString& campo) { FSQLCampoRetorno = campo; }
  QString SQLCampoPesquisa() const { return FSQLCampoPesquisa; }
  void SetSQLCampoPesquisa(const QString& campo) { FSQLCampoPesquisa = campo; }

  // Before each search (the query's SQL may still change), after it, when the
  // Down key moves into the grid, and whenever the drop-down closes.
  TEvento BeforePesquisa;
  TEvento AfterPesquisa;
  TEvento BeforeEnterGrid;
  TEvento FechaPesquisa;
  // The edit was left for another control (not for its own grid).
  TEvento OnExit;

  // The item of that column (case ignored); a new empty one when there is none.
  TNelEditGridPesquisaField& FieldByName(const QString& campo);
  bool IsEmpty() const;
  // Empties the text, blanks every field and closes the query.
  void Clear();
  void SetFieldFormat(const QString& campo, const QString& formatoExibicao, const QString& formatoEdicao);
  TNelDBGridPesquisa* GridConsulta() const { return FGridConsulta; }
  TNelQuery& Query() { return FQuery; }
  bool GridAberto() const;
  // Searches reached the database since the edit was made.
  int Pesquisas() const { return FPesquisas; }

 protected:
  void keyPressEvent(QKeyEvent* evento) override;
  void keyReleaseEvent(QKeyEvent* evento) override;
  void focusInEvent(QFocusEvent* evento) override;
  void focusOutEvent(QFocusEvent* evento) override;
  void moveEvent(QMoveEvent* evento) override;
  void resizeEvent(QResizeEvent* evento) override;
  void changeEvent(QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;
  void hideEvent(QHideEvent* evento) override;
  bool event(QEvent* evento) override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;

 private:
  void SetupInternalLabel();
  void SetupInternalGrid();
  void PosicionaRotulo();
  void MostraGrid();
  void PosicionaGrid();
  void ExecutaConsulta();
  void CarregaCampos();
  void FechaGrid();
  void LimpaCampos();
  void EscolheLinha();
  bool TeclaDaGrade(QKeyEvent* evento);
  void MostraErro(const ENelErro& erro);

  bool FFocoNoGrid = false;
  bool FFocoNoEdit = true;
  QPointer<TNelBoundLabel> FEditLabel;
  TNelPosicaoRotulo FLabelPosition = TNelPosicaoRotulo::Esquerda;
  int FLabelSpacing = 3;
  QPointer<TNelDBGridPesquisa> FGridConsulta;
  int FGridHeight = 200;
  int FGridWidth = 0;
  TNelQuery FQuery;
  QPointer<TNelDatabase> FDatabase;
  QStringList FSQLConsulta;
  QString FSQLCampoRetorno;
  QString FSQLCampoPesquisa;
  std::vector<std::unique_ptr<TNelEditGridPesquisaField>> FArFields;
  bool FFechando = false;
  int FPesquisas = 0;
};

class TNelEditGridPesquisa : public TNelCustomEditGridPesquisa {
  Q_OBJECT
 public:
  using TNelCustomEditGridPesquisa::TNelCustomEditGridPesquisa;
};
