/*
 * Prepares the order table and the company list on a connection the caller supplies. The column is
 * looked up in the server's catalogue and added only when that lookup finds nothing, so a repeated
 * start leaves the table alone. The company entries are plain "|"-joined texts that a second
 * routine takes apart again.
 */
#include "untInicio.h"

#include "NelCatalogo.h"
#include "NelDialogos.h"
#include "NelExcecao.h"
#include "NelQuery.h"
#include "NelSqlTexto.h"
#include "TTabelasEmpresa.h"
#include "untDMEDI.h"

bool ExisteCampo(TNelDatabase* base, const TTabelasEmpresa& tabelas, const QString& sTabela, const QString& sCampo) {
  TNelQuery qry;
  qry.SetDatabase(base);
  // The connected server's catalogue: Firebird's on Firebird, Oracle's and PostgreSQL's on theirs.
  qry.SQL().Add(SqlExisteCampo(base->DriverName(), tabelas.DBLocal(sTabela), sCampo));
  qry.Open();
  const bool existe = !qry.IsEmpty();
  qry.Close();
  return existe;
}

bool GaranteCampoStatusEdi(TNelDatabase* base, const TTabelasEmpresa& tabelas) {
  // This lookup stands outside the try: a database error here reaches the caller instead of the
  // message box.
  if (ExisteCampo(base, tabelas, QStringLiteral("PEDIDO"), QStringLiteral("STATUS_EDI"))) return true;
  try {
    TNelQuery qry;
    qry.SetDatabase(base);
    qry.SQL().Add(QStringLiteral("ALTER TABLE ") + tabelas.DBLocal(QStringLiteral("PEDIDO")) +
                  QStringLiteral(" ADD STATUS_EDI VARCHAR(1);"));
    qry.ExecSQL();
    // The module's own connection is committed through the module's transaction object, any other
    // one through itself.
    if (DMEDI && DMEDI->NelDatabase == base)
      DMEDI->NelTransaction->CommitRetaining();
    else
      base->CommitRetaining();
    return true;
  } catch (const ENelErro& e) {
    // Another run on the same ERP may have added it between the check and
    // the ALTER (two workstations starting at once): then it is there.
    if (ExisteCampo(base, tabelas, QStringLiteral("PEDIDO"), QStringLiteral("STATUS_EDI"))) return true;
    MessageDlg(
        QStringLiteral("Não foi possível criar o campo STATUS_EDI na tabela PEDIDO. \n\rExceção ") + e.Mensagem(),
        QStringLiteral("teste"), TNelIcone::Informacao, mbOK);
    return false;
  }
}

QStringList CarregaEmpresas(TNelDatabase* base) {
  TNelQuery qry;
  qry.SetDatabase(base);
  qry.SQL().Add(QStringLiteral("SELECT EMP_NOME, EMP_PAT "));
  qry.SQL().Add(QStringLiteral("FROM EMPRESA"));
  qry.SQL().Add(QStringLiteral("ORDER BY EMP_PAT"));
  qry.Open();
  QStringList empresas;
  // EMP_PAT goes first so that it can be cut off at the first "|" whatever the name contains:
  // "01|A|B" still gives "01". An empty table gives an empty list.
  for (qry.First(); !qry.Eof(); qry.Next())
    empresas << qry.FieldByName("EMP_PAT").AsString() + QLatin1Char('|') + qry.FieldByName("EMP_NOME").AsString();
  qry.Close();
  return empresas;
}

QStringList PatsDasEmpresas(const QStringList& empresas) {
  QStringList pats;
  for (const QString& e : empresas) pats << e.section(QLatin1Char('|'), 0, 0);
  return pats;
}
