/*
 * Builds the widgets the warehouse pages are put together from and wires them to the engine and
 * the database. A page first creates a code field or a box and receives raw pointers to its parts
 * through a struct or reference parameters, then hands those parts to the linking and configuring
 * functions. The widgets are owned by their Qt parents, so the pointers handed out are borrowed.
 * The description lookup keeps a reference to the engine, which must therefore outlive the
 * connected edits.
 */
#include "TArmazemTela.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "NelColumn.h"
#include "NelDBGrid.h"
#include "NelDateEdit.h"
#include "NelDialogos.h"
#include "NelExcecao.h"
#include "NelLarguraTexto.h"
#include "NelSqlTexto.h"
#include "TRotuloElidido.h"
#include "TTamanhoCodigos.h"
#include "untAplicacao.h"
#include "untCpoBusca.h"
#include "untCpoPesquisa.h"
#include "untFuncoes.h"
#include "untRelatorio.h"

void TProgressoTela::Texto(const QString& texto) {
  MostraTexto(FRotulo, texto);
  FRotulo->repaint();
}

void TProgressoTela::Posicao(int posicao) {
  FBarra->setValue(posicao);
  // A repaint per hundredth of the way: one per row would cost more than the rows.
  const int passo = FBarra->maximum() > 0 ? posicao * 100 / FBarra->maximum() : 0;
  // With a maximum of 250, positions 5, 6 and 7 all give step 2 and share one repaint; position 8
  // gives step 3 and paints again. A maximum of zero or less counts as step 0, which also avoids a
  // division by zero.
  if (passo != FUltimoPasso) {
    FUltimoPasso = passo;
    FBarra->repaint();
  }
}

void TProgressoTela::Termina() {
  MostraTexto(FRotulo, QStringLiteral("Status:"));
  FBarra->reset();
  // Positions counted from zero never give step -1, so the first report of the next run repaints
  // even at 0.
  FUltimoPasso = -1;
}

void TProgressoTela::Maximo(int maximo) {
  FBarra->setMaximum(maximo);
  // The stored step was worked out against the old maximum and says nothing about the new one.
  FUltimoPasso = -1;
}

// The label goes to column 0 and the three widgets share one cell in column 1, so one call uses up
// one grid row. No lookup works yet: the returned field still has to go through LigaCampoCodigo or
// one of the functions built on it.
TCampoCodigo CriaCampoCodigo(QWidget* pai, QGridLayout* grade, int linha, const QString& rotulo, const char* nomeEdit,
                             const char* nomePesquisa, const char* nomeDescricao) {
  TCampoCodigo c{new QLineEdit(pai), new TPesquisa(pai), new QLineEdit(pai)};
  c.Codigo->setObjectName(QString::fromLatin1(nomeEdit));
  c.Pesquisa->setObjectName(QString::fromLatin1(nomePesquisa));
  c.Descricao->setObjectName(QString::fromLatin1(nomeDescricao));
  c.Codigo->setFixedHeight(22);
  c.Pesquisa->setFixedSize(22, 22);
  // The text here comes from the lookup on the code, so typing into it would have no effect on the
  // filter.
  c.Descricao->setReadOnly(true);
  c.Descricao->setMinimumWidth(220);
  auto* linhaCampo = new QHBoxLayout;
  linhaCampo->setSpacing(1);
  linhaCampo->addWidget(c.Codigo);
  linhaCampo->addWidget(c.Pesquisa);
  linhaCampo->addSpacing(4);
  linhaCampo->addWidget(c.Descricao);
  grade->addWidget(new QLabel(rotulo, pai), linha, 0);
  // The row layout was created without a parent; adding it to the grid hands over its ownership.
  grade->addLayout(linhaCampo, linha, 1);
  return c;
}

