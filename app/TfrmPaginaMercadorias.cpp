#include "TfrmPaginaMercadorias.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "NelDBGrid.h"
#include "NelDialogos.h"
#include "NelExcecao.h"
#include "TPaginaEnvio.h"
#include "untAplicacao.h"

TfrmPaginaMercadorias::TfrmPaginaMercadorias(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("tabSMercadoria"));
  auto* layout = new QVBoxLayout(this);
  auto* painel = new QWidget(this);
  painel->setObjectName(QStringLiteral("pnConsMercadoria"));
  auto* linha = new QHBoxLayout(painel);
  auto* filtros = new QGridLayout;
  Material = CriaCampoCodigo(painel, filtros, 0, QStringLiteral("Código"), "edtConsMercCodMat", "pqConsMercMaterial",
                             "edtConsMercDescMat");
  Deposito = CriaCampoCodigo(painel, filtros, 1, QStringLiteral("Depósito"), "edtCodDeposito", "pqConsMercDeposito",
                             "edtDescDeposito");
  linha->addLayout(filtros);
  btnConsMercConsultar = Botao(painel, QStringLiteral("Consultar"), "btnConsMercConsultar");
  btnConsMercGravar = Botao(painel, QStringLiteral("Gravar"), "btnConsMercGravar");
  btnConsMercEnviar = Botao(painel, QStringLiteral("Enviar"), "btnConsMercEnviar");
  btnMercFechar = Botao(painel, QStringLiteral("Fechar"), "btnMercFechar");
  for (QPushButton* b : {btnConsMercConsultar, btnConsMercGravar, btnConsMercEnviar, btnMercFechar})
    linha->addWidget(b);
  linha->addStretch(1);
  layout->addWidget(painel);
  NelDBGridMerc = new TNelDBGrid(this);
  NelDBGridMerc->setObjectName(QStringLiteral("NelDBGridMerc"));
  layout->addWidget(NelDBGridMerc, 1);
  connect(btnConsMercConsultar, &QPushButton::clicked, this, [this] { btnConsMercConsultarClick(); });
  connect(btnConsMercGravar, &QPushButton::clicked, this, [this] { btnConsMercGravarClick(); });
  connect(btnConsMercEnviar, &QPushButton::clicked, this,
          [this] { EnviaNaTela(this, *FPaginas, tpAMercadoria, nullptr); });
  connect(btnMercFechar, &QPushButton::clicked, this, [this] { window()->close(); });
}

TfrmPaginaMercadorias::~TfrmPaginaMercadorias() { NelDBGridMerc->SetDataSet(nullptr); }

void TfrmPaginaMercadorias::Liga(TArmazemPaginas& paginas, TNelDatabase* base) {
  FPaginas = &paginas;
  LigaProduto(Material, paginas.Motor(), base);
  LigaDeposito(Deposito, paginas.Motor(), base);
  ConfiguraGradeArmazem(NelDBGridMerc,
                        {{"CODIGO", "Código"},
                         {"DESCRICAO", "Descrição"},
                         {"UNIDADE", "Unidade"},
                         {"DIVISOR", "Fator Embalagem"},
                         {"BARRA", "Barra"},
                         {"COR", "Cor"},
                         {"DESC_COR", "Desc. Cor"}},
                        true);
  NelDBGridMerc->SetDataSet(&paginas.CDSMercadorias);
}

void TfrmPaginaMercadorias::btnConsMercConsultarClick() {
  try {
    FPaginas->ConsultarMercadorias(Material.Codigo->text(), Deposito.Codigo->text());
  } catch (const ENelErro& e) {
    MessageDlg(e.Mensagem(), TituloJanela, TNelIcone::Erro);
  }
}

void TfrmPaginaMercadorias::btnConsMercGravarClick() { FPaginas->GravarMercadorias(); }
