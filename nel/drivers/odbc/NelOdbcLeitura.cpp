/*
 * Hands the result of an executed statement to a TNelDestinoLinhas, first the column list and then
 * the rows. LeResultadoOdbc describes each column, TipoDadoOdbc gives it the layer's type, and
 * Forma turns that into a C type and a buffer size. The rows then take one of two routes:
 * LeEmBlocos when no column is long, LeLinhaALinha as soon as one is. Both pass fixed-size values
 * through Entrega, so NULLs, conversions and length checks work the same way. A failed fetch
 * raises ENelErroDriver, at a point where the receiver may already hold earlier rows.
 */
#include "NelOdbcLeitura.h"

#include <sqlext.h>
#include <sqlucode.h>

#include <QDateTime>
#include <vector>

#include "NelOdbcErro.h"
#include "NelOdbcTexto.h"

namespace {
using T = TNelTipoDado;

// Text up to this many characters is bound; a longer or unsized one is read in pieces.
constexpr SQLULEN kTextoLigadoMax = 8000;
// A block of bound rows holds at most this many bytes, and at most kLinhasBloco rows.
constexpr size_t kBytesBloco = 4 * 1024 * 1024;
constexpr size_t kLinhasBloco = 1024;
// The pieces of a long value.
constexpr SQLLEN kPedacoLongo = 64 * 1024;

// How a value travels: it decides both the C type asked of ODBC and the receiver's method that
// Entrega calls.
enum class TForma { Texto, Inteiro, Real, Data, Hora, Momento, Logico, Binario };

struct TColunaOdbc {
  TForma Forma = TForma::Texto;
  SQLSMALLINT TipoC = SQL_C_WCHAR;
  SQLLEN Elemento = 0;  // bytes of one value in the bound array
  // Read in pieces by EntregaLonga; such a column gets no buffer and its Elemento is not used.
  bool Longa = false;
  bool Apara = false;  // CHAR: trailing blanks dropped
  // Holds linhas * Elemento bytes when reading in blocks, a single value when reading row by row.
  std::vector<char> Dados;
  // One per row of the block: the value's length in bytes, or SQL_NULL_DATA. Stays empty when
  // reading row by row.
  std::vector<SQLLEN> Indicadores;
};

bool TipoLongo(T tipo) { return tipo == T::dtMemo || tipo == T::dtWideMemo || tipo == T::dtBlob; }

// Storage bytes of a scaled number, as Firebird reports them: 2, 4 or 8.
int BytesNumero(int precisao) { return precisao <= 4 ? 2 : precisao <= 9 ? 4 : 8; }

TColunaOdbc Forma(const TNelColunaDriver& c, SQLSMALLINT tipoSql, SQLULEN tamanho) {
  TColunaOdbc f;
  switch (c.Tipo) {
    case T::dtInt16:
    case T::dtInt32:
    case T::dtInt64:
      f.Forma = TForma::Inteiro;
      break;
    case T::dtBCD:
    case T::dtFmtBCD:
      // Eighteen digits always fit a signed 64-bit integer, so NUMERIC(18,0) is read as Inteiro;
      // NUMERIC(19,0) and NUMERIC(10,2) are read as double.
      f.Forma = c.Escala == 0 && c.Precisao <= 18 ? TForma::Inteiro : TForma::Real;
      break;
    case T::dtSingle:
    case T::dtDouble:
      f.Forma = TForma::Real;
      break;
    case T::dtDate:
      f.Forma = TForma::Data;
      break;
    case T::dtTime:
      f.Forma = TForma::Hora;
      break;
    case T::dtDateTime:
    case T::dtDateTimeStamp:
      f.Forma = TForma::Momento;
      break;
    case T::dtBoolean:
      f.Forma = TForma::Logico;
      break;
    case T::dtBlob:
      f.Forma = TForma::Binario;
      break;
    default:
      f.Forma = TForma::Texto;
      break;
  }
  switch (f.Forma) {
    case TForma::Texto:
      f.TipoC = SQL_C_WCHAR;
      // A size of 0 means the driver gave none, so no buffer could be sized for the column.
      f.Longa = TipoLongo(c.Tipo) || tamanho == 0 || tamanho > kTextoLigadoMax;
      // One more character for the terminator ODBC writes: VARCHAR(10) takes 11 * 2 = 22 bytes.
      f.Elemento = static_cast<SQLLEN>((tamanho + 1) * sizeof(SQLWCHAR));
      f.Apara = c.FixoEmBrancos;
      break;
    case TForma::Binario:
      f.TipoC = SQL_C_BINARY;
      // TipoDadoOdbc gives dtBlob to short and long binaries alike, so only the SQL type still
      // tells them apart here. Binary data has no terminator, hence no extra element below.
      f.Longa = tipoSql == SQL_LONGVARBINARY || tamanho == 0 || tamanho > kTextoLigadoMax;
      f.Elemento = static_cast<SQLLEN>(tamanho);
      break;
    case TForma::Inteiro:
      f.TipoC = SQL_C_SBIGINT;
      f.Elemento = sizeof(SQLBIGINT);
      break;
    case TForma::Real:
      f.TipoC = SQL_C_DOUBLE;
      f.Elemento = sizeof(double);
      break;
    case TForma::Data:
      f.TipoC = SQL_C_TYPE_DATE;
      f.Elemento = sizeof(SQL_DATE_STRUCT);
      break;
    case TForma::Hora:
      f.TipoC = SQL_C_TYPE_TIME;
      f.Elemento = sizeof(SQL_TIME_STRUCT);
      break;
    case TForma::Momento:
      f.TipoC = SQL_C_TYPE_TIMESTAMP;
      f.Elemento = sizeof(SQL_TIMESTAMP_STRUCT);
      break;
    case TForma::Logico:
      f.TipoC = SQL_C_BIT;
      f.Elemento = sizeof(SQLCHAR);
      break;
  }
  return f;
}

QString NomeColuna(const SQLWCHAR* nome, SQLSMALLINT tamanho) {
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(nome), tamanho);
}

