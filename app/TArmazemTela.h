#pragma once
// What the three warehouse pages share on screen: a code edit with its
// search button and description, the grids' columns and row colours, and
// the progress box the engine reports to.
#include <QColor>
#include <QLabel>
#include <QProgressBar>
#include <functional>
#include <initializer_list>

#include "TArmazemPaginas.h"

class QGridLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class TNelDBGrid;
class TNelDateEdit;
class TPesquisa;

// Label and bar of a page's "Progresso" box, repainted at once on each report:
// a gathering or a generation holds the GUI thread with no message loop. A run
// as a job ("Enviar", RodaNaTela) reports here on the window's thread.
class TProgressoTela : public INelProgresso {
 public:
  TProgressoTela(QLabel* rotulo, QProgressBar* barra) : FRotulo(rotulo), FBarra(barra) {}
  void Texto(const QString& texto) override;
  void Posicao(int posicao) override;
  void Maximo(int maximo) override;
  // The run is over: the box goes back to "Status:" and an empty bar (a
  // "100%" left on would read as a run still standing there).
  void Termina();

 private:
  QLabel* FRotulo;
  QProgressBar* FBarra;
  int FUltimoPasso = -1;
};

// One filter: label, code edit, search button and the read-only description,
// on a row of the grid layout.
struct TCampoCodigo {
  QLineEdit* Codigo;
  TPesquisa* Pesquisa;
  QLineEdit* Descricao;
};
TCampoCodigo CriaCampoCodigo(QWidget* pai, QGridLayout* grade, int linha, const QString& rotulo, const char* nomeEdit,
                             const char* nomePesquisa, const char* nomeDescricao);
// The description follows the code (ConsultaCampo on the table the engine
// resolves); the search's returned field becomes the code.
void LigaCampoCodigo(const TCampoCodigo& campo, TCorpEM& motor, const QString& sTabela, const QString& sChave,
                     const QString& sResultado, const QStringList& sqlPesquisa, TNelDatabase* base);

// The pages' three kinds of code: products, deposits and people (customers
// and suppliers), each with its description lookup and its search.
void LigaProduto(const TCampoCodigo& campo, TCorpEM& motor, TNelDatabase* base);
void LigaDeposito(const TCampoCodigo& campo, TCorpEM& motor, TNelDatabase* base);
void LigaEntidade(const TCampoCodigo& campo, TCorpEM& motor, TNelDatabase* base);

// The inner pages "Manutenção" and "Envio".
QTabWidget* CriaAbasManutencaoEnvio(QWidget* pai, const char* nome, QWidget* manutencao, QWidget* envio);

// The "Progresso" box: status label and bar.
QWidget* CaixaProgresso(QWidget* pai, const char* nomeCaixa, QLabel*& rotulo, const char* nomeRotulo,
                        QProgressBar*& barra, const char* nomeBarra);
// A date range box ("Emissão", "Entrega"): "De" and "Até" with the pages' initial dates.
QWidget* CaixaPeriodo(QWidget* pai, const QString& titulo, TNelDateEdit*& de, TNelDateEdit*& ate, const char* nomeDe,
                      const char* nomeAte);
// A grid in a titled box.
QWidget* CaixaGrade(QWidget* pai, const QString& titulo, TNelDBGrid*& grade, const char* nome);

struct TColunaArmazem {
  const char* campo;
  const char* titulo;
};
// "Sel." as a check box on SELECIONAR (hidden when visivelSel is false), the rest read-only.
void ConfiguraGradeArmazem(TNelDBGrid* grade, std::initializer_list<TColunaArmazem> colunas, bool selecao,
                           bool visivelSel = true);
// The row colour rule of a grid as its font colour.
void ColoreLinhas(TNelDBGrid* grade, std::function<TCorLinha(int linha)> regra);

QPushButton* Botao(QWidget* pai, const QString& texto, const char* nome);
// The statement a search button runs: the listed columns of the company's table.
QStringList SqlPesquisa(const TCorpEM& motor, const QString& sColunas, const QString& sTabela);
