#include "TBarraRodada.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

#include "TRotuloElidido.h"
#include "TfrmRegistro.h"

namespace {
const QString kVermelho = QStringLiteral("QLabel { color: #c00000; font-weight: bold; }");
}  // namespace

TBarraRodada::TBarraRodada(QStatusBar* barra)
    : QObject(barra),
      FRotulo(new TRotuloElidido(barra)),
      FMotivo(new TRotuloElidido(barra)),
      FBarra(new QProgressBar(barra)),
      FRegistro(new QPushButton(barra)) {
  FRotulo->setObjectName(QStringLiteral("lblRodada"));
  FMotivo->setObjectName(QStringLiteral("lblMotivoRodada"));
  FMotivo->setStyleSheet(QStringLiteral("QLabel { color: #c00000; }"));
  FMotivo->setTextInteractionFlags(Qt::TextSelectableByMouse);
  FBarra->setObjectName(QStringLiteral("pbRodada"));
  FRegistro->setObjectName(QStringLiteral("btnRegistroRodada"));
  FRegistro->setText(QStringLiteral("Ver registro"));
  FRegistro->setFlat(true);
  FRegistro->setCursor(Qt::PointingHandCursor);
  FBarra->setMaximumWidth(220);
  FBarra->setFormat(QStringLiteral("%v de %m"));
  barra->addWidget(FRotulo);
  barra->addWidget(FMotivo, 1);
  barra->addWidget(FBarra);
  barra->addWidget(FRegistro);
  FBarra->hide();
  FRegistro->hide();
  FMotivo->hide();
  connect(FRegistro, &QPushButton::clicked, this, [this] { AbreRegistro(FRotulo->window(), FInicio, FFim); });
}

void TBarraRodada::Mostra(const QString& texto, bool falhou) {
  MostraTexto(FRotulo, texto);
  FRotulo->setStyleSheet(falhou ? kVermelho : QString());
  MostraTexto(FMotivo, QString());
  FMotivo->hide();
}

void TBarraRodada::Mensagem(const QString& texto, bool falhou) {
  Mostra(texto, falhou);
  FBarra->hide();
  FRegistro->hide();
}

void TBarraRodada::Texto(const QString& texto) {
  Mostra(texto, false);
  FRegistro->hide();
  FBarra->show();
}

void TBarraRodada::Maximo(int maximo) { FBarra->setRange(0, maximo); }

void TBarraRodada::Posicao(int posicao) { FBarra->setValue(posicao); }

void TBarraRodada::Termina(const QString& texto, bool falhou, const TMarcaRegistro& inicio, const QString& motivo) {
  FInicio = inicio;
  FFim = MarcaRegistro();
  Mostra(texto, falhou);
  MostraTexto(FMotivo, motivo);
  FMotivo->setVisible(!motivo.isEmpty());
  FBarra->hide();
  FRegistro->show();
  emit Terminou();
}