// PostgreSQL's driver sizes a text by its longest value and may call it a
// varchar; the server's type name says what it is: a memo, read in pieces.
bool TextoPostgres(SQLHSTMT comando, SQLUSMALLINT coluna, const QString& driverId) {
  if (driverId != QLatin1String("PG")) return false;
  SQLWCHAR nome[64];
  SQLSMALLINT tamanho = 0;
  // The length comes back in bytes, so it is halved below, and capped at the 63 characters that
  // fit beside the terminator. On failure the column just keeps the type the driver described.
  if (!SQL_SUCCEEDED(SQLColAttributeW(comando, coluna, SQL_DESC_TYPE_NAME, nome, sizeof nome, &tamanho, nullptr)))
    return false;
  return NomeColuna(nome, qMin<SQLSMALLINT>(tamanho / 2, 63)) == QLatin1String("text");
}

// A cut value comes back as SQL_SUCCESS_WITH_INFO, which VerificaOdbc lets pass, so the length
// checks in Entrega are what keeps a shortened value from being delivered as whole.
[[noreturn]] void ValorCortado() {
  throw ENelErroDriver(QStringLiteral("Um valor do resultado é maior que o tamanho que o driver ODBC informou."));
}

// Hands one fixed-size value (bound or read with SQLGetData) to the receiver.
void Entrega(TNelDestinoLinhas* destino, int col, const TColunaOdbc& c, const char* p, SQLLEN ind, bool apara) {
  // Tested before anything else: for a NULL the buffer holds no value, and the negative indicator
  // would be taken for a length.
  if (ind == SQL_NULL_DATA) return destino->Nulo(col);
  switch (c.Forma) {
    case TForma::Texto: {
      // The indicator counts bytes without the terminator: with VARCHAR(10), Elemento is 22, so 20
      // passes and 22 raises the error.
      if (ind == SQL_NO_TOTAL || ind > c.Elemento - static_cast<SQLLEN>(sizeof(SQLWCHAR))) ValorCortado();
      const auto* u = reinterpret_cast<const char16_t*>(p);
      qsizetype n = ind / static_cast<SQLLEN>(sizeof(SQLWCHAR));
      // Blanks go only when the column is a CHAR and the receiver asked for it. A value of blanks
      // alone becomes an empty text, not a NULL.
      if (c.Apara && apara)
        while (n > 0 && u[n - 1] == u' ') --n;
      // The view points into the fetch buffer, which the next fetch overwrites, so it is good only
      // during this call.
      return destino->Texto(col, QStringView(u, n));
    }
    case TForma::Binario:
      if (ind == SQL_NO_TOTAL || ind > c.Elemento) ValorCortado();
      return destino->Valor(col, QByteArray(p, ind));
    case TForma::Inteiro:
      return destino->Inteiro(col, *reinterpret_cast<const SQLBIGINT*>(p));
    case TForma::Real:
      return destino->Real(col, *reinterpret_cast<const double*>(p));
    case TForma::Data: {
      const auto* d = reinterpret_cast<const SQL_DATE_STRUCT*>(p);
      return destino->Valor(col, QDate(d->year, d->month, d->day));
    }
    case TForma::Hora: {
      const auto* h = reinterpret_cast<const SQL_TIME_STRUCT*>(p);
      return destino->Valor(col, QTime(h->hour, h->minute, h->second));
    }
    case TForma::Momento: {
      const auto* m = reinterpret_cast<const SQL_TIMESTAMP_STRUCT*>(p);
      // ODBC gives the fraction in nanoseconds and QTime holds milliseconds: 123456789 becomes
      // 123, the rest is dropped.
      return destino->Momento(col, QDate(m->year, m->month, m->day),
                              QTime(m->hour, m->minute, m->second, static_cast<int>(m->fraction / 1000000)));
    }
    case TForma::Logico:
      return destino->Valor(col, *p != 0);
  }
}

