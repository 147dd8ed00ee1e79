/*
 * Runs prepared Firebird statements, with or without parameters. TNelFbComando turns a list of
 * QVariant into an input message: ValorFb picks a type and the raw bytes for each value, the
 * metadata builder lays the message out, and the bytes are copied to the offsets it gives.
 * RodaComandoFb then opens a cursor for a select, whose rows LeResultadoFb reads, or executes
 * anything else once. It does not free the statement, which stays with its caller.
 */
#include "NelFbPreparado.h"

#include <QDateTime>
#include <vector>

#include "NelEstacao.h"
#include "NelFbCliente.h"
#include "NelFbConexao.h"
#include "NelFbLeitura.h"

using namespace Firebird;
using NelFb::TStatus;

namespace {
constexpr unsigned kCharSetOctets = 1;
constexpr unsigned kCharSetWin1252 = 53;  // the attachment's lc_ctype
constexpr qint64 kDiaJulianoBase = 2400001;

// Releases a Firebird interface on leaving the scope.
template <typename T>
struct TLibera {
  T* p;
  ~TLibera() {
    if (p) p->release();
  }
};

bool EhSelect(unsigned tipo) { return tipo == isc_info_sql_stmt_select || tipo == isc_info_sql_stmt_select_for_upd; }

// How one value travels: its message type, length, character set, and bytes.
struct TValorFb {
  unsigned Tipo = SQL_VARYING;
  unsigned Tamanho = 0;
  unsigned CharSet = 0;
  QByteArray Bytes;
};

TValorFb ValorFb(const QVariant& v) {
  TValorFb f;
  const auto bruto = [&f](const auto& x, unsigned tipo) {
    f.Tipo = tipo;
    f.Bytes = QByteArray(reinterpret_cast<const char*>(&x), sizeof x);
    f.Tamanho = sizeof x;
  };
  switch (v.typeId()) {
    case QMetaType::Bool:
      bruto(static_cast<unsigned char>(v.toBool() ? 1 : 0), SQL_BOOLEAN);
      break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
      bruto(static_cast<ISC_INT64>(v.toLongLong()), SQL_INT64);
      break;
    case QMetaType::Double:
    case QMetaType::Float:
      bruto(v.toDouble(), SQL_DOUBLE);
      break;
    case QMetaType::QDate:
      // The inverse of the reading side: 1 January 1970 is Julian day 2440588 and goes as 40587.
      bruto(static_cast<ISC_DATE>(v.toDate().toJulianDay() - kDiaJulianoBase), SQL_TYPE_DATE);
      break;
    case QMetaType::QTime:
      // Firebird counts tenths of a millisecond: noon is 43200000 ms and goes as 432000000.
      bruto(static_cast<ISC_TIME>(v.toTime().msecsSinceStartOfDay() * 10), SQL_TYPE_TIME);
      break;
    case QMetaType::QDateTime: {
      const QDateTime m = v.toDateTime();
      ISC_TIMESTAMP ts{static_cast<ISC_DATE>(m.date().toJulianDay() - kDiaJulianoBase),
                       static_cast<ISC_TIME>(m.time().msecsSinceStartOfDay() * 10)};
      bruto(ts, SQL_TIMESTAMP);
      break;
    }
    case QMetaType::QByteArray:
      f.CharSet = kCharSetOctets;
      f.Bytes = v.toByteArray();
      break;
    default:
      f.CharSet = kCharSetWin1252;
      f.Bytes = ParaAnsi(v.toString());
      break;
  }
  // The declared length is at least 1, also for an empty text or byte array; its real length, 0,
  // goes in the prefix written with the data.
  if (f.Tipo == SQL_VARYING) f.Tamanho = static_cast<unsigned>(qMax<qsizetype>(f.Bytes.size(), 1));
  return f;
}

// Owns the statement and its input metadata but only refers to the connection, which must outlive
// it. If the constructor raises, the destructor does not run, and NovoComandoFb frees the
// statement instead.
class TNelFbComando : public TNelComandoPreparado {
 public:
  TNelFbComando(TNelFbConexao& conexao, IStatement* comando) : FConexao(conexao), FComando(comando) {
    TStatus st;
    FTipo = comando->getType(st.P());
    st.Verifica();
    FEntrada = comando->getInputMetadata(st.P());
    st.Verifica();
    FParametros = FEntrada->getCount(st.P());
    st.Verifica();
  }
  ~TNelFbComando() override {
    if (FEntrada) FEntrada->release();
    LiberaComandoFb(FComando);
  }

