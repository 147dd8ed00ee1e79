#pragma once
// The time of the last successful exchange with each partner (a Pier8
// transmission; a warehouse file sent or a confirmation folder read), kept in
// the home folder between runs, so that the window and a scheduler can tell a
// bridge that has quietly stopped working.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

inline const QString ParceiroPier8 = QStringLiteral("Pier8");
inline const QString ParceiroArmazem = QStringLiteral("Armazem");

// Records now (the injectable clock) as the partner's last good exchange.
void RegistraTroca(const QString& parceiro);

struct TEstadoTroca {
  QString Parceiro;
  QDateTime Ultima;  // invalid: never
  bool Atrasada = false;
};
// The partners' last exchanges; one is overdue when it is older than
// `alertaHoras` hours, never happened, or is recorded ahead of the clock.
QList<TEstadoTroca> EstadoDasTrocas(const QStringList& parceiros, int alertaHoras);
// [Armazem] AlertaHoras of EDI.ini; 24 when absent or not a positive number.
int AlertaHoras();
// "Pier8: 01/12/2026 14:05:09", or "Pier8: nenhuma troca".
QString TextoDaTroca(const TEstadoTroca& estado);
