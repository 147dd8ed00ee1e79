/*
 * Keeps one Firebird attachment and one current transaction and runs SQL text on them. Conecta
 * sets the attachment; SQL text goes through PreparaFb, which starts a transaction when none is
 * active, so even asking RetornaLinhas about a statement leaves one open. A successful Commit or
 * Rollback drops the transaction handle unless told to retain it. The attachment pointer is
 * changed under a mutex, so that another thread can call Cancela while a statement runs.
 */
#include "NelFbConexao.h"

#include "NelEstacao.h"
#include "NelFbCliente.h"
#include "NelFbPreparado.h"
#include "NelSinaisTermino.h"

using namespace Firebird;
using NelFb::TStatus;

namespace {
// The first entry with the name wins, in any letter case, and the value is all that follows the
// first "=": Password=a=b gives a=b. A missing name gives a null string, which toInt turns into
// port 0.
QString Parametro(const QStringList& parametros, const QString& nome) {
  const QString prefixo = nome + QLatin1Char('=');
  for (const QString& p : parametros)
    if (p.startsWith(prefixo, Qt::CaseInsensitive)) return p.mid(prefixo.size());
  return QString();
}

// Read committed, record versions, waiting for locks: a statement blocked by
// another transaction's row lock waits until it clears or the time limit ends.
const unsigned char kTpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                              isc_tpb_wait};
const unsigned char kTpbSemEspera[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                                       isc_tpb_nowait};
}  // namespace

QString TextoConexaoFb(const QString& host, int porta, const QString& banco) {
  if (host.isEmpty()) return banco;
  // Port 0 means none was given and is left out: host srv, port 3051 and path /d/x.fdb give
  // srv/3051:/d/x.fdb, while port 0 gives srv:/d/x.fdb.
  if (porta != 0) return host + QLatin1Char('/') + QString::number(porta) + QLatin1Char(':') + banco;
  return host + QLatin1Char(':') + banco;
}

TNelFbConexao::~TNelFbConexao() {
  try {
    if (FTransacao) Rollback(false);
    Desconecta();
  } catch (...) {
    // Nothing to report to anyone at this point.
  }
}

void TNelFbConexao::Conecta(const QStringList& parametros) {
  if (FAnexo) return;
  const QString host = Parametro(parametros, QStringLiteral("Server"));
  const int porta = Parametro(parametros, QStringLiteral("Port")).toInt();
  const QString banco = Parametro(parametros, QStringLiteral("Database"));
  const QString usuario = Parametro(parametros, QStringLiteral("User_name"));
  const QString senha = Parametro(parametros, QStringLiteral("Password"));
  if (banco.isEmpty()) throw ENelErroDriver(QStringLiteral("Nenhum banco de dados informado (Database)."));

  TStatus st;
  IXpbBuilder* dpb = NelFb::Util()->getXpbBuilder(st.P(), IXpbBuilder::DPB, nullptr, 0);
  st.Verifica();
  // File name, user and password go as UTF-8; text data as WIN1252.
  dpb->insertTag(st.P(), isc_dpb_utf8_filename);
  if (!usuario.isEmpty()) dpb->insertString(st.P(), isc_dpb_user_name, usuario.toUtf8().constData());
  if (!senha.isEmpty()) dpb->insertString(st.P(), isc_dpb_password, senha.toUtf8().constData());
  dpb->insertString(st.P(), isc_dpb_lc_ctype, "WIN1252");
  const QByteArray texto = TextoConexaoFb(host, porta, banco).toUtf8();
  IAttachment* anexo = nullptr;
  if (!st.TemErro()) {
    IProvider* provedor = NelFb::Despachante();
    anexo = provedor->attachDatabase(st.P(), texto.constData(), dpb->getBufferLength(st.P()), dpb->getBuffer(st.P()));
    provedor->release();
    RetomaSinaisTermino();
  }
  // dispose takes no status, so st still holds the result of the attach. The builder goes first
  // because Verifica may raise and would leave it behind.
  dpb->dispose();
  st.Verifica();
  std::lock_guard trava(FMutexAnexo);
  FAnexo = anexo;
}

void TNelFbConexao::Desconecta() {
  if (!FAnexo) return;
  TStatus st;
  if (FTransacao) {
    FTransacao->rollback(st.P());
    // A rollback that succeeds also gives up the interface; after one that fails the reference is
    // still held and has to be released here.
    if (st.TemErro()) FTransacao->release();
    FTransacao = nullptr;
    st.Limpa();
  }
  IAttachment* anexo;
  {
    // The pointer is taken away before the detach, so Cancela finds either a live attachment or
    // null. The detach itself runs outside the lock.
    std::lock_guard trava(FMutexAnexo);
    anexo = FAnexo;
    FAnexo = nullptr;
  }
  anexo->detach(st.P());
  if (st.TemErro()) {
    // A broken link cannot be detached cleanly; drop it all the same.
    st.Limpa();
    anexo->release();
  }
}

