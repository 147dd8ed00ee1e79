// nel-edi servico [--uma-vez]: both partners' exchanges on the schedule of
// [Agenda], one service per home folder, stopped cleanly by SIGTERM or SIGINT
// at the running step's next safe point. nel-edi estado: whether it is healthy.
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>

#include "NelAgenda.h"
#include "NelCicloServico.h"
#include "NelComandos.h"
#include "NelEstadoServico.h"
#include "NelExcecao.h"
#include "NelIniFile.h"
#include "NelPastas.h"
#include "NelRelogio.h"
#include "NelSegredo.h"
#include "NelServicoMensagens.h"
#include "NelSinaisTermino.h"
#include "NelTravaServico.h"
#include "TConfigArmazem.h"
#include "untFuncoes.h"
#include "untUltimasTrocas.h"

namespace {
void Erro(const QString& texto) { std::fprintf(stderr, "%s\n", texto.toLocal8Bit().constData()); }

// The agenda, checked against the rest of EDI.ini; ENelErro when the service cannot run on it.
TAgendaServico LeAgendaValida() {
  const TAgendaServico agenda = LeAgenda(CaminhoEDIIni());
  if (agenda.Armazem && !ArmazemAtivo()) throw ENelErro(ServicoMsg::ArmazemDesligado);
  return agenda;
}

// Every protected value of EDI.ini opens for this account: a service that
// could not open one would fail every cycle, unattended, for the same reason.
void ConfereSegredos() {
  QFile arquivo(CaminhoEDIIni());
  if (!arquivo.open(QIODevice::ReadOnly)) return;
  const TNelIniFile ini(CaminhoEDIIni());
  QString secao;
  static const QRegularExpression kSecao(QStringLiteral("^\\s*\\[([^\\]]*)\\]"));
  for (const QString& linha : QString::fromLatin1(arquivo.readAll()).split(QLatin1Char('\n'))) {
    const QRegularExpressionMatch m = kSecao.match(linha);
    if (m.hasMatch()) {
      secao = m.captured(1).trimmed();
      continue;
    }
    const qsizetype igual = linha.indexOf(QLatin1Char('='));
    if (igual <= 0) continue;
    const QString chave = linha.left(igual).trimmed();
    if (!SegredoProtegido(ini.ReadString(secao, chave))) continue;
    try {
      ini.ReadSegredo(secao, chave);
    } catch (const ENelErro& e) {
      throw ENelErro(ServicoMsg::SegredoNaoAbre(e.Mensagem(), CaminhoChaveSegredo()));
    }
  }
}

void Anuncia(const QString& linha, const char* tipo) {
  std::printf("%s\n", linha.toLocal8Bit().constData());
  std::fflush(stdout);
  RegistraLog(linha, ServicoMsg::Titulo, QString::fromLatin1(tipo));
}

// Sleeps until `prazoMs` of `relogio`, or a stop.
void EsperaProximo(const QElapsedTimer& relogio, qint64 prazoMs) {
  while (!ParadaPorSinal()) {
    const qint64 resta = prazoMs - relogio.elapsed();
    if (resta <= 0) return;
    EsperaSinal(static_cast<int>(std::min<qint64>(resta, 60000)));
  }
}

QString Hora(const QDateTime& t) { return t.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")); }
}  // namespace

int ComandoServico(const QStringList& args) {
  if (args.size() > 1 || (args.size() == 1 && args[0] != QLatin1String("--uma-vez")))
    return ErroDeUso(QStringLiteral("uso: nel-edi servico [--uma-vez]"));
  const bool umaVez = !args.isEmpty();
  TAgendaServico agenda;
  try {
    agenda = LeAgendaValida();
    ConfereSegredos();
  } catch (const ENelErro& e) {
    Erro(e.Mensagem());
    RegistraLog(e.Mensagem(), ServicoMsg::Titulo, QStringLiteral("E"));
    return 1;
  }
  TTravaServico trava;
  qint64 dono = 0;
  const QString arquivoTrava = CaminhoNaHome(QStringLiteral("servico.trava"));
  if (!trava.Trava(arquivoTrava, dono)) {
    Erro(dono < 0 ? ServicoMsg::TravaImpossivel(arquivoTrava) : ServicoMsg::OutroServico(dono));
    return 1;
  }
  // From here a signal asks the running step to stop; the process ends after it.
  ParaNoSinalTermino();
  if (!umaVez) RegistraLog(ServicoMsg::Iniciado, ServicoMsg::Titulo, QStringLiteral("I"));
  bool erros = false;
  QElapsedTimer relogio;
  relogio.start();
  for (qint64 proximo = 0;; proximo += agenda.IntervaloMs()) {
    if (ReleituraPedida()) {
      try {
        agenda = LeAgendaValida();
        RegistraLog(ServicoMsg::Relido, ServicoMsg::Titulo, QStringLiteral("I"));
      } catch (const ENelErro& e) {
        RegistraLog(ServicoMsg::ReleituraRecusada(e.Mensagem()), ServicoMsg::Titulo, QStringLiteral("E"));
      }
    }
    if (agenda.DentroDaJanela(Agora().time())) {
      const TResumoCiclo resumo = ExecutaCiclo(agenda);
      RegistraCiclo(resumo, agenda);
      Anuncia(resumo.Linha(), resumo.Erros ? "E" : "I");
      erros = resumo.Erros;
    } else if (umaVez) {
      Anuncia(QStringLiteral("ciclo %1").arg(ServicoMsg::ForaDaJanela), "I");
    }
    if (umaVez || ParadaPorSinal()) break;
    // A cycle longer than the interval: the next one starts at once, the missed starts are skipped.
    proximo = std::max(proximo + agenda.IntervaloMs(), relogio.elapsed()) - agenda.IntervaloMs();
    EsperaProximo(relogio, proximo + agenda.IntervaloMs());
    if (ParadaPorSinal()) break;
  }
  if (ParadaPorSinal()) RegistraLog(ServicoMsg::Parado, ServicoMsg::Titulo, QStringLiteral("I"));
  // A stop asked by a signal is a clean end; --uma-vez tells cron whether the cycle went wrong.
  return umaVez && erros && !ParadaPorSinal() ? 1 : 0;
}

int ComandoEstado(const QStringList& args) {
  if (!args.isEmpty()) return ErroDeUso(QStringLiteral("uso: nel-edi estado"));
  TAgendaServico agenda;
  try {
    agenda = LeAgenda(CaminhoEDIIni());
  } catch (const ENelErro& e) {
    Erro(e.Mensagem());
    return 1;
  }
  const QDateTime agora = Agora();
  const qint64 folga = FolgaSegundos(agenda, CaminhoEDIIni());
  const auto atrasado = [&](const QDateTime& t) { return !t.isValid() || t.addSecs(folga) < agora || t > agora; };
  bool saudavel = true;
  QStringList parceiros;
  if (agenda.Pier8) parceiros << ParceiroPier8;
  if (agenda.Armazem) parceiros << ParceiroArmazem;
  for (const TEstadoTroca& e : EstadoDasTrocas(parceiros, AlertaHoras())) {
    const bool emDia = !atrasado(UltimoPassoBom(e.Parceiro)) && e.RotinasComErros.isEmpty();
    std::printf("%s;%s;%s\n", e.Parceiro.toLocal8Bit().constData(),
                (e.Ultima.isValid() ? Hora(e.Ultima) : QStringLiteral("nenhuma troca")).toLocal8Bit().constData(),
                emDia ? "em dia" : "atrasado");
    for (const QString& rotina : e.RotinasComErros)
      Erro(e.Parceiro + QStringLiteral(": a última leitura de ") + rotina + QStringLiteral(" terminou com erros."));
    saudavel = saudavel && emDia;
  }
  const TUltimoCiclo ciclo = UltimoCiclo();
  if (!ciclo.Inicio.isValid()) {
    std::printf("ciclo;%s\n", ServicoMsg::NuncaExecutado.toLocal8Bit().constData());
    saudavel = false;
  } else {
    const bool emDia = !atrasado(ciclo.Inicio) && ciclo.Resultado != QLatin1String("com erros");
    std::printf("ciclo;%s;%s;%s;%s\n", Hora(ciclo.Inicio).toLocal8Bit().constData(),
                Hora(ciclo.Fim).toLocal8Bit().constData(), ciclo.Resultado.toLocal8Bit().constData(),
                emDia ? "em dia" : "atrasado");
    saudavel = saudavel && emDia;
  }
  std::fflush(stdout);
  return saudavel ? 0 : 1;
}
