/*
 * Gives tests a Firebird database in two ways: a file opened by the engine inside the test
 * process, or a private server process on a loopback port. The server works from its own copy of
 * the client folder, with its own configuration, security database and lock folder, so the
 * installed one is only read. Its constructor must copy, configure, set the password and start in
 * that order, and returns only when the port answers. ServidorCompartilhado keeps one such server
 * for all tests of a program and stops it at the end of the run.
 */
#include "NelFirebirdTeste.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>

#include "NelDatabase.h"
#include "NelExcecao.h"
#include "NelProcessoFilho.h"
#include "fb/NelFbConexao.h"
#include "fb/NelFbCriacao.h"

namespace {
// The client's folder: configuration files (links to /etc/firebird/3.0),
// messages, and the plugin and character-set folders the server loads.
const QString kConfiguracaoCliente = QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0");
const QString kSegurancaSistema = QStringLiteral("/var/lib/firebird/3.0/system/security3.fdb");
const QString kServidor = QStringLiteral("/usr/sbin/firebird");

// Sixteen base-36 digits, 0 to 9 and a to z (a draw of 35 gives "z"), so the password fits
// unescaped into the SQL text and the ini line below.
QString SenhaAleatoria() {
  QString s;
  for (int i = 0; i < 16; ++i) s += QString::number(QRandomGenerator::global()->bounded(36), 36);
  return s;
}

// A private root: the client's folder copied with links followed (its
// firebird.conf is a link to the system-wide file, which is never edited; the
// engine loads its modules only from inside the root, so they are copied too).
// The headers are left out.
void CopiaRaiz(const QString& origem, const QString& destino) {
  QDir().mkpath(destino);
  for (const QFileInfo& info : QDir(origem).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
    const QString alvo = destino + QLatin1Char('/') + info.fileName();
    if (info.fileName() == QLatin1String("include")) continue;
    if (info.isDir()) {
      // The canonical path follows a link to its target while alvo keeps the link's own name, so
      // the copy holds real files and folders under the expected names.
      CopiaRaiz(info.canonicalFilePath(), alvo);
      continue;
    }
    if (!QFile::copy(info.canonicalFilePath(), alvo))
      throw ENelErro(QStringLiteral("Não foi possível copiar %1").arg(info.absoluteFilePath()));
    // A copy takes over the source's permissions, which may be read-only; the owner must be able
    // to write because firebird.conf is appended to later.
    QFile::setPermissions(alvo, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ExeOwner);
  }
}

// Tries one connection on the loopback address and closes it whatever the result. A refusal is
// just false, so the caller can ask again while the server starts.
bool PortaAceita(int porta) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(porta));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(s);
  return ok;
}
}  // namespace

void PreparaFirebirdEmbarcado() {
  // A folder already set, by the caller or by an earlier call, is kept; this makes it harmless to
  // call before each connection.
  if (qEnvironmentVariableIsSet("FIREBIRD_LOCK")) return;
  // One folder per process, so parallel test binaries never share it.
  const QString pasta = QDir::tempPath() + QStringLiteral("/nel-fb-lock-") + QString::number(::getpid());
  QDir().mkpath(pasta);
  qputenv("FIREBIRD_LOCK", QFile::encodeName(pasta));
}

void ExecutaNaBase(const QString& textoConexao, const QStringList& comandos, const QString& usuario,
                   const QString& senha) {
  PreparaFirebirdEmbarcado();
  TNelFbConexao conexao;
  QStringList parametros{QStringLiteral("Database=") + textoConexao, QStringLiteral("User_name=") + usuario};
  // An empty password is left out of the parameters altogether, as for the embedded databases.
  if (!senha.isEmpty()) parametros << QStringLiteral("Password=") + senha;
  conexao.Conecta(parametros);
  for (const QString& comando : comandos) {
    conexao.Executa(comando, nullptr);
    // Each command is committed by itself, because Firebird lets later statements use a new table
    // only after the commit. If one fails, those before it stay in the database.
    conexao.Commit(false);
  }
  conexao.Desconecta();
}

