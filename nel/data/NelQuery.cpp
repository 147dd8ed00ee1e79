/*
 * Runs SQL text on a connection, either directly or as a prepared statement with its values apart.
 * A direct run or a Prepare first finds the connection and translates the SQL in place for its
 * driver. Open sends data-changing text to ExecSQL and the rest to AbreCursor; both paths turn to
 * the prepared statement once one exists or parameters have values. Execution failures are logged
 * with their SQL and raised again as EDatabaseError.
 */
#include "NelQuery.h"

#include <QCoreApplication>
#include <chrono>

#include "NelFuncoesDB.h"
#include "NelMensagensDB.h"
#include "NelRelogio.h"
#include "NelSqlTexto.h"
#include "NelTraducaoSeam.h"

namespace {
// TryExecSQL's pause before running a statement again.
constexpr std::chrono::milliseconds kPausaEntreTentativas{1000};

// The values of a prepared statement's run, for the log line of its failure
// (the text alone would not tell which row failed): " [NOME=valor, ...]",
// texts quoted, numbers and dates as machines read them.
QString ValoresDoLog(const QStringList& nomes, const QList<QVariant>& valores) {
  QStringList partes;
  for (qsizetype i = 0; i < nomes.size() && i < valores.size(); ++i) {
    const QVariant& v = valores[i];
    QString texto;
    if (v.isNull())
      texto = QStringLiteral("NULL");
    else if (v.typeId() == QMetaType::QDate)
      texto = v.toDate().toString(Qt::ISODate);
    else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
      texto = QString::number(v.toDouble(), 'g', 15);
    else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
      texto = QString::number(v.toLongLong());
    else
      texto = QuotedStr(v.toString());
    partes << nomes[i] + QLatin1Char('=') + texto;
  }
  return partes.isEmpty() ? QString() : QStringLiteral(" [") + partes.join(QStringLiteral(", ")) + QLatin1Char(']');
}
}  // namespace

TNelCustomQuery::TNelCustomQuery() : TNelDataSetBanco(TNelTipoRecordSet::Query) {
  FTempoLimite = true;
  FBloqueiaDelete = true;
  FTimeOutOpen = false;
}

TNelCustomQuery::~TNelCustomQuery() {
  if (Active()) Close();
}

void TNelCustomQuery::SetDatabase(TNelDatabase* database) {
  FDatabase = database;
  // A null database only clears the pointer; the connection and the transactions stay as they
  // were.
  if (!database) return;
  SetConnection(database);
  FTransaction = nullptr;
  FUpdateTransaction = nullptr;
}

// An assigned database is kept. Otherwise the record set's own connection is tried before the
// application's component tree, where only direct children are searched; finding nothing is no
// error here, ConexaoObrigatoria raises it.
void TNelCustomQuery::AdotaConexao() {
  if (FDatabase) return;
  if (auto* conexao = qobject_cast<TNelDatabase*>(Connection())) {
    FDatabase = conexao;
    return;
  }
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  if (QObject* tabela = app->findChild<QObject*>(QStringLiteral("Tabela"), Qt::FindDirectChildrenOnly)) {
    if (auto* db = tabela->findChild<TNelDatabase*>(QStringLiteral("IBDatabase"), Qt::FindDirectChildrenOnly))
      SetDatabase(db);
  }
}

TNelCustomDatabase& TNelCustomQuery::ConexaoObrigatoria() {
  AdotaConexao();
  if (!FDatabase) throw EDatabaseError(MsgSemConexaoQuery());
  return *FDatabase;
}

void TNelCustomQuery::AjustaDefinicao(TNelFieldDef& def) {
  const TNelClasseCampo classe = GetFieldClass(def.DataType);
  if (classe.AjustaDefinicao) classe.AjustaDefinicao(def);
}

void TNelCustomQuery::AjustaCampo(TNelField& campo) {
  const TNelClasseCampo classe = GetFieldClass(campo.DataType());
  if (classe.AjustaCampo) classe.AjustaCampo(campo);
}

void TNelCustomQuery::AntesDeExcluirLinha() {
  // The silent abort: no message, the row stays.
  if (FBloqueiaDelete) Abort();
}

bool TNelQuery::ComandoAtualizacao(const QString& sql) {
  // The text is taken as it stands, without trimming: "update X" matches, while a text opening
  // with a blank or with WITH does not.
  const QString inicio = sql.left(6).toUpper();
  return inicio == QLatin1String("UPDATE") || inicio == QLatin1String("INSERT") || inicio == QLatin1String("DELETE");
}

