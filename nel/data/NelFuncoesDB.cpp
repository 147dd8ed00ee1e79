/*
 * Appends SQL events to a daily log kept per machine, one line each, and supplies the machine name
 * and address for callers. GravaLogSQL cleans the text, asks the installed function for the window
 * name and writes the line; GravaLogSQLDeFalha wraps it and hands its ENelErro to the installed
 * notice instead of raising. Both installed functions are held once per process and may be unset,
 * so each is tested before it is called.
 */
#include "NelFuncoesDB.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include <QDir>
#include <QFile>
#include <QSysInfo>

#include "NelEstacao.h"
#include "NelPastas.h"
#include "NelRelogio.h"

namespace {
// The static is built on first use, so a function can be installed even while other globals are
// still being initialised.
std::function<QString()>& JanelaAtiva() {
  static std::function<QString()> funcao;
  return funcao;
}
std::function<void(const QString&)>& AvisoFalhaLogSQL() {
  static std::function<void(const QString&)> aviso;
  return aviso;
}
}  // namespace

void DefineJanelaAtiva(std::function<QString()> funcao) { JanelaAtiva() = std::move(funcao); }
void DefineAvisoFalhaLogSQL(std::function<void(const QString&)> aviso) { AvisoFalhaLogSQL() = std::move(aviso); }

QString RetornaNomeComputador() {
  // The Windows name holds at most 15 characters (a 16-character buffer).
  return QSysInfo::machineHostName().left(15);
}

QString RetornaIPLocal() {
  ifaddrs* lista = nullptr;
  if (getifaddrs(&lista) != 0) return QStringLiteral("0.0.0.0");
  QString ip;
  for (ifaddrs* i = lista; i && ip.isEmpty(); i = i->ifa_next) {
    if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
    const auto* a = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
    if ((ntohl(a->sin_addr.s_addr) >> 24) == 127) continue;
    char texto[INET_ADDRSTRLEN] = {};
    if (inet_ntop(AF_INET, &a->sin_addr, texto, sizeof texto)) ip = QString::fromLatin1(texto);
  }
  // The list belongs to this function once getifaddrs succeeds; the loop has no return inside it,
  // so every path after success frees it here.
  freeifaddrs(lista);
  return ip.isEmpty() ? QStringLiteral("127.0.0.1") : ip;
}

QString ArquivoLogSQL(const QString& sNmMaquina) {
  QString pasta = CaminhoNaHome(QStringLiteral("Logs/"));
  // mkpath also succeeds when the folder already exists; only a real failure sends the log to the
  // home folder itself.
  if (!QDir().mkpath(pasta)) pasta = PastaHome();
  // The date is read at each call, so the first entry after midnight starts a new file: machine
  // PC1 on 5 March 2024 gives PC1-20240305.log.
  const QString data = Agora().toString(QStringLiteral("yyyyMMdd"));
  const QString nome = sNmMaquina.isEmpty() ? QStringLiteral("MaqDesconhecida-") : sNmMaquina + QLatin1Char('-');
  return pasta + nome + data + QStringLiteral(".log");
}

void GravaLogSQL(const QString& sNmMaquina, const QString& sNrIP, const QString& sUsuario, const QString& sTexto) {
  // CR LF is replaced before the single characters, or one break would become two blanks. A "|" in
  // the text would read as a field separator, so it becomes U+00DF, which the ANSI code page can
  // hold.
  QString texto = sTexto;
  // Firebird's messages break lines with a bare LF; each break is one blank.
  texto.replace(QStringLiteral("\r\n"), QStringLiteral(" "))
      .replace(QLatin1Char('\r'), QLatin1Char(' '))
      .replace(QLatin1Char('\n'), QLatin1Char(' '))
      .replace(QLatin1Char('|'), QChar(0x00DF));
  texto = texto.trimmed();
  const QString janela = JanelaAtiva() ? JanelaAtiva()() : QString();
  const QString linha = QLatin1Char('|') + sNrIP + QLatin1Char('|') + janela + QLatin1Char('|') + sUsuario +
                        QLatin1Char('|') + Agora().toString(QStringLiteral("dd/MM/yy HH:mm:ss")) + QLatin1Char('|') +
                        texto + QStringLiteral("|\r\n");
  const QString caminho = ArquivoLogSQL(sNmMaquina);
  QFile arquivo(caminho);
  if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Append) || arquivo.write(ParaAnsi(linha)) < 0)
    throw ENelErro(QStringLiteral("Erro de E/S ao gravar o log SQL %1: %2").arg(caminho, arquivo.errorString()));
}

void GravaLogSQLDeFalha(const QString& sNmMaquina, const QString& sNrIP, const QString& sUsuario,
                        const QString& sTexto) {
  try {
    GravaLogSQL(sNmMaquina, sNrIP, sUsuario, sTexto);
  } catch (const ENelErro& e) {
    if (AvisoFalhaLogSQL()) AvisoFalhaLogSQL()(e.Mensagem());
  }
}