void TNelFbConexao::IniciaTransacao(bool esperaBloqueio) {
  if (!FAnexo) throw ENelErroDriver(QStringLiteral("Conexão não está aberta."));
  // A transaction already active is kept with the wait mode it was started with; esperaBloqueio
  // has no effect on it.
  if (FTransacao) return;
  TStatus st;
  FTransacao = esperaBloqueio ? FAnexo->startTransaction(st.P(), sizeof kTpb, kTpb)
                              : FAnexo->startTransaction(st.P(), sizeof kTpbSemEspera, kTpbSemEspera);
  st.Verifica();
}

void TNelFbConexao::Commit(bool retendo) {
  if (!FTransacao) return;
  TStatus st;
  if (retendo) {
    FTransacao->commitRetaining(st.P());
    st.Verifica();
    return;
  }
  FTransacao->commit(st.P());
  // On failure this raises before the handle is cleared, so the transaction still counts as active
  // and can be rolled back.
  st.Verifica();
  FTransacao = nullptr;
}

void TNelFbConexao::Rollback(bool retendo) {
  if (!FTransacao) return;
  TStatus st;
  if (retendo) {
    FTransacao->rollbackRetaining(st.P());
    st.Verifica();
    return;
  }
  FTransacao->rollback(st.P());
  st.Verifica();
  FTransacao = nullptr;
}

QString SemTerminador(const QString& sql) {
  // At most one terminator goes: "a;; " becomes "a;". Text without one comes back whole, trailing
  // blanks included.
  qsizetype fim = sql.size();
  while (fim > 0 && sql[fim - 1].isSpace()) --fim;
  if (fim > 0 && sql[fim - 1] == QLatin1Char(';')) return sql.left(fim - 1);
  return sql;
}

// The caller owns the statement returned and must either pass it to LiberaComandoFb or hand it
// over to NovoComandoFb.
IStatement* TNelFbConexao::PreparaFb(const QString& sql) {
  if (!FAnexo) throw ENelErroDriver(QStringLiteral("Conexão não está aberta."));
  if (!FTransacao) IniciaTransacao(true);
  TStatus st;
  // Firebird refuses the statement terminator that scripts carry ("...;").
  const QByteArray texto = ParaAnsi(SemTerminador(sql));
  IStatement* comando = FAnexo->prepare(st.P(), FTransacao, static_cast<unsigned>(texto.size()), texto.constData(),
                                        SQL_DIALECT_V6, IStatement::PREPARE_PREFETCH_METADATA);
  st.Verifica();
  return comando;
}

bool TNelFbConexao::RetornaLinhas(const QString& sql) {
  IStatement* comando = PreparaFb(sql);
  TStatus st;
  const unsigned tipo = comando->getType(st.P());
  LiberaComandoFb(comando);
  return tipo == isc_info_sql_stmt_select || tipo == isc_info_sql_stmt_select_for_upd;
}

std::unique_ptr<TNelComandoPreparado> TNelFbConexao::PreparaComando(const QString& sql) {
  return NovoComandoFb(*this, PreparaFb(sql));
}

qint64 TNelFbConexao::Executa(const QString& sql, TNelDestinoLinhas* destino) {
  IStatement* comando = PreparaFb(sql);
  TStatus st;
  qint64 afetadas = -1;
  try {
    const unsigned tipo = comando->getType(st.P());
    st.Verifica();
    if (tipo == isc_info_sql_stmt_commit || tipo == isc_info_sql_stmt_rollback) {
      // Run by the engine, the statement would end the transaction behind the
      // connection's back and leave it holding a dead handle.
      LiberaComandoFb(comando);
      // Cleared so that the catch below does not free the statement a second time when Commit or
      // Rollback raises.
      comando = nullptr;
      if (tipo == isc_info_sql_stmt_commit)
        Commit(false);
      else
        Rollback(false);
      return -1;
    }
    afetadas = RodaComandoFb(FAnexo, FTransacao, comando, tipo, nullptr, nullptr, destino);
  } catch (...) {
    if (comando) LiberaComandoFb(comando);
    throw;
  }
  LiberaComandoFb(comando);
  return afetadas;
}

void TNelFbConexao::Cancela() {
  // Held through the whole call, so Desconecta cannot take the attachment away and detach it
  // meanwhile. The cancelled statement fails with an error in the thread that runs it.
  std::lock_guard trava(FMutexAnexo);
  if (!FAnexo) return;
  TStatus st;
  FAnexo->cancelOperation(st.P(), fb_cancel_raise);
  // isc_nothing_to_cancel when the statement ended meanwhile: nothing to do.
}
