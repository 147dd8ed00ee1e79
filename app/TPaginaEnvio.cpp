#include "TPaginaEnvio.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "NelAguarde.h"
#include "NelDBGrid.h"
#include "NelDialogos.h"
#include "NelExcecao.h"
#include "TEsperaFtp.h"
#include "untAplicacao.h"

TPaginaEnvio::TPaginaEnvio(const TNomesEnvio& nomes, const QList<std::pair<QString, TTipoArquivo>>& tipos,
                           QWidget* parent)
    : QWidget(parent), FTipos(tipos) {
  setObjectName(QString::fromLatin1(nomes.pagina));
  auto* layout = new QVBoxLayout(this);
  auto* topo = new QHBoxLayout;
  if (tipos.size() > 1) {
    auto* caixa = new QGroupBox(QStringLiteral("Arquivos"), this);
    caixa->setObjectName(QString::fromLatin1(nomes.arquivos));
    auto* layoutCaixa = new QHBoxLayout(caixa);
    rgArquivos = new QButtonGroup(caixa);
    for (int i = 0; i < tipos.size(); ++i) {
      auto* botao = new QRadioButton(tipos[i].first, caixa);
      rgArquivos->addButton(botao, i);
      layoutCaixa->addWidget(botao);
    }
    rgArquivos->button(0)->setChecked(true);
    topo->addWidget(caixa);
  }
  btnConsultar = Botao(this, QStringLiteral("Consultar"), nomes.consultar);
  btnEnviar = Botao(this, QStringLiteral("Enviar"), nomes.enviar);
  topo->addWidget(btnConsultar);
  topo->addWidget(btnEnviar);
  lbProgresso = new QLabel(this);
  lbProgresso->setObjectName(QString::fromLatin1(nomes.rotulo));
  lbProgresso->setMinimumWidth(260);
  pBarProgresso = new QProgressBar(this);
  pBarProgresso->setObjectName(QString::fromLatin1(nomes.barra));
  topo->addWidget(lbProgresso);
  topo->addWidget(pBarProgresso);
  topo->addStretch(1);
  layout->addLayout(topo);
  grade = new TNelDBGrid(this);
  grade->setObjectName(QString::fromLatin1(nomes.grade));
  layout->addWidget(grade, 1);
  FProgresso = std::make_unique<TProgressoTela>(lbProgresso, pBarProgresso);
  connect(btnConsultar, &QPushButton::clicked, this, [this] { btnConsultarClick(); });
  connect(btnEnviar, &QPushButton::clicked, this, [this] { btnEnviarClick(); });
}

TPaginaEnvio::~TPaginaEnvio() { grade->SetDataSet(nullptr); }

void TPaginaEnvio::Liga(TArmazemPaginas& paginas) {
  FPaginas = &paginas;
  ConfiguraGradeArmazem(grade, {{"NOME", "Nome"}, {"CAMINHO", "Caminho"}, {"DATA", "Data"}, {"TAMANHO", "Tamanho"}},
                        true);
  grade->SetDataSet(&paginas.ListaEnvio(FTipos.first().second));
}

TTipoArquivo TPaginaEnvio::TipoEscolhido() const {
  const int i = rgArquivos ? rgArquivos->checkedId() : 0;
  return FTipos[i < 0 ? 0 : i].second;
}

void TPaginaEnvio::btnConsultarClick() {
  if (TEsperaFtp::EmAndamento()) return;
  TNelAguarde aguarde;
  try {
    FPaginas->ConsultarEnvio(TipoEscolhido());
  } catch (const ENelErro& e) {
    MessageDlg(e.Mensagem(), TituloJanela, TNelIcone::Erro);
  }
}

void TPaginaEnvio::btnEnviarClick() {
  FProgresso->Texto(QString());
  FProgresso->Posicao(0);
  EnviaNaTela(this, *FPaginas, TipoEscolhido(), FProgresso.get());
}

void EnviaNaTela(QWidget* pagina, TArmazemPaginas& paginas, TTipoArquivo tipo, IProgressoArmazem* progresso) {
  if (TEsperaFtp::EmAndamento()) return;
  TEsperaFtp espera(pagina, paginas.Motor());
  try {
    paginas.Enviar(tipo, progresso);
  } catch (const ENelErro& e) {
    MessageDlg(e.Mensagem(), TituloJanela, TNelIcone::Erro);
  }
}
