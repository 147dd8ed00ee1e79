/*
 * Turns the binary row messages of a Firebird cursor into calls on a TNelDestinoLinhas.
 * LeResultadoFb announces the columns that ColunasFb describes, then for every row fetched calls
 * NovaLinha, delivers one value or null per column, and calls FimLinha. Blobs are read through the
 * attachment and transaction while their row is being delivered, so both must stay open until the
 * end. The cursor is left for the caller to close, also when an error is raised.
 */
#include "NelFbLeitura.h"

#include <QDateTime>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "NelEstacao.h"
#include "NelFbCliente.h"

using namespace Firebird;
using NelFb::TStatus;

namespace {

// Precision the server's storage type allows for a scaled number; the
// message metadata does not carry the declared precision.
int PrecisaoDoTipo(unsigned tipo) {
  // The digits that fit whatever their value: a 16-bit integer ends at 32767, so 9999 fits but
  // 99999 does not; a 32-bit one holds any nine digits and a 64-bit one any eighteen.
  switch (tipo) {
    case SQL_SHORT:
      return 4;
    case SQL_LONG:
      return 9;
    default:
      return 18;
  }
}

// A negative scale marks a decimal number stored as an integer: 12.34 in a NUMERIC(9,2) is 1234
// with scale -2, hence dtBCD. Blob subtype 1 is text. A type not listed becomes dtUnknown, and
// LeResultadoFb delivers its values as null.
TNelTipoDado TipoDaColuna(unsigned tipo, int subtipo, int escala) {
  switch (tipo) {
    case SQL_VARYING:
    case SQL_TEXT:
      return TNelTipoDado::dtAnsiString;
    case SQL_SHORT:
      return escala < 0 ? TNelTipoDado::dtBCD : TNelTipoDado::dtInt16;
    case SQL_LONG:
      return escala < 0 ? TNelTipoDado::dtBCD : TNelTipoDado::dtInt32;
    case SQL_INT64:
      return escala < 0 ? TNelTipoDado::dtBCD : TNelTipoDado::dtInt64;
    case SQL_FLOAT:
      return TNelTipoDado::dtSingle;
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
      return TNelTipoDado::dtDouble;
    case SQL_TIMESTAMP:
      return TNelTipoDado::dtDateTimeStamp;
    case SQL_TYPE_DATE:
      return TNelTipoDado::dtDate;
    case SQL_TYPE_TIME:
      return TNelTipoDado::dtTime;
    case SQL_BLOB:
      return subtipo == 1 ? TNelTipoDado::dtMemo : TNelTipoDado::dtBlob;
    case SQL_BOOLEAN:
      return TNelTipoDado::dtBoolean;
    default:
      return TNelTipoDado::dtUnknown;
  }
}

// Firebird counts days from 17 Nov 1858 (Julian day 2400001) and time in
// units of 1/10000 s.
constexpr qint64 kDiaJulianoBase = 2400001;
// Day 40587 gives Julian day 2440588, which is 1 January 1970.
inline QDate DataFb(ISC_DATE d) { return QDate::fromJulianDay(d + kDiaJulianoBase); }
// 123456 units give 12345 ms, or 12.345 s; the last digit, finer than a millisecond, is dropped.
inline QTime HoraFb(ISC_TIME t) { return QTime::fromMSecsSinceStartOfDay(static_cast<int>(t / 10)); }

// A FLOAT is single precision: widened through the shortest decimal that reads
// back as the same float, it shows as stored (1.1, not 1.10000002384186).
double RealDeFloat(float valor) {
  char texto[32];
  const auto fim = std::to_chars(texto, texto + sizeof texto, valor).ptr;
  // from_chars leaves its target alone when it cannot parse, so the plain widened value stands as
  // the fallback.
  double real = valor;
  std::from_chars(texto, fim, real);
  return real;
}

// The layout of one column inside the row message, read from the metadata once so that the row
// loop does not ask for it again.
struct TColunaLida {
  unsigned Tipo;
  int SubTipo;
  int Escala;
  unsigned Deslocamento;
  unsigned DeslocamentoNulo;
  unsigned Tamanho;
  double Divisor;
};

QByteArray LeBlob(IAttachment* anexo, ITransaction* transacao, ISC_QUAD id, TStatus& st) {
  IBlob* blob = anexo->openBlob(st.P(), transacao, &id, 0, nullptr);
  st.Verifica();
  QByteArray dados;
  char pedaco[32768];
  for (;;) {
    unsigned lidos = 0;
    // RESULT_SEGMENT means the buffer filled before the segment ended, so both results carry data:
    // a 40000-byte segment comes as 32768 bytes and then 7232. The end of the blob and an error
    // both leave the loop, and st tells them apart.
    const int r = blob->getSegment(st.P(), sizeof pedaco, pedaco, &lidos);
    if (r == IStatus::RESULT_OK || r == IStatus::RESULT_SEGMENT) {
      dados.append(pedaco, lidos);
      continue;
    }
    break;
  }
  if (st.TemErro()) {
    // Closing through a second status keeps the read error in st for Verifica to raise.
    TStatus fecha;
    blob->close(fecha.P());
    st.Verifica();
  }
  blob->close(st.P());
  st.Verifica();
  return dados;
}

}  // namespace

