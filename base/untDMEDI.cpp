#include "untDMEDI.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "NelDialogos.h"
#include "NelIniFile.h"
#include "untFuncoes.h"

TDMEDI* DMEDI = nullptr;

namespace {
const QString kTitulo = QStringLiteral("NelEDI");
}

TDMEDI::TDMEDI(QObject* owner) : QObject(owner) {
  setObjectName(QStringLiteral("DMEDI"));
  NelDatabase = new TNelDatabase(this);
  NelDatabase->setObjectName(QStringLiteral("NelDatabase"));
  NelTransaction = new TNelTransaction(this);
  NelTransaction->setObjectName(QStringLiteral("NelTransaction"));
  NelTransaction->Options().AutoStop = false;
  NelTransaction->Options().DisconnectAction = TNelAcaoDesconexao::xdRollback;
  NelTransaction->SetConnection(NelDatabase);
  NelDatabase->SetTransaction(NelTransaction);
  NelDatabase->TxOptions().AutoStop = false;
  NelDatabase->TxOptions().DisconnectAction = TNelAcaoDesconexao::xdRollback;
  NelDatabase->SetGravaLogFlag(false);
  NelDatabase->SetPort(0);
  if (!DMEDI) DMEDI = this;
}

TDMEDI::~TDMEDI() {
  if (DMEDI == this) DMEDI = nullptr;
}

QString TDMEDI::RetornaDriver(const QString& sBanco, const QString&) {
  const QString banco = sBanco.toUpper();
  if (banco == QLatin1String("ORACLE")) return QStringLiteral("Ora");
  if (banco == QLatin1String("POSTGRESQL")) return QStringLiteral("PG");
  return QStringLiteral("FB");
}

bool TDMEDI::ConectaBase(const QString& sCaminhoINI) {
  bool resultado = true;
  const QString caminho = QFileInfo(sCaminhoINI).absolutePath() + QStringLiteral("/EDI.ini");
  if (!QFileInfo::exists(caminho)) {
    MessageDlg(QStringLiteral("Arquivo EDI.INI não encontrado."), kTitulo, TNelIcone::Informacao, mbOK);
    // The box keeps its one line; whoever starts the program for the first time learns where
    // it looked and how to get a settings file.
    const QString onde =
        QStringLiteral(
            "Arquivo EDI.INI não encontrado: procurado em %1. Para criar uma base de demonstração com o "
            "seu EDI.ini: nel-edi demo PASTA (e abra com nel-edi --home PASTA).")
            .arg(QDir::toNativeSeparators(caminho));
    RegistraLog(onde, QStringLiteral("NelEDI"), QStringLiteral("E"));
    std::fprintf(stderr, "%s\n", onde.toLocal8Bit().constData());
    resultado = false;
  }
  const TNelIniFile ini(caminho);
  const QString versao = ini.ReadString(QStringLiteral("Banco"), QStringLiteral("versao"));
  const QString banco = ini.ReadString(QStringLiteral("Banco"), QStringLiteral("Banco"));
  NelDatabase->SetDriverName(RetornaDriver(banco, versao));
  QString servidor = ini.ReadString(QStringLiteral("Banco"), QStringLiteral("Servidor"));
  const qsizetype doisPontos = servidor.indexOf(QLatin1Char(':'));
  if (doisPontos >= 0) servidor.remove(doisPontos, 1);
  NelDatabase->SetHostName(servidor);
  // Oracle and PostgreSQL: the server's port (0: the driver's default) and the ODBC driver's name.
  NelDatabase->SetPort(ini.ReadString(QStringLiteral("Banco"), QStringLiteral("Porta")).trimmed().toInt());
  NelDatabase->SetDriverODBC(ini.ReadString(QStringLiteral("Banco"), QStringLiteral("DriverODBC")));
  NelDatabase->SetDatabase(ini.ReadString(QStringLiteral("Banco"), QStringLiteral("Base")));
  NelDatabase->SetUser(ini.ReadString(QStringLiteral("Banco"), QStringLiteral("usuario")));
  try {
    // A protected password that cannot be opened fails like a refused login.
    NelDatabase->SetPassword(ini.ReadSegredo(QStringLiteral("Banco"), QStringLiteral("senha")));
    NelDatabase->SetConnected(false);
    NelDatabase->SetConnected(true);
    // Off as always unless asked for from outside: NELEDI_LOG_SQL=1 writes
    // every statement to the SQL log (Logs/), for counting or diagnosing.
    if (qEnvironmentVariable("NELEDI_LOG_SQL") == QLatin1String("1")) NelDatabase->SetGravaLog(true);
  } catch (const ENelErro& e) {
    MessageDlg(QStringLiteral("Não foi possível se conectar na base Erro: \r\n\r\n") + e.Mensagem(), kTitulo,
               TNelIcone::Informacao, mbOK);
    resultado = false;
  }
  return resultado;
}