TBaseFirebirdTeste::TBaseFirebirdTeste(const QStringList& ddl, const QString& nome) {
  PreparaFirebirdEmbarcado();
  FCaminho = FDir.filePath(nome);
  // The lock folder must be set by now, since creating the file already runs the embedded engine.
  CriaBancoFb(FCaminho, QStringLiteral("SYSDBA"), QString());
  if (!ddl.isEmpty()) Executa(ddl);
}

void TBaseFirebirdTeste::Configura(TNelCustomDatabase& conexao) const {
  conexao.SetDriverName(QStringLiteral("FB"));
  // The empty host and port 0 leave only the file path, which selects the embedded engine instead
  // of a server.
  conexao.SetHostName(QString());
  conexao.SetDatabase(FCaminho);
  conexao.SetUser(QStringLiteral("SYSDBA"));
  conexao.SetPassword(QString());
  conexao.SetPort(0);
}

TServidorFirebirdTeste::TServidorFirebirdTeste() : FSenha(SenhaAleatoria()) {
  FRaiz = FDir.filePath(QStringLiteral("raiz"));
  CopiaRaiz(kConfiguracaoCliente, FRaiz);
  const QString seguranca = FRaiz + QStringLiteral("/security3.fdb");
  if (!QFile::copy(kSegurancaSistema, seguranca))
    throw ENelErro(QStringLiteral("Não foi possível copiar %1").arg(kSegurancaSistema));
  // The private copy must be writable, as the password is stored in it below.
  QFile::setPermissions(seguranca, QFile::ReadOwner | QFile::WriteOwner);
  const QString trava = FRaiz + QStringLiteral("/lock");
  QDir().mkpath(trava);
  // This one number goes into the configuration, the wait for the server and every connection
  // string handed out.
  FPorta = PortaLivre();
  QFile conf(FRaiz + QStringLiteral("/firebird.conf"));
  if (!conf.open(QIODevice::Append)) throw ENelErro(QStringLiteral("Não foi possível configurar o servidor de teste."));
  // The text opens with a line break so that the first setting starts on its own line even if the
  // copied file does not end with one.
  conf.write(QStringLiteral("\nRemoteServicePort = %1\nRemoteBindAddress = 127.0.0.1\nSecurityDatabase = %2\n")
                 .arg(FPorta)
                 .arg(seguranca)
                 .toUtf8());
  conf.close();

  // isql and the server get the same environment and so the same private root; the test process's
  // own variables stay untouched.
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  ambiente.insert(QStringLiteral("FIREBIRD"), FRaiz);
  ambiente.insert(QStringLiteral("FIREBIRD_LOCK"), trava);

  // The administrator's password, set through an embedded connection to the
  // private security database (isql reads the private configuration).
  QProcess isql;
  isql.setProcessEnvironment(ambiente);
  isql.start(QStringLiteral("isql-fb"),
             {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), seguranca});
  isql.write(QStringLiteral("create or alter user SYSDBA password '%1' using plugin Srp;\ncommit;\nquit;\n")
                 .arg(FSenha)
                 .toUtf8());
  // Closing the channel marks the end of the input, so isql cannot wait for more. A timeout, a
  // failed start or a nonzero exit code ends in the exception with isql's own output.
  isql.closeWriteChannel();
  if (!isql.waitForFinished(30000) || isql.exitCode() != 0)
    throw ENelErro(QStringLiteral("isql-fb falhou ao definir a senha do servidor de teste: ") +
                   QString::fromLocal8Bit(isql.readAllStandardError() + isql.readAllStandardOutput()));

  FProcesso.setProcessEnvironment(ambiente);
  FProcesso.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  TerminaComOTeste(FProcesso);
  FProcesso.start(kServidor, {});
  if (!FProcesso.waitForStarted(10000)) throw ENelErro(QStringLiteral("Não foi possível iniciar ") + kServidor);
  QElapsedTimer relogio;
  relogio.start();
  while (!PortaAceita(FPorta)) {
    // Asks every 20 ms for up to 15 seconds, and gives up early when the process has died. Para is
    // called by hand because a constructor that throws never reaches its destructor.
    if (FProcesso.state() != QProcess::Running || relogio.elapsed() > 15000) {
      Para();
      throw ENelErro(QStringLiteral("O servidor Firebird de teste não respondeu na porta %1.").arg(FPorta));
    }
    QThread::msleep(20);
  }
}

