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

// Records whether the last run of one of the partner's routines (a folder
// read, say) ended with errors; while one did, the partner is not current.
void RegistraRotina(const QString& parceiro, const QString& rotina, bool comErros);

struct TEstadoTroca {
  QString Parceiro;
  QDateTime Ultima;  // invalid: never
  bool Atrasada = false;
  QStringList RotinasComErros;  // whose last run ended with errors
};
// The partners' last exchanges; one is overdue when it is older than
// `alertaHoras` hours, never happened, is recorded ahead of the clock, or a
// routine's last run of the partner ended with errors.
QList<TEstadoTroca> EstadoDasTrocas(const QStringList& parceiros, int alertaHoras);
// [Armazem] AlertaHoras of EDI.ini; 24 when absent or not a positive number.
int AlertaHoras();
// "Pier8: 01/12/2026 14:05:09", or "Pier8: nenhuma troca"; then " (com erros: ...)"
// with the routines whose last run ended with errors.
QString TextoDaTroca(const TEstadoTroca& estado);