bool TNelQuery::EhPostgres() const { return FDatabase && FDatabase->DriverName() == QLatin1String("PG"); }

void TNelQuery::TraduzLinhas() {
  TNelCustomDatabase& conexao = ConexaoObrigatoria();
  const QString texto = FSQL.Text();
  const QString driver = conexao.DriverName();
  // The translation replaces the lines of FSQL, so a second run hands the cache a text that is
  // already translated.
  FSQL.SetText(FCache.Traduz(texto, driver, [&] { return TraduzComTradutorInstalado(texto, driver, &conexao); }));
  if (conexao.GravaLog() && conexao.DadosGravaLog())
    GravaLogSQL(conexao.DadosGravaLog()->NmMaquina, conexao.DadosGravaLog()->NrIP, conexao.NmUsuario(), FSQL.Text());
}

void TNelQuery::DefineTempoLimite() {
  if (!FTempoLimite)
    FCmdExecTimeout = CSemLimite;
  else if (FDatabase && FDatabase->DriverName() == QLatin1String("FB"))
    FCmdExecTimeout = LimitesExecucao().Firebird;
  else
    FCmdExecTimeout = LimitesExecucao().Outros;
}

void TNelQuery::RegistraFalha(const QString& texto) {
  GravaLogSQLDeFalha(RetornaNomeComputador(), RetornaIPLocal(), FDatabase ? FDatabase->NmUsuario() : QString(), texto);
}

// Goes through Unprepare because it decides whether the client object can still be freed.
TNelQuery::~TNelQuery() { Unprepare(); }

bool TNelQuery::Prepared() const {
  // The connection number catches a reconnect and the text comparison an edited SQL; either makes
  // GarantePreparo prepare again. The stored text is the translated one, as FSQL holds it after
  // TraduzLinhas.
  return FComando && FDatabase && FDatabase->Connected() && FDatabase->Conexao() == FConexaoPreparada &&
         FSQL.Text() == FTextoPreparado;
}

void TNelQuery::Unprepare() {
  // A statement of a closed connection cannot be freed any more: the closing
  // freed it on the server, and the client object goes with the process.
  if (FComando && !(FDatabase && FDatabase->Connected() && FDatabase->Conexao() == FConexaoPreparada))
    (void)FComando.release();
  FComando.reset();
  FNomesParametros.clear();
  FTextoPreparado.clear();
}

void TNelQuery::Prepare() {
  Unprepare();
  // Also resolves FDatabase or raises, which is why the next line can dereference it.
  TraduzLinhas();
  TNelCustomDatabase& conexao = *FDatabase;
  const TSqlComMarcadores marcado = MarcaParametros(FSQL.Text());
  try {
    if (EhPostgres() && !conexao.InTransaction()) conexao.StartTransaction();
    FComando = conexao.PreparaComando(marcado.Sql);
  } catch (const ENelErro& e) {
    RegistraFalha(LogExecSQL(e.Mensagem(), FSQL.Text()));
    throw EDatabaseError(e.Mensagem());
  }
  // Recorded only after success: when preparing fails, FComando is still empty from Unprepare and
  // Prepared() stays false.
  FNomesParametros = marcado.Nomes;
  FTextoPreparado = FSQL.Text();
  FConexaoPreparada = conexao.Conexao();
}

void TNelQuery::GarantePreparo() {
  if (!Prepared()) Prepare();
}

void TNelQuery::ExecSQLPreparado() {
  GarantePreparo();
  TNelCustomDatabase& conexao = *FDatabase;
  // Gathered before the try: a parameter without a value raises its own ENelErro before the
  // statement is sent, with no entry in the failure log.
  const QList<QVariant> valores = FParams.Valores(FNomesParametros);
  try {
    DefineTempoLimite();
    if (EhPostgres() && !conexao.InTransaction()) conexao.StartTransaction();
    FRowsAffected = conexao.ExecutaPreparado(*FComando, valores, nullptr, FCmdExecTimeout);
  } catch (const ENelErro& e) {
    // PostgreSQL refuses further statements in a transaction after an error until it is rolled
    // back, so this comes before the failure is passed on.
    if (EhPostgres() && conexao.InTransaction()) conexao.RollbackRetaining();
    RegistraFalha(LogExecSQL(e.Mensagem(), FSQL.Text() + ValoresDoLog(FNomesParametros, valores)));
    throw EDatabaseError(e.Mensagem());
  }
}

