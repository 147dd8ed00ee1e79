#pragma once
// The window's status bar: the last good exchange with each partner, in
// amber when it is older than [Armazem] AlertaHoras (or never happened).
// Refreshed every few seconds, so a run that just ended shows at once.
#include <QMap>
#include <QObject>
#include <QStringList>

class QLabel;
class QStatusBar;
class QTimer;

class TBarraTrocas : public QObject {
  Q_OBJECT
 public:
  TBarraTrocas(QStatusBar* barra, const QStringList& parceiros);
  void Atualiza();
  QLabel* Rotulo(const QString& parceiro) const { return FRotulos.value(parceiro); }

 private:
  QStringList FParceiros;
  QMap<QString, QLabel*> FRotulos;
  QTimer* FRelogio;
};
