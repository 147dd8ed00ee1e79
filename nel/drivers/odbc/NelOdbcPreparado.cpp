/*
 * Runs a prepared ODBC statement with a list of QVariant values. Each run turns the values into
 * TValorOdbc buffers, binds them, executes, and lets ResultadoOdbc either deliver the rows or
 * return the affected count. The buffers belong to that one run, so old bindings are dropped
 * before new ones are made. The connection is told when the statement starts and ends, and it also
 * frees the handle.
 */
#include "NelOdbcPreparado.h"

#include <sqlext.h>
#include <sqlucode.h>

#include <QDateTime>
#include <QScopeGuard>
#include <vector>

#include "NelMensagensDB.h"
#include "NelOdbcConexao.h"
#include "NelOdbcErro.h"
#include "NelOdbcLeitura.h"

namespace {
// One bound value: its C and SQL types, its bytes and its length indicator,
// kept alive until the statement has run.
struct TValorOdbc {
  // The defaults describe a NULL: ValorOdbc returns them untouched for a null variant, whatever
  // its type.
  SQLSMALLINT TipoC = SQL_C_CHAR;
  SQLSMALLINT TipoSql = SQL_VARCHAR;
  SQLULEN Tamanho = 1;
  SQLSMALLINT Digitos = 0;
  QByteArray Bytes;
  SQLLEN Indicador = SQL_NULL_DATA;
};

// Copies the bytes of x into f, so the binding does not depend on the caller's local variable.
template <typename T>
void Bruto(TValorOdbc& f, const T& x, SQLSMALLINT tipoC, SQLSMALLINT tipoSql, SQLULEN tamanho) {
  f.TipoC = tipoC;
  f.TipoSql = tipoSql;
  f.Tamanho = tamanho;
  f.Bytes = QByteArray(reinterpret_cast<const char*>(&x), sizeof x);
  f.Indicador = sizeof x;
}

TValorOdbc ValorOdbc(const QVariant& v) {
  TValorOdbc f;
  if (v.isNull()) return f;
  switch (v.typeId()) {
    case QMetaType::Bool:
      Bruto(f, static_cast<unsigned char>(v.toBool() ? 1 : 0), SQL_C_BIT, SQL_BIT, 1);
      break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
      Bruto(f, static_cast<SQLBIGINT>(v.toLongLong()), SQL_C_SBIGINT, SQL_BIGINT, 19);
      break;
    case QMetaType::Double:
    case QMetaType::Float:
      Bruto(f, v.toDouble(), SQL_C_DOUBLE, SQL_DOUBLE, 15);
      break;
    case QMetaType::QDate: {
      const QDate d = v.toDate();
      const SQL_DATE_STRUCT x{static_cast<SQLSMALLINT>(d.year()), static_cast<SQLUSMALLINT>(d.month()),
                              static_cast<SQLUSMALLINT>(d.day())};
      Bruto(f, x, SQL_C_TYPE_DATE, SQL_TYPE_DATE, 10);
      break;
    }
    case QMetaType::QTime: {
      const QTime t = v.toTime();
      // SQL_TIME_STRUCT has no fraction, so the milliseconds of a QTime are not sent.
      const SQL_TIME_STRUCT x{static_cast<SQLUSMALLINT>(t.hour()), static_cast<SQLUSMALLINT>(t.minute()),
                              static_cast<SQLUSMALLINT>(t.second())};
      Bruto(f, x, SQL_C_TYPE_TIME, SQL_TYPE_TIME, 8);
      break;
    }
    case QMetaType::QDateTime: {
      const QDateTime m = v.toDateTime();
      const QDate d = m.date();
      const QTime t = m.time();
      SQL_TIMESTAMP_STRUCT x{};
      x.year = static_cast<SQLSMALLINT>(d.year());
      x.month = static_cast<SQLUSMALLINT>(d.month());
      x.day = static_cast<SQLUSMALLINT>(d.day());
      x.hour = static_cast<SQLUSMALLINT>(t.hour());
      x.minute = static_cast<SQLUSMALLINT>(t.minute());
      x.second = static_cast<SQLUSMALLINT>(t.second());
      x.fraction = static_cast<SQLUINTEGER>(t.msec()) * 1000000u;  // nanoseconds
      // 23 is the length of a time stamp with three decimals, "yyyy-mm-dd hh:mm:ss.fff", and
      // agrees with Digitos below.
      Bruto(f, x, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 23);
      f.Digitos = 3;
      break;
    }
    case QMetaType::QByteArray:
      f.TipoC = SQL_C_BINARY;
      f.TipoSql = SQL_VARBINARY;
      f.Bytes = v.toByteArray();
      f.Indicador = f.Bytes.size();
      // An empty value declares size 1 but keeps Indicador at 0, which tells it from a NULL.
      f.Tamanho = static_cast<SQLULEN>(qMax<qsizetype>(f.Bytes.size(), 1));
      break;
    // Texts and all types not listed above go as UTF-16. Indicador counts bytes and Tamanho
    // characters: "ABC" gives 6 and 3.
    default: {
      const QString texto = v.toString();
      f.TipoC = SQL_C_WCHAR;
      f.TipoSql = SQL_WVARCHAR;
      f.Bytes = QByteArray(reinterpret_cast<const char*>(texto.utf16()), texto.size() * 2);
      f.Indicador = f.Bytes.size();
      f.Tamanho = static_cast<SQLULEN>(qMax<qsizetype>(texto.size(), 1));
      break;
    }
  }
  return f;
}

// Owns the statement handle but only refers to the connection, which must outlive it because the
// destructor calls LiberaComando.
class TNelOdbcComando : public TNelComandoPreparado {
 public:
  TNelOdbcComando(TNelOdbcConexao& conexao, SQLHSTMT comando, QString driverId, QString sql)
      : FConexao(conexao), FComando(comando), FDriverId(std::move(driverId)), FSql(std::move(sql)) {
    SQLSMALLINT n = 0;
    VerificaOdbc(SQLNumParams(comando, &n), SQL_HANDLE_STMT, comando);
    FParametros = n;
  }
  ~TNelOdbcComando() override { FConexao.LiberaComando(FComando); }

