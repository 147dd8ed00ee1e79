#include "NelDemoPostgres.h"

#include <QDir>
#include <QUrl>

#include "NelCatalogo.h"
#include "NelDatabase.h"
#include "NelDemoIni.h"
#include "NelDemoScript.h"
#include "NelExcecao.h"
#include "NelTraducao.h"

namespace {
// Counts the rows of a result and keeps the first value.
class TContador : public TNelDestinoVariantes {
 public:
  int Linhas = 0;
  QString Primeiro;
  void Linha(QVariant* valores) override {
    if (Linhas++ == 0) Primeiro = valores[0].toString();
  }
};

int ContaPedidos(TNelDatabase& db) {
  int pedidos = 0;
  for (const QString& sufixo : EmpresasDemo()) {
    TContador contador;
    db.ExecutaComando(QStringLiteral("SELECT COUNT(*) FROM PEDIDO") + sufixo, &contador, CSemLimite);
    pedidos += contador.Primeiro.toInt();
  }
  return pedidos;
}
}  // namespace

TServidorDemo LeEnderecoPostgres(const QString& endereco) {
  const QUrl url(endereco, QUrl::StrictMode);
  const QString base = url.path().mid(1);
  if (!url.isValid() || (url.scheme() != QLatin1String("postgresql") && url.scheme() != QLatin1String("postgres")) ||
      url.host().isEmpty() || base.isEmpty() || base.contains(QLatin1Char('/')))
    throw ENelErro(QStringLiteral("--servidor espera postgresql://usuario[:senha]@servidor[:porta]/base."));
  TServidorDemo s;
  s.Host = url.host();
  s.Porta = url.port(0);
  s.Base = base;
  s.Usuario = url.userName();
  s.Senha = url.password();
  if (s.Senha.isEmpty()) s.Senha = qEnvironmentVariable("PGPASSWORD");
  return s;
}

QString SchemaPostgres(const QString& schema) {
  QString s = schema;
  // PostgreSQL walks any index backwards; it has no DESCENDING keyword.
  s.replace(QLatin1String("CREATE DESCENDING INDEX"), QLatin1String("CREATE INDEX"), Qt::CaseInsensitive);
  return s.replace(QLatin1String("BLOB SUB_TYPE TEXT"), QLatin1String("TEXT"), Qt::CaseInsensitive);
}

QString CriaBaseDemoPostgres(const QString& dir, const TOpcoesDemo& opcoes) {
  if (opcoes.Pedidos > 0) throw ENelErro(QStringLiteral("--pedidos só vale para o ERP de demonstração em Firebird."));
  const TServidorDemo servidor = LeEnderecoPostgres(opcoes.Servidor);
  const QString onde = QStringLiteral("%1/%2").arg(servidor.Host, servidor.Base);
  const QString schema =
      SchemaPostgres(ExpandeEmpresas(LeRecurso(QStringLiteral(":/demo/schema.sql")), EmpresasDemo()));
  const QString seed = LeRecurso(QStringLiteral(":/demo/seed.sql"));
  TNelDatabase db;
  db.SetDriverName(QStringLiteral("PG"));
  db.SetHostName(servidor.Host);
  db.SetPort(servidor.Porta);
  db.SetDatabase(servidor.Base);
  db.SetUser(servidor.Usuario);
  db.SetPassword(servidor.Senha);
  int pedidos = 0;
  try {
    db.SetConnected(true);
    TContador existe;
    db.ExecutaComando(SqlExisteTabela(db.DriverName(), QStringLiteral("EMPRESA")), &existe, CSemLimite);
    if (existe.Linhas > 0) throw ENelErro(QStringLiteral("a base já tem as tabelas do ERP. Use uma base vazia."));
    // PostgreSQL's DDL is transactional: tables and rows come in one
    // transaction, so a failure leaves the database as it was.
    for (const QString& comando : SeparaComandos(schema)) db.ExecutaComando(comando, nullptr, CSemLimite);
    // The seed is written in the program's dialect (ASCII_CHAR...): translated as the program's statements are.
    for (const QString& comando : SeparaComandos(seed))
      if (comando.compare(QLatin1String("COMMIT"), Qt::CaseInsensitive) != 0)
        db.ExecutaComando(TraduzDialeto(comando, db.DriverName()), nullptr, CSemLimite);
    pedidos = ContaPedidos(db);
    db.Commit();
  } catch (const ENelErro& e) {
    throw ENelErro(QStringLiteral("Não foi possível criar o ERP de demonstração em %1: %2").arg(onde, e.Mensagem()));
  }
  const QString aviso = InstalaIniDemo(
      dir, BancoIniPostgres(servidor.Host, servidor.Porta, servidor.Base, servidor.Usuario, servidor.Senha));
  return QStringLiteral("ERP de demonstração criado em %1 (empresas %2; %3 pedidos).\nConfiguração: %4%5")
      .arg(onde, EmpresasDemo().join(QStringLiteral(", ")), QString::number(pedidos),
           QDir::toNativeSeparators(QDir(dir).absoluteFilePath(QStringLiteral("EDI.ini"))), aviso);
}