// Connects both directions of a code field: code to description on a text change, and search
// result to code when the search closes. The strings and the field's pointers are copied into the
// lambdas, while the engine is captured by reference.
void LigaCampoCodigo(const TCampoCodigo& campo, TCorpEM& motor, const QString& sTabela, const QString& sChave,
                     const QString& sResultado, const QStringList& sqlPesquisa, TNelDatabase* base) {
  // textChanged fires for typed and for programmatic changes alike, so typing a four-digit code
  // runs four lookups. The description edit is the context object, which ends the connection when
  // that edit is destroyed.
  QObject::connect(campo.Codigo, &QLineEdit::textChanged, campo.Descricao, [=, &motor](const QString& texto) {
    try {
      // The table name is resolved again at each lookup, unlike the search statement, which the
      // caller passes in already built. QuotedStr makes the typed text an SQL literal.
      const QVariant v = ConsultaCampo(motor.DBLocal(sTabela), sChave, sResultado, QuotedStr(texto));
      // An invalid result clears the description, so the text of an earlier code does not stay
      // beside one that was not found.
      campo.Descricao->setText(v.isValid() ? v.toString() : QString());
    } catch (const ENelErro& e) {
      // The error is reported here because an exception must not leave a slot and pass through
      // Qt's event delivery.
      MessageDlg(e.Mensagem(), TituloJanela, TNelIcone::Erro);
    }
  });
  campo.Pesquisa->SetBaseDados(base);
  campo.Pesquisa->SetBuscaSQL(sqlPesquisa);
  // Setting the code fires textChanged, so a result picked in the search fills the description
  // through the same lookup as a typed one.
  campo.Pesquisa->SetOnFechaPesquisa(
      [edit = campo.Codigo, sChave](TPesquisa* p) { edit->setText(p->RetornoPesquisa(sChave).toString()); });
}

void LigaProduto(const TCampoCodigo& campo, TCorpEM& motor, TNelDatabase* base) {
  LarguraParaDigitos(campo.Codigo, TamanhoCodigo::Produto);
  // The key column must stay in the search's column list, because the closing handler reads the
  // result by that name.
  LigaCampoCodigo(campo, motor, QStringLiteral("PRODUTO"), QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"),
                  SqlPesquisa(motor, QStringLiteral("CODIGO, DESCRICAO, UNIDADE"), QStringLiteral("PRODUTO")), base);
}

void LigaDeposito(const TCampoCodigo& campo, TCorpEM& motor, TNelDatabase* base) {
  LarguraParaDigitos(campo.Codigo, TamanhoCodigo::Deposito);
  LigaCampoCodigo(campo, motor, QStringLiteral("DEPOSITO"), QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"),
                  SqlPesquisa(motor, QStringLiteral("CODIGO, DESCRICAO"), QStringLiteral("DEPOSITO")), base);
}

void LigaEntidade(const TCampoCodigo& campo, TCorpEM& motor, TNelDatabase* base) {
  LarguraParaDigitos(campo.Codigo, TamanhoCodigo::Entidade);
  // People are keyed by CODCLI and described by NOME, not by the CODIGO and DESCRICAO pair of the
  // other two kinds.
  LigaCampoCodigo(campo, motor, QStringLiteral("ENTIDADE"), QStringLiteral("CODCLI"), QStringLiteral("NOME"),
                  SqlPesquisa(motor, QStringLiteral("CODCLI, NOME, CNPJ"), QStringLiteral("ENTIDADE")), base);
}

// The tab widget takes over both pages as its children. "Manutenção" is added first and is
// therefore the page shown initially.
QTabWidget* CriaAbasManutencaoEnvio(QWidget* pai, const char* nome, QWidget* manutencao, QWidget* envio) {
  auto* abas = new QTabWidget(pai);
  abas->setObjectName(QString::fromLatin1(nome));
  abas->addTab(manutencao, QStringLiteral("Manutenção"));
  abas->addTab(envio, QStringLiteral("Envio"));
  return abas;
}

// Hands back the label and bar that a TProgressoTela is built on. The label starts with the same
// "Status:" text that TProgressoTela::Termina restores.
QWidget* CaixaProgresso(QWidget* pai, const char* nomeCaixa, QLabel*& rotulo, const char* nomeRotulo,
                        QProgressBar*& barra, const char* nomeBarra) {
  auto* caixa = new QGroupBox(QStringLiteral("Progresso"), pai);
  caixa->setObjectName(QString::fromLatin1(nomeCaixa));
  auto* layout = new QVBoxLayout(caixa);
  rotulo = new TRotuloElidido(QStringLiteral("Status:"), caixa);
  rotulo->setObjectName(QString::fromLatin1(nomeRotulo));
  barra = new QProgressBar(caixa);
  barra->setObjectName(QString::fromLatin1(nomeBarra));
  layout->addWidget(rotulo);
  layout->addWidget(barra);
  return caixa;
}