QList<TNelColunaDriver> ColunasFb(IMessageMetadata* metadados) {
  TStatus st;
  const unsigned n = metadados->getCount(st.P());
  st.Verifica();
  QList<TNelColunaDriver> colunas;
  colunas.reserve(n);
  for (unsigned i = 0; i < n; ++i) {
    TNelColunaDriver c;
    // The lowest bit of a Firebird type code only says that the column may be null; it is cleared
    // so that the code matches the SQL_ constants.
    const unsigned tipo = metadados->getType(st.P(), i) & ~1u;
    const int escala = metadados->getScale(st.P(), i);
    const int subtipo = metadados->getSubType(st.P(), i);
    const unsigned tamanho = metadados->getLength(st.P(), i);
    const char* alias = metadados->getAlias(st.P(), i);
    st.Verifica();
    c.Nome = DeAnsi(alias, static_cast<qsizetype>(std::strlen(alias)));
    c.Tipo = TipoDaColuna(tipo, subtipo, escala);
    c.Tamanho = static_cast<int>(tamanho);
    c.Escala = escala < 0 ? -escala : 0;
    c.Precisao = c.Tipo == TNelTipoDado::dtBCD ? PrecisaoDoTipo(tipo) : 0;
    c.FixoEmBrancos = tipo == SQL_TEXT;
    colunas << c;
  }
  return colunas;
}