// A long value in pieces: text as UTF-16, binary as bytes.
void EntregaLonga(SQLHSTMT comando, TNelDestinoLinhas* destino, int col, const TColunaOdbc& c, bool apara) {
  const bool texto = c.Forma == TForma::Texto;
  const SQLLEN fim = texto ? static_cast<SQLLEN>(sizeof(SQLWCHAR)) : 0;  // the terminator each piece carries
  std::vector<char> pedaco(kPedacoLongo);
  QByteArray dados;
  // Each SQLGetData on the same column continues where the last one stopped. SQL_SUCCESS marks the
  // final piece; SQL_SUCCESS_WITH_INFO means there is more.
  for (;;) {
    SQLLEN ind = 0;
    const SQLRETURN r =
        SQLGetData(comando, static_cast<SQLUSMALLINT>(col + 1), c.TipoC, pedaco.data(), kPedacoLongo, &ind);
    if (r == SQL_NO_DATA) break;
    VerificaOdbc(r, SQL_HANDLE_STMT, comando);
    if (ind == SQL_NULL_DATA) return destino->Nulo(col);
    const SQLLEN cabe = kPedacoLongo - fim;
    // The indicator is what was left before this call, not what was copied. For a text of 100000
    // bytes the first call reports 100000 and 65534 are kept; the second reports 34466, all kept,
    // and ends the loop.
    const SQLLEN lidos = (ind == SQL_NO_TOTAL || ind > cabe) ? cabe : ind;
    dados.append(pedaco.data(), lidos);
    if (r == SQL_SUCCESS) break;
  }
  if (!texto) return destino->Valor(col, dados);
  const auto* u = reinterpret_cast<const char16_t*>(dados.constData());
  qsizetype n = dados.size() / static_cast<qsizetype>(sizeof(SQLWCHAR));
  // Trimmed only once the value is whole, since blanks at the end of a piece may be followed by
  // more text.
  if (c.Apara && apara)
    while (n > 0 && u[n - 1] == u' ') --n;
  destino->Texto(col, QStringView(u, n));
}