// A date range box ("Emissão", "Entrega") with the page's initial dates.
QWidget* CaixaPeriodo(QWidget* pai, const QString& titulo, TNelDateEdit*& de, TNelDateEdit*& ate, const char* nomeDe,
                      const char* nomeAte) {
  auto* caixa = new QGroupBox(titulo, pai);
  auto* layout = new QHBoxLayout(caixa);
  de = new TNelDateEdit(caixa);
  ate = new TNelDateEdit(caixa);
  de->setObjectName(QString::fromLatin1(nomeDe));
  ate->setObjectName(QString::fromLatin1(nomeAte));
  de->setText(QStringLiteral("01/01/2000"));
  ate->setText(QStringLiteral("31/12/2050"));
  layout->addWidget(new QLabel(QStringLiteral("De"), caixa));
  layout->addWidget(de);
  layout->addWidget(new QLabel(QStringLiteral("Até"), caixa));
  layout->addWidget(ate);
  return caixa;
}

QWidget* CaixaGrade(QWidget* pai, const QString& titulo, TNelDBGrid*& grade, const char* nome) {
  auto* caixa = new QGroupBox(titulo, pai);
  grade = new TNelDBGrid(caixa);
  grade->setObjectName(QString::fromLatin1(nome));
  (new QVBoxLayout(caixa))->addWidget(grade);
  return caixa;
}

// Sets the grid's behaviour first and then rebuilds its columns from the list, in the order given.
void ConfiguraGradeArmazem(TNelDBGrid* grade, std::initializer_list<TColunaArmazem> colunas, bool selecao,
                           bool visivelSel) {
  grade->SetExporta(true);
  grade->RodapePDF = RodapeRelatorio();
  grade->SetZebrado(false);
  // Sorted by a title click and filtered from the menu: the tick and the colours go with the
  // record, and "Gravar" and "Enviar" take every ticked row, the filter's hidden ones too.
  grade->SetOrdenacao(true);
  grade->SetFiltrar(true);
  // Clearing first lets a second call replace the columns instead of adding them again.
  grade->ClearColumns();
  if (selecao) {
    // The tick column comes before the listed ones. It exists even when hidden, and ticks are held
    // in SELECIONAR as "S" or "N".
    TNelColumn* sel = grade->AddColumn(QStringLiteral("SELECIONAR"), QStringLiteral("Sel."));
    sel->SetCheckBox(true);
    sel->SetValueChecked(QStringLiteral("S"));
    sel->SetValueUnChecked(QStringLiteral("N"));
    sel->SetVisible(visivelSel);
  }
  for (const TColunaArmazem& c : colunas) {
    // Titles carry accents and are decoded as UTF-8; the field name goes through Latin-1, which is
    // enough for plain ASCII names.
    TNelColumn* coluna = grade->AddColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo));
    coluna->SetReadOnly(true);
  }
}

// The rule is copied into the grid's draw handler and asked again whenever a cell is drawn, so it
// should be quick, and whatever it refers to must live as long as the handler.
void ColoreLinhas(TNelDBGrid* grade, std::function<TCorLinha(int linha)> regra) {
  grade->OnDrawColumnCell = [regra](TNelDBGrid*, const QRect&, int, TNelColumn*, TNelCelula& celula) {
    // A negative row is no data row, so the rule is not asked about it.
    if (celula.Linha < 0) return;
    switch (regra(celula.Linha)) {
      case TCorLinha::Verde:
        celula.Texto = Qt::darkGreen;
        break;
      case TCorLinha::Vermelho:
        celula.Texto = Qt::red;
        break;
      case TCorLinha::Preto:
        celula.Texto = Qt::black;
        break;
      // Leaves the colour the cell came with, whereas Preto forces black over it.
      case TCorLinha::Padrao:
        break;
    }
  };
}

QPushButton* Botao(QWidget* pai, const QString& texto, const char* nome) {
  auto* botao = new QPushButton(texto, pai);
  botao->setObjectName(QString::fromLatin1(nome));
  return botao;
}

// Returns the statement as two lines, without a filter or an order: for a deposit, "SELECT CODIGO,
// DESCRICAO" and then "FROM " with the name the engine gives for DEPOSITO.
QStringList SqlPesquisa(const TCorpEM& motor, const QString& sColunas, const QString& sTabela) {
  return {QStringLiteral("SELECT ") + sColunas, QStringLiteral("FROM ") + motor.DBLocal(sTabela)};
}