void LeResultadoFb(IAttachment* anexo, ITransaction* transacao, IResultSet* cursor, IMessageMetadata* metadados,
                   TNelDestinoLinhas* destino) {
  TStatus st;
  const QList<TNelColunaDriver> colunas = ColunasFb(metadados);
  const unsigned n = static_cast<unsigned>(colunas.size());
  std::vector<TColunaLida> lidas(n);
  for (unsigned i = 0; i < n; ++i) {
    TColunaLida& c = lidas[i];
    c.Tipo = metadados->getType(st.P(), i) & ~1u;
    c.SubTipo = metadados->getSubType(st.P(), i);
    c.Escala = metadados->getScale(st.P(), i);
    c.Deslocamento = metadados->getOffset(st.P(), i);
    c.DeslocamentoNulo = metadados->getNullOffset(st.P(), i);
    c.Tamanho = metadados->getLength(st.P(), i);
    // Scale -2 gives 100, so a stored 1234 is delivered as 12.34.
    c.Divisor = std::pow(10.0, -c.Escala);
    st.Verifica();
  }
  const unsigned comprimento = metadados->getMessageLength(st.P());
  st.Verifica();
  destino->Colunas(colunas);
  const bool apara = destino->AparaBrancos();

  std::vector<unsigned char> buffer(comprimento);
  // Text is converted through one reused buffer; the receiver copies it.
  std::vector<char16_t> texto(256);
  // WIN1252 uses one byte per character and each becomes one UTF-16 unit, so len measures both
  // sides. The buffer grows to the longest text met, and the view passed on is overwritten by the
  // next text.
  auto Texto = [&](unsigned i, const unsigned char* p, qsizetype len) {
    if (static_cast<size_t>(len) > texto.size()) texto.resize(len);
    DeAnsiEm(reinterpret_cast<const char*>(p), len, texto.data());
    destino->Texto(static_cast<int>(i), QStringView(texto.data(), len));
  };
  for (;;) {
    const int r = cursor->fetchNext(st.P(), buffer.data());
    // Leaves both at the end of the rows and on an error; the Verifica after the loop raises in
    // the second case, when earlier rows have already been delivered.
    if (r != IStatus::RESULT_OK) break;
    const unsigned char* b = buffer.data();
    destino->NovaLinha();
    for (unsigned i = 0; i < n; ++i) {
      const TColunaLida& c = lidas[i];
      const int col = static_cast<int>(i);
      if (*reinterpret_cast<const short*>(b + c.DeslocamentoNulo)) {
        destino->Nulo(col);
        continue;
      }
      const unsigned char* p = b + c.Deslocamento;
      switch (c.Tipo) {
        case SQL_VARYING:
          // A varying text starts with its length in two bytes, followed by the characters.
          Texto(i, p + 2, *reinterpret_cast<const unsigned short*>(p));
          break;
        case SQL_TEXT: {
          // A CHAR carries no length and comes padded to its full size: "AB" in a CHAR(5) is
          // delivered with 2 characters when trimming, otherwise with 5.
          qsizetype len = c.Tamanho;
          if (apara)
            while (len > 0 && p[len - 1] == ' ') --len;
          Texto(i, p, len);
          break;
        }
        case SQL_SHORT: {
          const auto x = *reinterpret_cast<const short*>(p);
          c.Escala < 0 ? destino->Real(col, x / c.Divisor) : destino->Inteiro(col, x);
          break;
        }
        case SQL_LONG: {
          const auto x = *reinterpret_cast<const ISC_LONG*>(p);
          c.Escala < 0 ? destino->Real(col, x / c.Divisor) : destino->Inteiro(col, x);
          break;
        }
        case SQL_INT64: {
          const auto x = *reinterpret_cast<const ISC_INT64*>(p);
          c.Escala < 0 ? destino->Real(col, static_cast<double>(x) / c.Divisor) : destino->Inteiro(col, x);
          break;
        }
        case SQL_FLOAT:
          destino->Real(col, RealDeFloat(*reinterpret_cast<const float*>(p)));
          break;
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
          destino->Real(col, *reinterpret_cast<const double*>(p));
          break;
        case SQL_TYPE_DATE:
          destino->Valor(col, DataFb(*reinterpret_cast<const ISC_DATE*>(p)));
          break;
        case SQL_TYPE_TIME:
          destino->Valor(col, HoraFb(*reinterpret_cast<const ISC_TIME*>(p)));
          break;
        case SQL_TIMESTAMP: {
          const auto* ts = reinterpret_cast<const ISC_TIMESTAMP*>(p);
          destino->Momento(col, DataFb(ts->timestamp_date), HoraFb(ts->timestamp_time));
          break;
        }
        case SQL_BOOLEAN:
          destino->Valor(col, *p != 0);
          break;
        case SQL_BLOB: {
          // The row holds just the blob's identifier; the content takes separate calls to the
          // server.
          const QByteArray dados = LeBlob(anexo, transacao, *reinterpret_cast<const ISC_QUAD*>(p), st);
          if (c.SubTipo == 1)
            Texto(i, reinterpret_cast<const unsigned char*>(dados.constData()), dados.size());
          else
            destino->Valor(col, dados);
          break;
        }
        default:
          destino->Nulo(col);
          break;
      }
    }
    destino->FimLinha();
  }
  st.Verifica();
}
