#include "NelOdbcTexto.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {
// A value that could end or change the keyword list goes in braces (a "}"
// inside doubled); a plain one as it is, since not every driver takes braces
// around a number.
QString Chaves(const QString& valor) {
  static const QString especiais = QStringLiteral(";{}=");
  bool precisa = valor.trimmed() != valor;
  for (QChar c : valor) precisa = precisa || especiais.contains(c);
  if (!precisa) return valor;
  QString s = valor;
  s.replace(QLatin1Char('}'), QStringLiteral("}}"));
  return QLatin1Char('{') + s + QLatin1Char('}');
}

void Acrescenta(QString& texto, const char* chave, const QString& valor) {
  if (valor.isEmpty()) return;
  texto += QLatin1String(chave) + QLatin1Char('=') + Chaves(valor) + QLatin1Char(';');
}
}  // namespace

QString DriverOdbcPadrao(const QString& driverId) {
  if (driverId == QLatin1String("Ora")) return QStringLiteral("Oracle 19 ODBC driver");
  return QStringLiteral("PostgreSQL Unicode");
}

QString ParametroConexao(const QStringList& parametros, const QString& nome) {
  const QString prefixo = nome + QLatin1Char('=');
  for (const QString& p : parametros)
    if (p.startsWith(prefixo, Qt::CaseInsensitive)) return p.mid(prefixo.size());
  return QString();
}

QString TextoConexaoOdbc(const QString& driverId, const QStringList& parametros) {
  QString driver = ParametroConexao(parametros, QStringLiteral("ODBCDriver"));
  if (driver.isEmpty()) driver = DriverOdbcPadrao(driverId);
  const QString host = ParametroConexao(parametros, QStringLiteral("Server"));
  const QString porta = ParametroConexao(parametros, QStringLiteral("Port"));
  const QString base = ParametroConexao(parametros, QStringLiteral("Database"));
  QString texto;
  // The driver's name is read by the ODBC manager, which always takes braces.
  texto += QStringLiteral("Driver={") + QString(driver).replace(QLatin1Char('}'), QStringLiteral("}}")) +
           QStringLiteral("};");
  if (driverId == QLatin1String("Ora")) {
    // Base is an EZConnect text or a TNS alias; a host makes it host[:port]/service.
    QString dbq = base;
    if (!host.isEmpty())
      dbq = host + (porta.isEmpty() ? QString() : QLatin1Char(':') + porta) + QLatin1Char('/') + base;
    Acrescenta(texto, "Dbq", dbq);
  } else {
    Acrescenta(texto, "Server", host);
    Acrescenta(texto, "Port", porta);
    Acrescenta(texto, "Database", base);
  }
  Acrescenta(texto, "Uid", ParametroConexao(parametros, QStringLiteral("User_name")));
  Acrescenta(texto, "Pwd", ParametroConexao(parametros, QStringLiteral("Password")));
  if (driverId == QLatin1String("PG")) {
    // Booleans as booleans; a varchar without length sized by its longest
    // value, so that a bound buffer never cuts it.
    texto += QStringLiteral("BoolsAsChar=0;UnknownSizes=2;MaxVarcharSize=65535;");
    // Values are written into statements as literals with their quotes
    // doubled: a backslash must be an ordinary character whatever the
    // server's or the database's default. Set at the session's start, so that
    // the driver's own parsing of literals agrees with the server's.
    texto += QStringLiteral("pqopt={options='-c standard_conforming_strings=on'};");
  }
  return texto;
}

QString MsgDriverOdbcAusente(const QString& driverOdbc, const QString& detalhe) {
  return QStringLiteral(
             "O driver ODBC \"%1\" não está instalado nesta estação (chave DriverODBC da seção "
             "[Banco] do EDI.ini): %2")
      .arg(driverOdbc, detalhe);
}

QString MsgStringsNaoPadrao(const QString& valor) {
  return QStringLiteral(
             "O PostgreSQL não deixou a sessão com standard_conforming_strings = on (SHOW "
             "standard_conforming_strings: \"%1\"). Sem isso uma barra invertida num valor mudaria a instrução; "
             "a conexão foi recusada. Confira o servidor ou o intermediário de conexões (pooler).")
      .arg(valor);
}

QString MsgCodificacaoNaoSuportada(const QString& base, const QString& codificacao) {
  return QStringLiteral(
             "A base PostgreSQL \"%1\" usa a codificação %2, que não é suportada: ela não diz como os acentos "
             "são gravados. Use uma base UTF8 (createdb -E UTF8), ou LATIN1 ou WIN1252.")
      .arg(base, codificacao);
}

QString MsgDriverAnsi(const QString& driverOdbc) {
  return QStringLiteral(
             "O driver ODBC \"%1\" é a versão ANSI do driver do PostgreSQL, que não é suportada. Use o driver "
             "\"PostgreSQL Unicode\" (chave DriverODBC da seção [Banco] do EDI.ini).")
      .arg(driverOdbc);
}

bool DriverPostgresAnsi(const QString& arquivoDriver) {
  // psqlodbca.so here, PSQLODBC30A.DLL on Windows; the Unicode one ends in "w".
  static const QRegularExpression ansi(QStringLiteral("psqlodbc\\d*a\\.(so|dll)$"),
                                       QRegularExpression::CaseInsensitiveOption);
  return ansi.match(QFileInfo(arquivoDriver).fileName()).hasMatch();
}

QString MsgConexaoFechadaNoServidor(const QString& detalhe) {
  return QStringLiteral("a sessão foi encerrada pelo servidor ou pela rede (driver ODBC: %1)").arg(detalhe);
}

QStringList IdentificadoresCitados(const QString& sql) {
  QStringList citados;
  const qsizetype n = sql.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = sql[i];
    if (c == QLatin1Char('\'')) {
      // A literal: '' inside stands for one quote and does not end it.
      for (++i; i < n; ++i)
        if (sql[i] == QLatin1Char('\'')) {
          if (i + 1 < n && sql[i + 1] == QLatin1Char('\''))
            ++i;
          else
            break;
        }
    } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
      while (i < n && sql[i] != QLatin1Char('\n')) ++i;
    } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
      const qsizetype fim = sql.indexOf(QLatin1String("*/"), i + 2);
      i = fim < 0 ? n : fim + 1;
    } else if (c == QLatin1Char('"')) {
      QString nome;
      for (++i; i < n; ++i) {
        if (sql[i] == QLatin1Char('"')) {
          if (i + 1 < n && sql[i + 1] == QLatin1Char('"')) {
            nome += QLatin1Char('"');
            ++i;
          } else {
            break;
          }
        } else {
          nome += sql[i];
        }
      }
      if (!citados.contains(nome)) citados << nome;
    }
  }
  return citados;
}

QString NomeColunaComoFirebird(const QString& nome, const QStringList& citados) {
  return citados.contains(nome) ? nome : nome.toUpper();
}

QString SemTerminadorOracle(const QString& sql) {
  const QString texto = sql.trimmed();
  if (!texto.endsWith(QLatin1Char(';')) || texto.toUpper().endsWith(QLatin1String("END;"))) return sql;
  return texto.chopped(1);
}
