/*
 * Passes each transaction call on to the connection, which holds the actual transaction; the
 * options are only stored here.
 */
#include "NelTransaction.h"

#include "NelDatabase.h"
#include "NelMensagensDB.h"

TNelCustomTransaction::TNelCustomTransaction(QObject* owner) : QObject(owner) {
  // These replace the struct's defaults, under which a transaction would stop and commit after the
  // statement and also commit on disconnect.
  FOptions.AutoCommit = false;
  FOptions.AutoStop = false;
  FOptions.AutoStart = true;
  FOptions.DisconnectAction = TNelAcaoDesconexao::xdRollback;
}

TNelCustomTransaction::~TNelCustomTransaction() = default;

void TNelCustomTransaction::SetConnection(TNelCustomDatabase* conexao) { FConnection = conexao; }

TNelCustomDatabase& TNelCustomTransaction::Conexao() const {
  // Calls that need a connection throw without one; Active() answers false instead.
  if (!FConnection) throw EDatabaseError(MsgConexaoFechada());
  return *FConnection;
}

bool TNelCustomTransaction::Active() const { return FConnection && FConnection->InTransaction(); }
void TNelCustomTransaction::StartTransaction() { Conexao().StartTransaction(); }
void TNelCustomTransaction::Commit() { Conexao().Commit(); }
void TNelCustomTransaction::CommitRetaining() { Conexao().CommitRetaining(); }
void TNelCustomTransaction::Rollback() { Conexao().Rollback(); }
void TNelCustomTransaction::RollbackRetaining() { Conexao().RollbackRetaining(); }
