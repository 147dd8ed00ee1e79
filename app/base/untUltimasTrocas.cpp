#include "untUltimasTrocas.h"

#include <QSettings>

#include "NelIniFile.h"
#include "NelPastas.h"
#include "NelRelogio.h"

namespace {
QString ArquivoDasTrocas() { return CaminhoNaHome(QStringLiteral("UltimasTrocas.ini")); }
const QString kFormato = QStringLiteral("yyyy-MM-ddTHH:mm:ss");
}  // namespace

void RegistraTroca(const QString& parceiro) {
  QSettings trocas(ArquivoDasTrocas(), QSettings::IniFormat);
  trocas.setValue(QStringLiteral("UltimaTroca/") + parceiro, Agora().toString(kFormato));
}

QList<TEstadoTroca> EstadoDasTrocas(const QStringList& parceiros, int alertaHoras) {
  const QSettings trocas(ArquivoDasTrocas(), QSettings::IniFormat);
  const QDateTime limite = Agora().addSecs(-3600LL * alertaHoras);
  QList<TEstadoTroca> estados;
  for (const QString& p : parceiros) {
    const QDateTime ultima =
        QDateTime::fromString(trocas.value(QStringLiteral("UltimaTroca/") + p).toString(), kFormato);
    estados.append({p, ultima, !ultima.isValid() || ultima < limite});
  }
  return estados;
}

int AlertaHoras() {
  bool ok = false;
  const int horas =
      TNelIniFile(CaminhoEDIIni()).ReadString(QStringLiteral("Armazem"), QStringLiteral("AlertaHoras")).toInt(&ok);
  return ok && horas > 0 ? horas : 24;
}

QString TextoDaTroca(const TEstadoTroca& estado) {
  return estado.Parceiro + QStringLiteral(": ") +
         (estado.Ultima.isValid() ? estado.Ultima.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
                                  : QStringLiteral("nenhuma troca"));
}
