#include "NelEstadoServico.h"

#include <QSettings>

#include "NelIniFile.h"
#include "NelPastas.h"

namespace {
QString Arquivo() { return CaminhoNaHome(QStringLiteral("Servico.ini")); }
const QString kFormato = QStringLiteral("yyyy-MM-ddTHH:mm:ss");

int Segundos(const TNelIniFile& ini, const QString& secao, const QString& chave, int padrao) {
  bool ok = false;
  const int n = ini.ReadString(secao, chave).toInt(&ok);
  return ok && n > 0 ? n : padrao;
}
}  // namespace

void RegistraCiclo(const TResumoCiclo& r, const TAgendaServico& agenda) {
  QSettings estado(Arquivo(), QSettings::IniFormat);
  estado.setValue(QStringLiteral("UltimoCiclo/Inicio"), r.Inicio.toString(kFormato));
  estado.setValue(QStringLiteral("UltimoCiclo/Fim"), r.Fim.toString(kFormato));
  estado.setValue(QStringLiteral("UltimoCiclo/Resultado"), r.Resultado());
  estado.setValue(QStringLiteral("UltimoCiclo/Resumo"), r.Linha());
  if (agenda.Pier8 && r.Pier8Ok) estado.setValue(QStringLiteral("PassoBom/Pier8"), r.Fim.toString(kFormato));
  if (agenda.Armazem && r.ArmazemOk) estado.setValue(QStringLiteral("PassoBom/Armazem"), r.Fim.toString(kFormato));
}

TUltimoCiclo UltimoCiclo() {
  const QSettings estado(Arquivo(), QSettings::IniFormat);
  return {QDateTime::fromString(estado.value(QStringLiteral("UltimoCiclo/Inicio")).toString(), kFormato),
          QDateTime::fromString(estado.value(QStringLiteral("UltimoCiclo/Fim")).toString(), kFormato),
          estado.value(QStringLiteral("UltimoCiclo/Resultado")).toString()};
}

QDateTime UltimoPassoBom(const QString& parceiro) {
  const QSettings estado(Arquivo(), QSettings::IniFormat);
  return QDateTime::fromString(estado.value(QStringLiteral("PassoBom/") + parceiro).toString(), kFormato);
}

qint64 FolgaSegundos(const TAgendaServico& agenda, const QString& caminhoIni) {
  const TNelIniFile ini(caminhoIni);
  const qint64 pier8 = agenda.Pier8 ? Segundos(ini, QStringLiteral("Pier8"), QStringLiteral("TempoLimite"), 60) : 0;
  const qint64 ftp = agenda.Armazem ? Segundos(ini, QStringLiteral("FTP"), QStringLiteral("ConexaoSegundos"), 90) +
                                          Segundos(ini, QStringLiteral("FTP"), QStringLiteral("SemDadosSegundos"), 60)
                                    : 0;
  return 2 * agenda.IntervaloMs() / 1000 + pier8 + ftp;
}
