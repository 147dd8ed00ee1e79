#pragma once
// The query component: every SQL statement of the program runs through it.
// Its result is a record set; Open also takes data-changing statements and
// runs them; execution has a time limit, a retrying variant and logs failures.
#include <QPointer>

#include "NelClassesCampo.h"
#include "NelDataSetBanco.h"
#include "NelDatabase.h"
#include "NelParametros.h"
#include "NelSQL.h"
#include "NelTempoLimite.h"
#include "NelTraducaoCache.h"

class TNelCustomQuery : public TNelDataSetBanco {
 public:
  TNelCustomQuery();
  ~TNelCustomQuery() override;

  TNelDatabase* Database() const { return FDatabase; }
  void SetDatabase(TNelDatabase* database);
  bool TempoLimite() const { return FTempoLimite; }
  void SetTempoLimite(bool v) { FTempoLimite = v; }
  bool BloqueiaDelete() const { return FBloqueiaDelete; }
  void SetBloqueiaDelete(bool v) { FBloqueiaDelete = v; }
  bool TimeOutOpen() const { return FTimeOutOpen; }
  void SetTimeOutOpen(bool v) { FTimeOutOpen = v; }

  TNelSQL& SQL() { return FSQL; }
  const TNelSQL& SQL() const { return FSQL; }
  // The command time limit in milliseconds; CSemLimite means none.
  quint32 CmdExecTimeout() const { return FCmdExecTimeout; }
  void SetCmdExecTimeout(quint32 ms) { FCmdExecTimeout = ms; }
  // The query always runs in its connection's default transaction; these
  // stay empty after every open or execution.
  TNelCustomTransaction* Transaction() const { return FTransaction; }
  void SetTransaction(TNelCustomTransaction* t) { FTransaction = t; }
  TNelCustomTransaction* UpdateTransaction() const { return FUpdateTransaction; }
  void SetUpdateTransaction(TNelCustomTransaction* t) { FUpdateTransaction = t; }
  qint64 RowsAffected() const { return FRowsAffected; }
  void FetchAll() {}  // results are always read in full

  // The class the query gives fields of this type.
  static TNelClasseCampo GetFieldClass(TNelFieldType tipo) { return ClasseDoCampo(tipo); }

 protected:
  // Fills Database when it is empty: the platform connection, or the
  // application's "Tabela" component's "IBDatabase".
  void AdotaConexao();
  TNelCustomDatabase& ConexaoObrigatoria();
  void AjustaCampo(TNelField& campo) override;
  void AjustaDefinicao(TNelFieldDef& def) override;
  void AntesDeExcluirLinha() override;

  QPointer<TNelDatabase> FDatabase;
  bool FTempoLimite = true;
  bool FBloqueiaDelete = true;
  bool FTimeOutOpen = false;
  TNelSQL FSQL;
  quint32 FCmdExecTimeout = CSemLimite;
  QPointer<TNelCustomTransaction> FTransaction;
  QPointer<TNelCustomTransaction> FUpdateTransaction;
  qint64 FRowsAffected = -1;
};

class TNelQuery : public TNelCustomQuery {
 public:
  TNelQuery() = default;
  ~TNelQuery() override;

  // Named parameters (":NOME" in the SQL): the values of the next run. With
  // values given, ExecSQL and Open run the statement prepared, the values
  // apart from the text.
  TNelParametros& Params() { return FParams; }
  // Prepares the statement (translated first) for many runs with new
  // parameter values. A change of the SQL text or a reconnect prepares again.
  void Prepare();
  void Unprepare();
  bool Prepared() const;

  // A text starting with UPDATE, INSERT or DELETE is executed; anything else
  // opens a result set. Errors come as "Erro NelQuery.Open: " + message.
  void Open() override;
  void ExecSQL();
  // Up to four runs, one second apart, while the server reports a timeout or
  // a deadlock.
  void TryExecSQL();

  // True when the first six characters, upper-cased, are UPDATE, INSERT or DELETE.
  static bool ComandoAtualizacao(const QString& sql);

 protected:
  // The platform's open: adopt a connection, translate, read the result.
  void AbreCursor();
  void OpenCursor();

 private:
  // Translates the SQL lines in place (through the cache and the translation
  // seam) and writes the SQL-log line when the connection logs.
  void TraduzLinhas();
  void DefineTempoLimite();
  void RegistraFalha(const QString& texto);
  bool EhPostgres() const;
  // The runs of the prepared statement.
  void ExecSQLPreparado();
  void AbrePreparado();
  void GarantePreparo();

  TNelCacheTraducao FCache;  // FSQLOriginal and FSQLAnterior
  bool FbCarregado = false;
  bool FbUsaFecthAll = false;
  TNelParametros FParams;
  std::unique_ptr<TNelComandoPreparado> FComando;
  QStringList FNomesParametros;  // one per "?" of the prepared text
  QString FTextoPreparado;
  quint64 FConexaoPreparada = 0;
};
