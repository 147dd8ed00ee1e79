/*
 * Runs a throwaway PostgreSQL cluster for the life of one object. The constructor builds a data
 * folder with initdb, starts the server on a local port and returns only after a login has worked;
 * the destructor stops the server. Executa and CriaBase run SQL through psql, while Configura
 * gives a connection object the same address, user and password. All of them rely on the port and
 * password the constructor stored. A program that fails raises ENelErro with its output.
 */
#include "NelServidorPostgres.h"

#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>

#include "NelDatabase.h"
#include "NelExcecao.h"
#include "NelPortaLivre.h"

namespace {
// The user that owns the cluster when the tests run as root.
struct TDono {
  uid_t Uid = 0;
  gid_t Gid = 0;
  bool Troca = false;
};

// Asks for no switch of user unless the process is root; as root it takes the first of postgres
// and nobody that the user database knows.
TDono DonoDoCluster() {
  TDono d;
  if (geteuid() != 0) return d;
  for (const char* nome : {"postgres", "nobody"}) {
    if (const passwd* p = getpwnam(nome)) {
      d.Uid = p->pw_uid;
      d.Gid = p->pw_gid;
      d.Troca = true;
      return d;
    }
  }
  throw ENelErro(QStringLiteral("Como root, o PostgreSQL de teste precisa do usuário postgres ou nobody."));
}

// The child runs as the cluster's owner and gets SIGINT (a fast shutdown) when
// the test process dies, so that a crashed test leaves no server behind.
void PreparaFilho(QProcess& processo, const TDono& dono) {
  // The modifier runs in the child between fork and exec, so it may make only async-signal-safe
  // calls. It holds dono by copy because it runs at start(), after PreparaFilho has returned.
  processo.setChildProcessModifier([dono] {
    prctl(PR_SET_PDEATHSIG, SIGINT);
    if (dono.Troca) {
      // The group goes first: once setuid has given up root, setgid would be refused.
      if (setgid(dono.Gid) != 0 || setuid(dono.Uid) != 0) _exit(127);
    }
  });
}

// Returns stdout and stderr together. A failed start, a run over 120 seconds, a crash or a
// non-zero exit code raises ENelErro with the output so far.
QString Roda(const QString& programa, const QStringList& argumentos, const TDono& dono,
             const QProcessEnvironment& ambiente = QProcessEnvironment::systemEnvironment()) {
  QProcess p;
  PreparaFilho(p, dono);
  p.setProcessEnvironment(ambiente);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(programa, argumentos);
  if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    throw ENelErro(programa + QStringLiteral(" falhou: ") + QString::fromUtf8(p.readAll()));
  return QString::fromUtf8(p.readAll());
}

QString PastaBinarios() {
  QDir raiz(QStringLiteral("/usr/lib/postgresql"));
  QStringList versoes = raiz.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  // Compared as numbers, so 16 comes before 9, which text order would reverse. A name that is not
  // a whole number counts as 0 and goes last.
  std::sort(versoes.begin(), versoes.end(), [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
  for (const QString& v : versoes)
    if (QFile::exists(raiz.filePath(v + QStringLiteral("/bin/initdb"))))
      return raiz.filePath(v + QStringLiteral("/bin"));
  throw ENelErro(
      QStringLiteral("PostgreSQL não está instalado (/usr/lib/postgresql/*/bin/initdb); rode scripts/setup."));
}
}  // namespace

TServidorPostgresTeste::TServidorPostgresTeste() {
  if (!FDir.isValid()) throw ENelErro(QStringLiteral("Sem pasta temporária para o PostgreSQL."));
  FBin = PastaBinarios();
  const TDono dono = DonoDoCluster();
  if (dono.Troca) {
    // The owner must reach and write its folder.
    if (chown(QFile::encodeName(FDir.path()).constData(), dono.Uid, dono.Gid) != 0)
      throw ENelErro(QStringLiteral("Não foi possível entregar %1 ao dono do cluster.").arg(FDir.path()));
  }
  FSenha = QString::number(QRandomGenerator::system()->generate64(), 36);
  const QString arquivoSenha = FDir.filePath(QStringLiteral("senha"));
  QFile senha(arquivoSenha);
  if (!senha.open(QIODevice::WriteOnly))
    throw ENelErro(QStringLiteral("Não foi possível gravar %1.").arg(arquivoSenha));
  senha.write(FSenha.toUtf8() + '\n');
  senha.close();
  if (dono.Troca) chown(QFile::encodeName(arquivoSenha).constData(), dono.Uid, dono.Gid);

  // No locale: every encoding (UTF8, WIN1252) can be chosen per database.
  // No sync to disk: a test cluster, thrown away at the end.
  const QString dados = FDir.filePath(QStringLiteral("dados"));
  // Logins over TCP need the password, while the Unix socket lets local users in without it.
  // Executa and Configura both go through 127.0.0.1.
  Roda(Binario(QStringLiteral("initdb")),
       {QStringLiteral("-D"), dados, QStringLiteral("-U"), Usuario(), QStringLiteral("--pwfile=") + arquivoSenha,
        QStringLiteral("--auth-host=scram-sha-256"), QStringLiteral("--auth-local=trust"),
        QStringLiteral("--no-locale"), QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("-N")},
       dono);
  QFile::remove(arquivoSenha);

  FPorta = PortaLivre();
  PreparaFilho(FProcesso, dono);
  FProcesso.setProcessChannelMode(QProcess::MergedChannels);
  FProcesso.setStandardOutputFile(FDir.filePath(QStringLiteral("servidor.log")));
  FProcesso.start(Binario(QStringLiteral("postgres")),
                  {QStringLiteral("-D"), dados, QStringLiteral("-p"), QString::number(FPorta), QStringLiteral("-c"),
                   QStringLiteral("listen_addresses=127.0.0.1"), QStringLiteral("-c"),
                   QStringLiteral("unix_socket_directories=") + FDir.path(), QStringLiteral("-c"),
                   QStringLiteral("fsync=off"), QStringLiteral("-c"), QStringLiteral("synchronous_commit=off"),
                   QStringLiteral("-c"), QStringLiteral("full_page_writes=off"), QStringLiteral("-c"),
                   QStringLiteral("shared_buffers=32MB"), QStringLiteral("-c"), QStringLiteral("max_connections=40")});
  if (!FProcesso.waitForStarted(10000)) throw ENelErro(QStringLiteral("O PostgreSQL de teste não iniciou."));
  // Ready when a login through ODBC works.
  QString ultimo;
  // Up to 300 tries with 100 ms between them: about 30 seconds plus the time of the logins. A
  // server that has already exited ends the wait early.
  for (int i = 0; i < 300; ++i) {
    if (FProcesso.state() == QProcess::NotRunning) break;
    TNelDatabase teste;
    Configura(teste, QStringLiteral("postgres"));
    try {
      teste.SetConnected(true);
      teste.SetConnected(false);
      return;
    } catch (const ENelErro& e) {
      ultimo = e.Mensagem();
    }
    QThread::msleep(100);
  }
  // The log is read while the message is built, after Para, so it also holds what the server wrote
  // while stopping. Para is called here because a constructor that throws never reaches the
  // destructor.
  QFile log(FDir.filePath(QStringLiteral("servidor.log")));
  log.open(QIODevice::ReadOnly);
  Para();
  throw ENelErro(QStringLiteral("O PostgreSQL de teste não aceitou conexões: ") + ultimo + QLatin1Char('\n') +
                 QString::fromUtf8(log.readAll()));
}

// Members are destroyed in reverse order after this body: FProcesso first, FDir last, so the
// folder is removed after the server has been stopped.
TServidorPostgresTeste::~TServidorPostgresTeste() { Para(); }

QString TServidorPostgresTeste::Binario(const QString& nome) const { return FBin + QLatin1Char('/') + nome; }

void TServidorPostgresTeste::Para() {
  if (FProcesso.state() == QProcess::NotRunning) return;
  // SIGINT: the fast shutdown (open sessions are ended).
  kill(static_cast<pid_t>(FProcesso.processId()), SIGINT);
  if (!FProcesso.waitForFinished(15000)) {
    FProcesso.kill();
    FProcesso.waitForFinished(5000);
  }
}

// Starts one psql per statement. The first failure throws out of the loop, so earlier statements
// stay committed and later ones do not run.
void TServidorPostgresTeste::Executa(const QString& base, const QStringList& comandos) const {
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  ambiente.insert(QStringLiteral("PGPASSWORD"), FSenha);
  ambiente.insert(QStringLiteral("PGCLIENTENCODING"), QStringLiteral("UTF8"));
  for (const QString& comando : comandos) {
    // -X skips any psqlrc, whose settings could change the result. The empty TDono keeps psql
    // under the current user, even as root.
    Roda(Binario(QStringLiteral("psql")),
         {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
          QStringLiteral("-h"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"), QString::number(FPorta),
          QStringLiteral("-U"), Usuario(), QStringLiteral("-d"), base, QStringLiteral("-c"), comando},
         TDono{}, ambiente);
  }
}

// template0 allows an encoding other than template1's. The name goes in unquoted and PostgreSQL
// folds it to lower case, while Executa connects with it as given, so it has to be a plain
// lower-case identifier.
QString TServidorPostgresTeste::CriaBase(const QString& nome, const QStringList& ddl, const QString& codificacao) {
  Executa(QStringLiteral("postgres"),
          {QStringLiteral("CREATE DATABASE %1 ENCODING '%2' TEMPLATE template0").arg(nome, codificacao)});
  if (!ddl.isEmpty()) Executa(nome, ddl);
  return nome;
}

void TServidorPostgresTeste::Configura(TNelCustomDatabase& conexao, const QString& base) const {
  conexao.SetDriverName(QStringLiteral("PG"));
  conexao.SetHostName(QStringLiteral("127.0.0.1"));
  conexao.SetPort(FPorta);
  conexao.SetDatabase(base);
  conexao.SetUser(Usuario());
  conexao.SetPassword(FSenha);
}