void LeEmBlocos(SQLHSTMT comando, std::vector<TColunaOdbc>& colunas, TNelDestinoLinhas* destino, bool apara) {
  size_t bytesLinha = 0;
  for (const TColunaOdbc& c : colunas) bytesLinha += static_cast<size_t>(c.Elemento) + sizeof(SQLLEN);
  // Ten VARCHAR(8000) columns take 10 * (16002 + 8) = 160100 bytes a row, so a block has 26 rows;
  // narrow rows stop at 1024. A row larger than kBytesBloco still gets a block of one.
  const size_t linhas = std::max<size_t>(1, std::min(kLinhasBloco, kBytesBloco / std::max<size_t>(1, bytesLinha)));
  SQLULEN lidas = 0;
  VerificaOdbc(SQLSetStmtAttr(comando, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0),
               SQL_HANDLE_STMT, comando);
  VerificaOdbc(SQLSetStmtAttr(comando, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(linhas), 0),
               SQL_HANDLE_STMT, comando);
  VerificaOdbc(SQLSetStmtAttr(comando, SQL_ATTR_ROWS_FETCHED_PTR, &lidas, 0), SQL_HANDLE_STMT, comando);
  for (size_t i = 0; i < colunas.size(); ++i) {
    TColunaOdbc& c = colunas[i];
    // Sized before binding and not resized afterwards: the driver keeps these addresses and writes
    // through them at each SQLFetch.
    c.Dados.resize(linhas * static_cast<size_t>(c.Elemento));
    c.Indicadores.resize(linhas);
    VerificaOdbc(SQLBindCol(comando, static_cast<SQLUSMALLINT>(i + 1), c.TipoC, c.Dados.data(), c.Elemento,
                            c.Indicadores.data()),
                 SQL_HANDLE_STMT, comando);
  }
  for (;;) {
    const SQLRETURN r = SQLFetch(comando);
    if (r == SQL_NO_DATA) break;
    VerificaOdbc(r, SQL_HANDLE_STMT, comando);
    // The last block is usually short: 2500 rows in blocks of 1024 come as 1024, 1024 and 452.
    // Beyond lidas the arrays hold nothing of this block.
    for (SQLULEN l = 0; l < lidas; ++l) {
      destino->NovaLinha();
      for (size_t i = 0; i < colunas.size(); ++i) {
        const TColunaOdbc& c = colunas[i];
        Entrega(destino, static_cast<int>(i), c, c.Dados.data() + l * static_cast<size_t>(c.Elemento), c.Indicadores[l],
                apara);
      }
      destino->FimLinha();
    }
  }
  // lidas ends with this function while the statement may be run again, so the driver must not
  // keep its address.
  SQLSetStmtAttr(comando, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
}

// Binds nothing: every value is fetched with SQLGetData, in ascending column order, because a
// driver need not support any other order.
void LeLinhaALinha(SQLHSTMT comando, std::vector<TColunaOdbc>& colunas, TNelDestinoLinhas* destino, bool apara) {
  for (TColunaOdbc& c : colunas)
    if (!c.Longa) c.Dados.resize(static_cast<size_t>(c.Elemento));
  for (;;) {
    const SQLRETURN r = SQLFetch(comando);
    if (r == SQL_NO_DATA) break;
    VerificaOdbc(r, SQL_HANDLE_STMT, comando);
    destino->NovaLinha();
    for (size_t i = 0; i < colunas.size(); ++i) {
      const TColunaOdbc& c = colunas[i];
      const int col = static_cast<int>(i);
      if (c.Longa) {
        EntregaLonga(comando, destino, col, c, apara);
        continue;
      }
      SQLLEN ind = 0;
      auto* p = const_cast<char*>(c.Dados.data());
      // A value too large for the buffer passes this check with a warning; Entrega then finds it
      // by its indicator.
      VerificaOdbc(SQLGetData(comando, static_cast<SQLUSMALLINT>(i + 1), c.TipoC, p, c.Elemento, &ind), SQL_HANDLE_STMT,
                   comando);
      Entrega(destino, col, c, p, ind, apara);
    }
    destino->FimLinha();
  }
}
}  // namespace