  qint64 Executa(const QList<QVariant>& valores, TNelDestinoLinhas* destino) override {
    if (static_cast<unsigned>(valores.size()) != FParametros)
      throw ENelErroDriver(
          QStringLiteral("O comando tem %1 parâmetros; foram dados %2.").arg(FParametros).arg(valores.size()));
    // The transaction may have ended since the prepare or the last run; the statement remains
    // usable in a new one.
    if (!FConexao.TransacaoAtiva()) FConexao.IniciaTransacao(true);
    TStatus st;
    // The message is described anew from the values: a parameter takes the
    // type of what it is given, and the engine converts as it would a literal.
    std::vector<TValorFb> formas;
    formas.reserve(valores.size());
    // The builder starts from the parameters as the server described them, so a null, which
    // changes nothing below, keeps its described type.
    IMetadataBuilder* construtor = FEntrada->getBuilder(st.P());
    st.Verifica();
    TLibera<IMetadataBuilder> liberaConstrutor{construtor};
    for (unsigned i = 0; i < FParametros; ++i) {
      const QVariant& v = valores[static_cast<qsizetype>(i)];
      if (v.isNull()) {
        formas.emplace_back();
        formas.back().Tipo = 0;  // keeps the described type
        continue;
      }
      formas.push_back(ValorFb(v));
      const TValorFb& f = formas.back();
      // The low bit marks the parameter as nullable, in keeping with the null flag written for it
      // below.
      construtor->setType(st.P(), i, f.Tipo | 1);
      construtor->setLength(st.P(), i, f.Tamanho);
      // The described scale must not survive the new type: with the -2 of a NUMERIC(9,2), an
      // integer 5 would be read as 0.05.
      construtor->setScale(st.P(), i, 0);
      construtor->setSubType(st.P(), i, 0);
      construtor->setCharSet(st.P(), i, f.CharSet);
      st.Verifica();
    }
    IMessageMetadata* mensagem = construtor->getMetadata(st.P());
    st.Verifica();
    TLibera<IMessageMetadata> liberaMensagem{mensagem};
    std::vector<unsigned char> dados(mensagem->getMessageLength(st.P()));
    st.Verifica();
    for (unsigned i = 0; i < FParametros; ++i) {
      const TValorFb& f = formas[i];
      // Offsets come from the rebuilt message, since the new types and lengths move the fields
      // away from where FEntrada had them.
      const unsigned nulo = mensagem->getNullOffset(st.P(), i);
      const unsigned desloc = mensagem->getOffset(st.P(), i);
      st.Verifica();
      if (f.Tipo == 0) {
        *reinterpret_cast<short*>(&dados[nulo]) = -1;
        continue;
      }
      *reinterpret_cast<short*>(&dados[nulo]) = 0;
      unsigned char* p = &dados[desloc];
      // "abc" goes as the two-byte length 3 and then its three bytes; the other types are copied
      // as they are.
      if (f.Tipo == SQL_VARYING) {
        *reinterpret_cast<unsigned short*>(p) = static_cast<unsigned short>(f.Bytes.size());
        p += sizeof(unsigned short);
      }
      std::copy(f.Bytes.cbegin(), f.Bytes.cend(), p);
    }
    return RodaComandoFb(FConexao.Anexo(), FConexao.Transacao(), FComando, FTipo, mensagem, dados.data(), destino);
  }

 private:
  TNelFbConexao& FConexao;
  IStatement* FComando;
  IMessageMetadata* FEntrada = nullptr;
  unsigned FTipo = 0;
  unsigned FParametros = 0;
};
}  // namespace

// A free that succeeds also gives up the interface; otherwise the reference is still held. Errors
// are not raised, so destructors and catch blocks can call this.
void LiberaComandoFb(IStatement* comando) {
  TStatus st;
  comando->free(st.P());
  if (st.TemErro()) comando->release();
}

qint64 RodaComandoFb(IAttachment* anexo, ITransaction* transacao, IStatement* comando, unsigned tipo,
                     IMessageMetadata* entrada, const unsigned char* dadosEntrada, TNelDestinoLinhas* destino) {
  TStatus st;
  IMessageMetadata* saida = comando->getOutputMetadata(st.P());
  st.Verifica();
  TLibera<IMessageMetadata> liberaSaida{saida};
  void* parametros = const_cast<unsigned char*>(dadosEntrada);
  if (EhSelect(tipo)) {
    IResultSet* cursor = comando->openCursor(st.P(), transacao, entrada, parametros, saida, 0);
    st.Verifica();
    try {
      // Without a receiver the cursor is opened and closed with no row fetched.
      if (destino) LeResultadoFb(anexo, transacao, cursor, saida, destino);
    } catch (...) {
      // The error being handled is the one to report, so a failure to close goes to a separate
      // status and is not raised.
      TStatus fecha;
      cursor->close(fecha.P());
      if (fecha.TemErro()) cursor->release();
      throw;
    }
    cursor->close(st.P());
    if (st.TemErro()) cursor->release();
    st.Verifica();
    return -1;
  }
  // Checked before execute, so a statement that cannot fill the receiver is refused before it
  // changes any data.
  if (destino) throw ENelErroDriver(QStringLiteral("O comando não retorna um conjunto de dados."));
  // EXECUTE PROCEDURE may hand back one row of output values.
  std::vector<unsigned char> buffer(saida->getMessageLength(st.P()));
  comando->execute(st.P(), transacao, entrada, parametros, saida, buffer.data());
  st.Verifica();
  const auto afetadas = static_cast<qint64>(comando->getAffectedRecords(st.P()));
  st.Verifica();
  return afetadas;
}

// Takes over comando in every case: the object returned frees it, or the catch does when
// construction fails.
std::unique_ptr<TNelComandoPreparado> NovoComandoFb(TNelFbConexao& conexao, IStatement* comando) {
  try {
    return std::make_unique<TNelFbComando>(conexao, comando);
  } catch (...) {
    LiberaComandoFb(comando);
    throw;
  }
}