void TNelQuery::AbrePreparado() {
  GarantePreparo();
  FbCarregado = true;
  CarregaResultado(*FDatabase, *FComando, FParams.Valores(FNomesParametros), FCmdExecTimeout);
}

void TNelQuery::ExecSQL() {
  // Either condition is enough: a statement prepared without parameters is reused, and values
  // given without a Prepare cause one.
  if (FComando || !FParams.IsEmpty()) {
    ExecSQLPreparado();
    return;
  }
  TraduzLinhas();
  TNelCustomDatabase& conexao = *FDatabase;
  const QString sql = FSQL.Text();
  try {
    DefineTempoLimite();
    if (EhPostgres() && !conexao.InTransaction()) conexao.StartTransaction();
    FRowsAffected = conexao.ExecutaComando(sql, nullptr, FCmdExecTimeout);
  } catch (const ENelErro& e) {
    if (EhPostgres() && conexao.InTransaction()) conexao.RollbackRetaining();
    RegistraFalha(LogExecSQL(e.Mensagem(), sql));
    if (e.Mensagem().toUpper().contains(QLatin1String("TIMEOUT EXPIRED")))
      throw EDatabaseError(MsgProvavelDeadlock(sql));
    throw EDatabaseError(e.Mensagem());
  }
}

void TNelQuery::TryExecSQL() {
  // Translation and time limit are settled once, outside the loop, so each attempt runs the same
  // text.
  TraduzLinhas();
  DefineTempoLimite();
  TNelCustomDatabase& conexao = *FDatabase;
  const QString sql = FSQL.Text();
  int tentativa = 0;
  const int maximo = 3;
  bool feito = false;
  // tentativa counts failures. The runs start with 0, 1, 2 and 3; a fourth failure makes it 4,
  // which is past maximo, so it is logged and raised.
  while (tentativa <= maximo && !feito) {
    if (tentativa > 0) Espera(kPausaEntreTentativas);
    try {
      if (EhPostgres() && !conexao.InTransaction()) conexao.StartTransaction();
      FRowsAffected = conexao.ExecutaComando(sql, nullptr, FCmdExecTimeout);
      feito = true;
    } catch (const ENelErro& e) {
      ++tentativa;
      const QString maiusculo = e.Mensagem().toUpper();
      const bool repete =
          maiusculo.contains(QLatin1String("TIMEOUT EXPIRED")) || maiusculo.contains(QLatin1String("DEADLOCK"));
      // Other errors end the loop at the first failure; repeated attempts are not logged, only the
      // last one is.
      if (repete && tentativa <= maximo) continue;
      RegistraFalha(LogTryExecSQL(tentativa, e.Mensagem(), sql));
      throw EDatabaseError(e.Mensagem());
    }
  }
}

void TNelQuery::Open() {
  try {
    // Lifts the limit for reading a result set, unless TimeOutOpen keeps the one set by the
    // caller. A data-changing text gets its limit afresh from DefineTempoLimite in ExecSQL.
    if (!FTimeOutOpen) FCmdExecTimeout = CSemLimite;
    FTransaction = nullptr;
    FUpdateTransaction = nullptr;
    if (ComandoAtualizacao(FSQL.Text()))
      ExecSQL();
    else
      AbreCursor();
  } catch (const EAbort&) {
    // An abort is silent by design, so it must pass unchanged and not gain the "Open" error text
    // below.
    throw;
  } catch (const ENelErro& e) {
    // EhPostgres is true only with a database assigned, so the pointer is valid here even if the
    // failure was a missing connection.
    if (EhPostgres() && FDatabase->InTransaction()) FDatabase->RollbackRetaining();
    throw EDatabaseError(MsgErroOpen(e.Mensagem()));
  }
}

void TNelQuery::AbreCursor() {
  // An open query keeps its result; new SQL or parameter values take effect only after a Close.
  if (Active()) return;
  AdotaConexao();
  OpenCursor();
}

void TNelQuery::OpenCursor() {
  if (FComando || !FParams.IsEmpty()) {
    AbrePreparado();
    return;
  }
  // Must come before CarregaResultado: it makes sure FDatabase is set and leaves the translated
  // text in FSQL.
  TraduzLinhas();
  FbCarregado = true;
  CarregaResultado(*FDatabase, FSQL.Text(), FCmdExecTimeout);
}