// Examples for the numbers: NUMERIC(15,2) gives dtBCD, while NUMERIC(20,2) and NUMERIC(15,6) give
// dtFmtBCD.
TNelTipoDado TipoDadoOdbc(SQLSMALLINT tipoSql, SQLULEN tamanho, SQLSMALLINT digitos, const QString& driverId) {
  switch (tipoSql) {
    case SQL_CHAR:
    case SQL_VARCHAR:
      return T::dtAnsiString;
    case SQL_WCHAR:
    case SQL_WVARCHAR:
      return T::dtWideString;
    case SQL_LONGVARCHAR:
      return T::dtMemo;
    case SQL_WLONGVARCHAR:
      return T::dtWideMemo;
    case SQL_TINYINT:
    case SQL_SMALLINT:
      return T::dtInt16;
    case SQL_INTEGER:
      return T::dtInt32;
    case SQL_BIGINT:
      return T::dtInt64;
    case SQL_NUMERIC:
    case SQL_DECIMAL:
      // What a currency holds (18 digits, 4 decimals) is BCD; the rest FmtBCD.
      return tamanho <= 18 && digitos <= 4 ? T::dtBCD : T::dtFmtBCD;
    case SQL_REAL:
      return T::dtSingle;
    case SQL_FLOAT:
    case SQL_DOUBLE:
      return T::dtDouble;
    case SQL_TYPE_DATE:
      return T::dtDate;
    case SQL_TYPE_TIME:
      return T::dtTime;
    case SQL_TYPE_TIMESTAMP:
      // Oracle's DATE comes as a time stamp without fraction.
      return driverId == QLatin1String("Ora") && digitos == 0 ? T::dtDateTime : T::dtDateTimeStamp;
    case SQL_BIT:
      return T::dtBoolean;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
      return T::dtBlob;
    default:
      return T::dtWideString;  // read as text
  }
}

void LeResultadoOdbc(SQLHSTMT comando, const QString& driverId, const QString& sql, TNelDestinoLinhas* destino) {
  SQLSMALLINT n = 0;
  VerificaOdbc(SQLNumResultCols(comando, &n), SQL_HANDLE_STMT, comando);
  QList<TNelColunaDriver> descricao;
  std::vector<TColunaOdbc> colunas;
  bool algumaLonga = false;
  // PostgreSQL folds unquoted names to lower case, Firebird to upper case:
  // the same statement gives the same names (and export headers) on both.
  const bool comoFirebird = driverId == QLatin1String("PG");
  const QStringList citados = comoFirebird ? IdentificadoresCitados(sql) : QStringList();
  for (SQLUSMALLINT i = 1; i <= n; ++i) {
    SQLWCHAR nome[256];
    SQLSMALLINT tamNome = 0, tipoSql = 0, digitos = 0, nulo = 0;
    SQLULEN tamanho = 0;
    VerificaOdbc(SQLDescribeColW(comando, i, nome, 256, &tamNome, &tipoSql, &tamanho, &digitos, &nulo), SQL_HANDLE_STMT,
                 comando);
    // Must come before the type is mapped: the changed tipoSql leads to dtWideMemo, which Forma
    // marks as long whatever size was reported.
    if ((tipoSql == SQL_WVARCHAR || tipoSql == SQL_VARCHAR) && TextoPostgres(comando, i, driverId))
      tipoSql = SQL_WLONGVARCHAR;
    TNelColunaDriver c;
    // tamNome is the full length even when the name was cut to fit, hence the cap at what the
    // buffer holds.
    c.Nome = NomeColuna(nome, qMin<SQLSMALLINT>(tamNome, 255));
    if (comoFirebird) c.Nome = NomeColunaComoFirebird(c.Nome, citados);
    c.Tipo = TipoDadoOdbc(tipoSql, tamanho, digitos, driverId);
    const bool numero = c.Tipo == T::dtBCD || c.Tipo == T::dtFmtBCD;
    c.Precisao = numero ? static_cast<int>(tamanho) : 0;
    c.Escala = numero ? digitos : 0;
    // For numbers this is storage, not digits: precision 9 gives 4 bytes, precision 10 gives 8.
    c.Tamanho = numero ? BytesNumero(c.Precisao) : static_cast<int>(qMin<SQLULEN>(tamanho, INT_MAX));
    c.FixoEmBrancos = tipoSql == SQL_CHAR || tipoSql == SQL_WCHAR;
    // Forma reads the type, precision, scale and FixoEmBrancos, so c has to be filled by now.
    colunas.push_back(Forma(c, tipoSql, tamanho));
    algumaLonga = algumaLonga || colunas.back().Longa;
    descricao << c;
  }
  // Sent before any fetch, so a result without rows still delivers its columns.
  destino->Colunas(descricao);
  const bool apara = destino->AparaBrancos();
  // One long column moves the whole result to the slower route, as SQLGetData on blocks of rows is
  // an optional driver feature.
  if (algumaLonga)
    LeLinhaALinha(comando, colunas, destino, apara);
  else
    LeEmBlocos(comando, colunas, destino, apara);
}
