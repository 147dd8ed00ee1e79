/*
 * Keeps the time of each partner's last good exchange, and the routines whose last run failed, in
 * one INI file of the home folder. The recording routines write it; the state is worked out from
 * the file at each request, so it also reflects what other processes have stored. Both sides must
 * build the keys and the time text alike, or a recorded exchange reads as never made.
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
constexpr qint64 kFolgaDoRelogioSegundos = 300;
}  // namespace

void RegistraTroca(const QString& parceiro) {
  // A run records every accepted document; the file is written only when the
  // text it would hold changes (once a second at most), not once per document.
  static QMutex trava;
  // Keyed by file and partner, so a change of home folder does not pass for an already written
  // time.
  static QHash<QString, QString> gravados;
  const QString arquivo = ArquivoDasTrocas();
  const QString agora = Agora().toString(kFormato);
  const QMutexLocker travado(&trava);
  // A partner not seen before gets an empty text here, which differs from the current time and so
  // leads to a write.
  QString& ultimo = gravados[arquivo + QLatin1Char('|') + parceiro];
  if (ultimo == agora) return;
  QSettings trocas(arquivo, QSettings::IniFormat);
  trocas.setValue(QStringLiteral("UltimaTroca/") + parceiro, agora);
  ultimo = agora;
}

void RegistraRotina(const QString& parceiro, const QString& rotina, bool comErros) {
  static QMutex trava;
  const QMutexLocker travado(&trava);
  QSettings trocas(ArquivoDasTrocas(), QSettings::IniFormat);
  // The presence of the key is what marks the failure; its time is not read back here. A run
  // without errors removes it.
  const QString chave = QStringLiteral("RotinasComErros/") + parceiro + QLatin1Char('-') + rotina;
  if (comErros)
    trocas.setValue(chave, Agora().toString(kFormato));
  else if (trocas.contains(chave))
    trocas.remove(chave);
}

QList<TEstadoTroca> EstadoDasTrocas(const QStringList& parceiros, int alertaHoras) {
  const QSettings trocas(ArquivoDasTrocas(), QSettings::IniFormat);
  const QDateTime agora = Agora();
  // The 64-bit factor keeps a large number of hours from overflowing the product.
  const QDateTime limite = agora.addSecs(-3600LL * alertaHoras);
  // A time ahead of the clock (a clock set back, a copied file) would read as
  // current for ever; a little slack covers the clock's own corrections.
  const QDateTime futuro = agora.addSecs(kFolgaDoRelogioSegundos);
  QList<TEstadoTroca> estados;
  for (const QString& p : parceiros) {
    const QDateTime ultima =
        QDateTime::fromString(trocas.value(QStringLiteral("UltimaTroca/") + p).toString(), kFormato);
    QStringList comErros;
    const QString prefixo = QStringLiteral("RotinasComErros/") + p + QLatin1Char('-');
    for (const QString& chave : trocas.allKeys())
      if (chave.startsWith(prefixo)) comErros << chave.mid(prefixo.size());
    // With 24 hours and the clock at 12:00:00, an exchange at 12:00:00 yesterday is still current
    // and one a second older is overdue. Ahead of the clock, 12:05:00 passes and 12:05:01 does
    // not.
    estados.append(
        {p, ultima, !ultima.isValid() || ultima < limite || ultima > futuro || !comErros.isEmpty(), comErros});
  }
  return estados;
}

int AlertaHoras() {
  bool ok = false;
  const int horas =
      TNelIniFile(CaminhoEDIIni()).ReadString(QStringLiteral("Armazem"), QStringLiteral("AlertaHoras")).toInt(&ok);
  // Texts such as "abc", "0" or "-3" fall back to 24.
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
