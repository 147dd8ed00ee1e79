/*
 * Builds a send page, ties it to the lists of a TArmazemPaginas and runs its query and its send.
 * Liga has to come before a click or a preview, since the handlers dereference FPaginas unchecked.
 * A scroll in a list calls MostraAtual, which passes the row's path to the preview. A send goes
 * through EnviaNaTela, which depends on no member of this class and so serves other pages too.
 */
#include "TPaginaEnvio.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "NelAguarde.h"
#include "NelDBGrid.h"
#include "NelDialogos.h"
#include "NelExcecao.h"
#include "NelJanelaOcupada.h"
#include "TRodaNaTela.h"
#include "TRotuloElidido.h"
#include "TVisualizaArquivo.h"
#include "untAplicacao.h"
#include "untCorpEM.h"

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
    // The button's id is the index of its kind in FTipos; TipoEscolhido relies on the two staying
    // equal.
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
  lbProgresso = new TRotuloElidido(this);
  lbProgresso->setObjectName(QString::fromLatin1(nomes.rotulo));
  lbProgresso->setMinimumWidth(260);
  pBarProgresso = new QProgressBar(this);
  pBarProgresso->setObjectName(QString::fromLatin1(nomes.barra));
  topo->addWidget(lbProgresso);
  topo->addWidget(pBarProgresso);
  topo->addStretch(1);
  layout->addLayout(topo);
  // The list over the chosen file's preview.
  auto* divisao = new QSplitter(Qt::Vertical, this);
  grade = new TNelDBGrid(divisao);
  grade->setObjectName(QString::fromLatin1(nomes.grade));
  visualiza = new TVisualizaArquivo(divisao);
  divisao->addWidget(grade);
  divisao->addWidget(visualiza);
  layout->addWidget(divisao, 1);
  // Takes the label and the bar as they are now, so both must have been created above.
  FProgresso = std::make_unique<TProgressoTela>(lbProgresso, pBarProgresso);
  connect(btnConsultar, &QPushButton::clicked, this, [this] { btnConsultarClick(); });
  connect(btnEnviar, &QPushButton::clicked, this, [this] { btnEnviarClick(); });
}

TPaginaEnvio::~TPaginaEnvio() {
  // The page only borrows the lists. The grid lets go of its list first, then the callbacks are
  // cleared, because each one captured `this` and would otherwise run on a destroyed page. If Liga
  // never ran, there are no callbacks to clear.
  grade->SetDataSet(nullptr);
  if (FPaginas)
    for (const auto& tipo : FTipos) FPaginas->ListaEnvio(tipo.second).AfterScroll = nullptr;
}

void TPaginaEnvio::MostraAtual() {
  TNelRecordSet& lista = FPaginas->ListaEnvio(TipoEscolhido());
  // An empty list has no row to read CAMINHO from; the empty path given instead clears the
  // preview.
  visualiza->Mostra(lista.RecordCount() ? lista.FieldByName(QStringLiteral("CAMINHO")).AsString() : QString());
}

void TPaginaEnvio::Liga(TArmazemPaginas& paginas) {
  FPaginas = &paginas;
  ConfiguraGradeArmazem(grade, {{"NOME", "Nome"}, {"CAMINHO", "Caminho"}, {"DATA", "Data"}, {"TAMANHO", "Tamanho"}},
                        true);
  grade->SetDataSet(&paginas.ListaEnvio(FTipos.first().second));
  for (const auto& tipo : FTipos)
    paginas.ListaEnvio(tipo.second).AfterScroll = [this](TNelRecordSet&) { MostraAtual(); };
}

// A page with one kind has no button group and uses index 0. checkedId() is -1 when nothing is
// checked, and that also falls back to the first kind; an id of 1 gives FTipos[1].
TTipoArquivo TPaginaEnvio::TipoEscolhido() const {
  const int i = rgArquivos ? rgArquivos->checkedId() : 0;
  return FTipos[i < 0 ? 0 : i].second;
}

void TPaginaEnvio::btnConsultarClick() {
  if (TJanelaOcupada::EmAndamento()) return;
  TNelAguarde aguarde;
  try {
    FPaginas->ConsultarEnvio(TipoEscolhido());
  } catch (const ENelErro& e) {
    MessageDlg(e.Mensagem(), TituloJanela, TNelIcone::Erro);
  }
  // Reached after a failed query as well, so the preview follows whatever the list holds by then.
  MostraAtual();
}

void TPaginaEnvio::btnEnviarClick() {
  FProgresso->Texto(QString());
  FProgresso->Posicao(0);
  EnviaNaTela(this, *FPaginas, TipoEscolhido(), FProgresso.get());
  // EnviaNaTela shows an ENelErro itself instead of passing it on, so the progress is also ended
  // after a failed send.
  FProgresso->Termina();
}

void EnviaNaTela(QWidget* pagina, TArmazemPaginas& paginas, TTipoArquivo tipo, INelProgresso* progresso) {
  if (TJanelaOcupada::EmAndamento()) return;
  // The names marked are taken here, from the list the grid shows; the send
  // works on them alone, and the list is loaded again once it is over.
  const QStringList nomes =
      tipo == tpAMercadoria ? QStringList() : TArmazemPaginas::ArquivosMarcados(paginas.ListaEnvio(tipo));
  // Filled by the job and read by the closing step, both through a reference to this local. That
  // works because RodaNaTela returns only after the wait and the closing step are over. If the job
  // throws before the assignment, the closing step still runs and sees the empty initial value.
  TEnviosArmazem envios;
  try {
    RodaNaTela(
        pagina, {}, progresso,
        [&](TNelControle& controle) { envios = paginas.Motor().EnviaArquivos(nomes, tipo, &controle); },
        [&] {
          if (tipo != tpAMercadoria && TArmazemPaginas::ListaMudou(envios, nomes)) paginas.ConsultarEnvio(tipo);
        });
  } catch (const ENelErro& e) {
    MessageDlg(e.Mensagem(), TituloJanela, TNelIcone::Erro);
  }
}
