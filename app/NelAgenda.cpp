#include "NelAgenda.h"

#include <QRegularExpression>

#include "NelExcecao.h"
#include "NelIniFile.h"
#include "NelServicoMensagens.h"

namespace {
bool SimNao(const TNelIniFile& ini, const QString& chave) {
  const QString valor = ini.ReadString(QStringLiteral("Agenda"), chave);
  if (valor.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0) return true;
  if (valor.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0) return false;
  throw ENelErro(ServicoMsg::ChaveInvalida(chave, valor, QStringLiteral("S ou N")));
}

QTime Hora(const QString& texto) { return QTime::fromString(texto, QStringLiteral("HH:mm")); }
}  // namespace

bool TAgendaServico::DentroDaJanela(const QTime& hora) const {
  if (JanelaDe == JanelaAte) return true;
  if (JanelaDe < JanelaAte) return hora >= JanelaDe && hora < JanelaAte;
  return hora >= JanelaDe || hora < JanelaAte;
}

TAgendaServico LeAgenda(const QString& caminhoIni) {
  const TNelIniFile ini(caminhoIni);
  const QString secao = QStringLiteral("Agenda");
  TAgendaServico agenda;

  const QString intervalo = ini.ReadString(secao, QStringLiteral("Intervalo"));
  if (!intervalo.isEmpty()) {
    // A machine's number: "." whatever the locale, never a thousands separator.
    static const QRegularExpression kDecimal(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
    bool ok = kDecimal.match(intervalo).hasMatch();
    const double minutos = ok ? intervalo.toDouble(&ok) : 0;
    // At least a second, at most a day.
    if (!ok || minutos * 60 < 1 || minutos > 24 * 60)
      throw ENelErro(ServicoMsg::ChaveInvalida(QStringLiteral("Intervalo"), intervalo,
                                               QStringLiteral("minutos entre 0.02 e 1440, com ponto decimal")));
    agenda.IntervaloMinutos = minutos;
  }
  const QString dias = ini.ReadString(secao, QStringLiteral("Dias"));
  if (!dias.isEmpty()) {
    static const QRegularExpression kInteiro(QStringLiteral("^[0-9]{1,4}$"));
    const int n = kInteiro.match(dias).hasMatch() ? dias.toInt() : 0;
    if (n < 1 || n > 3650)
      throw ENelErro(ServicoMsg::ChaveInvalida(QStringLiteral("Dias"), dias, QStringLiteral("dias entre 1 e 3650")));
    agenda.Dias = n;
  }
  agenda.Pier8 = SimNao(ini, QStringLiteral("Pier8"));
  agenda.Armazem = SimNao(ini, QStringLiteral("Armazem"));
  if (!agenda.Pier8 && !agenda.Armazem) throw ENelErro(ServicoMsg::NadaAFazer);

  const QString janela = ini.ReadString(secao, QStringLiteral("Janela"));
  if (!janela.isEmpty()) {
    const QStringList partes = janela.split(QLatin1Char('-'));
    const QTime de = Hora(partes.value(0).trimmed()), ate = Hora(partes.value(1).trimmed());
    if (partes.size() != 2 || !de.isValid() || !ate.isValid() || de == ate)
      throw ENelErro(
          ServicoMsg::ChaveInvalida(QStringLiteral("Janela"), janela, QStringLiteral("HH:MM-HH:MM, como 07:00-20:00")));
    agenda.JanelaDe = de;
    agenda.JanelaAte = ate;
  }
  return agenda;
}
