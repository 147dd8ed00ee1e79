/*
 * Keeps, in one ini file, the last good exchange of each partner and the routines that ended with
 * errors. RegistraTroca and RegistraRotina write it, and EstadoDasTrocas reads it back and judges
 * whether a partner is overdue.
 */
#include "untUltimasTrocas.h"

#include <QHash>
#include <QMutex>
#include <QSettings>

#include "NelIniFile.h"
#include "NelPastas.h"
#include "NelRelogio.h"

namespace {
QString ArquivoDasTrocas() { return CaminhoNaHome(QStringLiteral("UltimasTrocas.ini")); }
const QString kFormato = QStringLiteral("yyyy-MM-ddTHH:mm:ss");
}  // namespace

void RegistraTroca(const QString& parceiro) {
  // A run records every accepted document; the file is written only when the
  // text it would hold changes (once a second at most), not once per document.
  static QMutex trava;
  static QHash<QString, QString> gravados;
  const QString arquivo = ArquivoDasTrocas();
  const QString agora = Agora().toString(kFormato);
  const QMutexLocker travado(&trava);
  // The key includes the path, so another home folder starts with nothing remembered. The
  // reference stays usable because the lock is held until the end.
  QString& ultimo = gravados[arquivo + QLatin1Char('|') + parceiro];
  if (ultimo == agora) return;
  QSettings trocas(arquivo, QSettings::IniFormat);
  trocas.setValue(QStringLiteral("UltimaTroca/") + parceiro, agora);
  ultimo = agora;
}

// A routine's entry exists only while its latest run had errors: a failure stores the time, a
// clean run removes it.
void RegistraRotina(const QString& parceiro, const QString& rotina, bool comErros) {
  static QMutex trava;
  const QMutexLocker travado(&trava);
  QSettings trocas(ArquivoDasTrocas(), QSettings::IniFormat);
  const QString chave = QStringLiteral("RotinasComErros/") + parceiro + QLatin1Char('-') + rotina;
  if (comErros)
    trocas.setValue(chave, Agora().toString(kFormato));
  else if (trocas.contains(chave))
    trocas.remove(chave);
}

QList<TEstadoTroca> EstadoDasTrocas(const QStringList& parceiros, int alertaHoras) {
  const QSettings trocas(ArquivoDasTrocas(), QSettings::IniFormat);
  // With 24 hours and a clock at 10:00, the limit is 10:00 of the day before.
  const QDateTime limite = Agora().addSecs(-3600LL * alertaHoras);
  QList<TEstadoTroca> estados;
  for (const QString& p : parceiros) {
    const QDateTime ultima =
        QDateTime::fromString(trocas.value(QStringLiteral("UltimaTroca/") + p).toString(), kFormato);
    QStringList comErros;
    // The closing hyphen keeps a partner from matching another whose name merely starts the same.
    const QString prefixo = QStringLiteral("RotinasComErros/") + p + QLatin1Char('-');
    for (const QString& chave : trocas.allKeys())
      if (chave.startsWith(prefixo)) comErros << chave.mid(prefixo.size());
    // Overdue without a readable time, with one before the limit, or with any routine still
    // marked, however recent the exchange.
    estados.append({p, ultima, !ultima.isValid() || ultima < limite || !comErros.isEmpty(), comErros});
  }
  return estados;
}

int AlertaHoras() {
  bool ok = false;
  const int horas =
      TNelIniFile(CaminhoEDIIni()).ReadString(QStringLiteral("Armazem"), QStringLiteral("AlertaHoras")).toInt(&ok);
  // "48" gives 48, while "0", "-5" or "abc" gives 24.
  return ok && horas > 0 ? horas : 24;
}

QString TextoDaTroca(const TEstadoTroca& estado) {
  return estado.Parceiro + QStringLiteral(": ") +
         (estado.Ultima.isValid() ? estado.Ultima.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
                                  : QStringLiteral("nenhuma troca")) +
         (estado.RotinasComErros.isEmpty()
              ? QString()
              : QStringLiteral(" (com erros: ") + estado.RotinasComErros.join(QStringLiteral(", ")) + QLatin1Char(')'));
}
