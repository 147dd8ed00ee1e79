#pragma once
// Claims an order in the ERP before its message goes out, so that two runs at
// once (two workstations, the window and a scheduled run) post each order at
// most once: the order's row is locked without waiting, its STATUS_EDI read
// again under the lock, and the new status committed in that transaction.
#include <QString>
#include <exception>
#include <memory>

class TNelDatabase;

class TPier8Reserva {
 public:
  enum TResultado {
    Reservado,    // the row is ours and still holds the status the list showed
    EmUso,        // another run holds the row
    StatusMudou,  // the row's status is no longer the listed one (another run sent it)
  };
  virtual ~TPier8Reserva() = default;
  // sStatusAtual receives the status read under the lock. Raises on other failures.
  virtual TResultado Reserva(const QString& sNumero, const QString& sStatusListado, QString& sStatusAtual) = 0;
  // Writes the new status in the claim's transaction and commits it; false
  // (logged as AtualizaStatusPedido logs) when it could not be written.
  virtual bool GravaStatus(const QString& sNumero, const QString& sStatus) = 0;
  // Ends an open claim without a change; does nothing when none is open.
  virtual void Libera() = 0;
};

// The claims on a connection of their own, a copy of the ERP's connection
// whose transactions never wait for a row another transaction holds.
class TPier8ReservaBanco : public TPier8Reserva {
 public:
  TPier8ReservaBanco(TNelDatabase* principal, QString sTabelaPedido);
  ~TPier8ReservaBanco() override;

  TResultado Reserva(const QString& sNumero, const QString& sStatusListado, QString& sStatusAtual) override;
  bool GravaStatus(const QString& sNumero, const QString& sStatus) override;
  void Libera() override;

 private:
  QString SqlReserva(const QString& sNumero) const;

  std::unique_ptr<TNelDatabase> FConexao;
  QString FTabela;
  std::exception_ptr FPerdida;  // the connection went while a claim was released
};
