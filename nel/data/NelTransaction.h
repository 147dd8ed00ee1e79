#pragma once
// The transaction component: a handle on its connection's one transaction,
// with the options that say when it starts and ends.
#include <QObject>

class TNelCustomDatabase;

enum class TNelAcaoDesconexao { xdCommit, xdRollback };

struct TNelOpcoesTransacao {
  bool AutoStart = true;   // start when a statement needs a transaction
  bool AutoStop = true;    // finish after the statement
  bool AutoCommit = true;  // finishing means commit (rollback on error)
  TNelAcaoDesconexao DisconnectAction = TNelAcaoDesconexao::xdCommit;
  // Whether a statement waits for a row another transaction holds; false makes
  // it fail at once with a lock conflict (a claim that must not queue up).
  bool EsperaBloqueio = true;
};

class TNelCustomTransaction : public QObject {
  Q_OBJECT
 public:
  // Never finished automatically; rolled back on disconnect.
  explicit TNelCustomTransaction(QObject* owner = nullptr);
  ~TNelCustomTransaction() override;

  TNelCustomDatabase* Connection() const { return FConnection; }
  void SetConnection(TNelCustomDatabase* conexao);
  TNelOpcoesTransacao& Options() { return FOptions; }
  const TNelOpcoesTransacao& Options() const { return FOptions; }

  bool Active() const;
  void StartTransaction();
  void Commit();
  void CommitRetaining();
  void Rollback();
  void RollbackRetaining();

 private:
  TNelCustomDatabase& Conexao() const;

  TNelCustomDatabase* FConnection = nullptr;
  TNelOpcoesTransacao FOptions;
};

class TNelTransaction : public TNelCustomTransaction {
  Q_OBJECT
 public:
  using TNelCustomTransaction::TNelCustomTransaction;
};