  qint64 Executa(const QList<QVariant>& valores, TNelDestinoLinhas* destino) override {
    return FConexao.Vigia([&] { return ExecutaValores(valores, destino); });
  }

 private:
  qint64 ExecutaValores(const QList<QVariant>& valores, TNelDestinoLinhas* destino) {
    if (valores.size() != FParametros)
      throw ENelErroDriver(
          QStringLiteral("O comando tem %1 parâmetros; foram dados %2.").arg(FParametros).arg(valores.size()));
    // Asked before executing, so a statement that gives no columns is refused without having
    // changed data.
    if (destino) ExigeResultado(FComando);
    // Closes the cursor a previous run may have left open, which would make SQLExecute fail; the
    // statement stays prepared.
    SQLFreeStmt(FComando, SQL_CLOSE);
    SQLFreeStmt(FComando, SQL_RESET_PARAMS);
    std::vector<TValorOdbc> ligados;
    // The driver keeps the address of each Indicador until SQLExecute, so the vector must not
    // reallocate while it grows.
    ligados.reserve(valores.size());
    for (const QVariant& v : valores) {
      ligados.push_back(ValorOdbc(v));
      TValorOdbc& f = ligados.back();
      VerificaOdbc(SQLBindParameter(FComando, static_cast<SQLUSMALLINT>(ligados.size()), SQL_PARAM_INPUT, f.TipoC,
                                    f.TipoSql, f.Tamanho, f.Digitos, f.Bytes.isNull() ? nullptr : f.Bytes.data(),
                                    f.Bytes.size(), &f.Indicador),
                   SQL_HANDLE_STMT, FComando);
    }
    FConexao.Executando(FComando);
    // Covers the reading of rows too, so Cancela can reach a long fetch, and clears the mark on
    // exceptions as well.
    const auto fim = qScopeGuard([this] { FConexao.Executando(SQL_NULL_HSTMT); });
    return ResultadoOdbc(FComando, SQLExecute(FComando), FDriverId, FSql, destino);
  }

  TNelOdbcConexao& FConexao;
  SQLHSTMT FComando;
  QString FDriverId;
  QString FSql;
  qsizetype FParametros = 0;
};
}  // namespace

void ExigeResultado(SQLHSTMT comando) {
  SQLSMALLINT colunas = 0;
  VerificaOdbc(SQLNumResultCols(comando, &colunas), SQL_HANDLE_STMT, comando);
  if (colunas == 0) throw ENelErroDriver(MsgSemResultado());
}

// Returns -1 when rows went to destino or the count is unknown, otherwise the number of affected
// rows.
qint64 ResultadoOdbc(SQLHSTMT comando, SQLRETURN execucao, const QString& driverId, const QString& sql,
                     TNelDestinoLinhas* destino) {
  // An UPDATE or DELETE that matched no row ends in SQL_NO_DATA: zero rows, not an error.
  // VerificaOdbc would let it pass, so it is handled first.
  if (execucao == SQL_NO_DATA) {
    if (destino) throw ENelErroDriver(MsgSemResultado());
    return 0;
  }
  VerificaOdbc(execucao, SQL_HANDLE_STMT, comando);
  if (destino) {
    LeResultadoOdbc(comando, driverId, sql, destino);
    return -1;
  }
  SQLLEN linhas = -1;
  return SQL_SUCCEEDED(SQLRowCount(comando, &linhas)) ? linhas : -1;
}

// Takes over the handle even on failure: if the constructor throws, its destructor does not run,
// so the handle is released here.
std::unique_ptr<TNelComandoPreparado> NovoComandoOdbc(TNelOdbcConexao& conexao, SQLHSTMT comando,
                                                      const QString& driverId, const QString& sql) {
  try {
    return std::make_unique<TNelOdbcComando>(conexao, comando, driverId, sql);
  } catch (...) {
    conexao.LiberaComando(comando);
    throw;
  }
}
