/*
 * Keeps one permanent status bar label per partner, stored in a map under the partner's name. The
 * constructor creates the labels before the first refresh, and a timer then repeats Atualiza.
 */
#include "TBarraTrocas.h"

#include <QLabel>
#include <QStatusBar>
#include <QTimer>

#include "untUltimasTrocas.h"

namespace {
const QString kAmbar = QStringLiteral("QLabel { background-color: #ffbf00; color: black; }");

// The partner as the operator reads it; the record's key stays without its accent.
QString ParaExibir(const QString& texto) {
  // A text starting with "Armazem:" gets the accented prefix and keeps its rest; other texts pass
  // unchanged.
  static const QString chave = QStringLiteral("Armazem:");
  return texto.startsWith(chave) ? QStringLiteral("Armazém:") + texto.mid(chave.size()) : texto;
}
}  // namespace

TBarraTrocas::TBarraTrocas(QStatusBar* barra, const QStringList& parceiros)
    : QObject(barra), FParceiros(parceiros), FRelogio(new QTimer(this)) {
  for (const QString& p : parceiros) {
    auto* rotulo = new QLabel(barra);
    rotulo->setObjectName(QStringLiteral("lblTroca") + p);
    barra->addPermanentWidget(rotulo);
    FRotulos.insert(p, rotulo);
  }
  connect(FRelogio, &QTimer::timeout, this, &TBarraTrocas::Atualiza);
  FRelogio->start(10000);
  // Without this call the labels would stay empty until the timer first fires, ten seconds later.
  Atualiza();
}

void TBarraTrocas::Atualiza() {
  for (const TEstadoTroca& e : EstadoDasTrocas(FParceiros, AlertaHoras())) {
    // Relies on each state's partner being in FParceiros, since the map has labels for those
    // names.
    QLabel* rotulo = FRotulos.value(e.Parceiro);
    rotulo->setText(ParaExibir(TextoDaTroca(e)));
    rotulo->setStyleSheet(e.Atrasada ? kAmbar : QString());
    rotulo->setToolTip(e.Atrasada ? QStringLiteral("Sem troca bem-sucedida há mais de %1 horas.").arg(AlertaHoras())
                                  : QString());
  }
}