TServidorFirebirdTeste::~TServidorFirebirdTeste() { Para(); }

void TServidorFirebirdTeste::Para() {
  // A server that is not running needs nothing, so a second call is harmless. Otherwise it gets
  // ten seconds to close its databases before it is killed.
  if (FProcesso.state() == QProcess::NotRunning) return;
  FProcesso.terminate();
  if (!FProcesso.waitForFinished(10000)) {
    FProcesso.kill();
    FProcesso.waitForFinished(5000);
  }
}

QString TServidorFirebirdTeste::TextoConexao(const QString& arquivo) const {
  return TextoConexaoFb(QStringLiteral("127.0.0.1"), FPorta, arquivo);
}

QString TServidorFirebirdTeste::CriaBase(const QString& nome, const QStringList& ddl) {
  const QString arquivo = FDir.filePath(nome);
  CriaBancoFb(TextoConexao(arquivo), Usuario(), FSenha);
  if (!ddl.isEmpty()) ExecutaNaBase(TextoConexao(arquivo), ddl, Usuario(), FSenha);
  // Returns the bare file path, which is what Configura and TextoConexao take; they add the host
  // and port themselves.
  return arquivo;
}

void TServidorFirebirdTeste::Configura(TNelCustomDatabase& conexao, const QString& arquivo) const {
  conexao.SetDriverName(QStringLiteral("FB"));
  conexao.SetHostName(QStringLiteral("127.0.0.1"));
  conexao.SetPort(FPorta);
  conexao.SetDatabase(arquivo);
  conexao.SetUser(Usuario());
  conexao.SetPassword(FSenha);
}

void TServidorFirebirdTeste::AtendeEdiIni(const QString& caminhoIni) const {
  QFile ini(caminhoIni);
  if (!ini.open(QIODevice::ReadOnly)) throw ENelErro(QStringLiteral("Sem EDI.ini em ") + caminhoIni);
  // Latin-1 both ways: the bytes the test does not change stay as they are.
  QString texto = QString::fromLatin1(ini.readAll());
  ini.close();
  // Only a Servidor line that is empty and ends in CR LF is filled in; one that already has a
  // value stays. The password is replaced whatever it was, up to the end of its line.
  texto.replace(QStringLiteral("Servidor=\r\n"), QStringLiteral("Servidor=127.0.0.1/%1\r\n").arg(FPorta));
  texto.replace(QRegularExpression(QStringLiteral("senha=[^\r\n]*")), QStringLiteral("senha=") + FSenha);
  const QByteArray bytes = texto.toLatin1();
  // Truncation matters when the new text is shorter than the old, and comparing the count catches
  // a partial write.
  if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate) || ini.write(bytes) != bytes.size())
    throw ENelErro(QStringLiteral("Não foi possível gravar ") + caminhoIni);
}

namespace {
std::unique_ptr<TServidorFirebirdTeste> gServidorCompartilhado;

class TAmbienteServidor : public ::testing::Environment {
 public:
  // Stops the server while the test run is still finishing, rather than during the destruction of
  // globals after main.
  void TearDown() override { gServidorCompartilhado.reset(); }
};
}  // namespace

TServidorFirebirdTeste& ServidorCompartilhado() {
  // One environment per process is enough, even if the server is created again. GoogleTest takes
  // ownership of it.
  static bool registrado = false;
  if (!registrado) {
    // Registered before the first test runs is not possible from a library;
    // an environment added now is still torn down at the end of the run.
    ::testing::AddGlobalTestEnvironment(new TAmbienteServidor);
    registrado = true;
  }
  // The server starts on first use, so programs that never ask for it do not pay for it. If the
  // constructor throws, the pointer stays empty and the next call tries again.
  if (!gServidorCompartilhado) gServidorCompartilhado = std::make_unique<TServidorFirebirdTeste>();
  return *gServidorCompartilhado;
}
