/*
 * Moves one box in the status bar between a plain message, a run in progress and a finished run.
 * Mostra is the step they share: it sets the line and its colour and clears the reason, after
 * which the caller decides whether the bar and the log link are visible. Termina stores the log
 * marks that the link reads later.
 */
#include "TBarraRodada.h"

#include <QHBoxLayout>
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
      FCaixa(new QWidget(barra)),
      FRotulo(new TRotuloElidido(FCaixa)),
      FMotivo(new TRotuloElidido(FCaixa)),
      FBarra(new QProgressBar(FCaixa)),
      FRegistro(new QPushButton(FCaixa)) {
  FCaixa->setObjectName(QStringLiteral("pnlRodada"));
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
  // Position 3 of a maximum of 12 reads "3 de 12".
  FBarra->setFormat(QStringLiteral("%v de %m"));
  auto* linha = new QHBoxLayout(FCaixa);
  linha->setContentsMargins(0, 0, 0, 0);
  linha->addWidget(FRotulo);
  linha->addWidget(FMotivo, 1);
  linha->addWidget(FBarra);
  linha->addWidget(FRegistro);
  barra->addWidget(FCaixa, 1);
  FBarra->hide();
  FRegistro->hide();
  FMotivo->hide();
  // The marks are read at the click, not at the connection, so the link opens the run that ended
  // last. It is hidden until Termina has set both.
  connect(FRegistro, &QPushButton::clicked, this, [this] { AbreRegistro(FRotulo->window(), FInicio, FFim); });
}

void TBarraRodada::MostraNaPagina(bool visivel) { FCaixa->setVisible(visivel); }

void TBarraRodada::Mostra(const QString& texto, bool falhou) {
  MostraTexto(FRotulo, texto);
  // The empty style sheet takes away the red left by an earlier failure.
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

// With a maximum of 0, Qt draws a busy indicator instead of a fraction.
void TBarraRodada::Maximo(int maximo) { FBarra->setRange(0, maximo); }

void TBarraRodada::Posicao(int posicao) { FBarra->setValue(posicao); }

void TBarraRodada::Termina(const QString& texto, bool falhou, const TMarcaRegistro& inicio, const QString& motivo) {
  FInicio = inicio;
  // Taken at once, so lines logged after the run fall outside its range.
  FFim = MarcaRegistro();
  Mostra(texto, falhou);
  // Has to follow Mostra, which empties and hides the reason.
  MostraTexto(FMotivo, motivo);
  FMotivo->setVisible(!motivo.isEmpty());
  FBarra->hide();
  FRegistro->show();
  // Emitted last, so listeners find the bar already in its final state.
  emit Terminou();
}
