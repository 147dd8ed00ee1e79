#include "untPier8Reserva.h"

#include <exception>
#include <utility>

#include "NelDatabase.h"
#include "NelQuery.h"
#include "NelSqlTexto.h"
#include "untPier8Status.h"

namespace {
// The status column of the rows the claim reads.
class TLeitorStatus : public TNelDestinoVariantes {
 public:
  int Linhas = 0;
  QString Status;
  void Linha(QVariant* valores) override {
    ++Linhas;
    Status = valores[0].toString().trimmed();
  }
};
}  // namespace

TPier8ReservaBanco::TPier8ReservaBanco(TNelDatabase* principal, QString sTabelaPedido)
    : FConexao(std::make_unique<TNelDatabase>()), FTabela(std::move(sTabelaPedido)) {
  TNelOpcoesTransacao& opcoes = FConexao->TxOptions();
  opcoes.AutoStop = false;  // the claim lasts until the status is committed or released
  opcoes.EsperaBloqueio = false;
  FConexao->GetDatabase(principal);
}

TPier8ReservaBanco::~TPier8ReservaBanco() { Libera(); }

QString TPier8ReservaBanco::SqlReserva(const QString& sNumero) const {
  const QString sql =
      QStringLiteral("SELECT STATUS_EDI FROM ") + FTabela + QStringLiteral(" WHERE NUMERO = ") + QuotedStr(sNumero);
  // Firebird locks the rows it reads WITH LOCK (the transaction does not wait);
  // Oracle and PostgreSQL say NOWAIT in the statement.
  return sql + (FConexao->DriverName() == QLatin1String("FB") ? QStringLiteral(" FOR UPDATE WITH LOCK")
                                                              : QStringLiteral(" FOR UPDATE NOWAIT"));
}

TPier8Reserva::TResultado TPier8ReservaBanco::Reserva(const QString& sNumero, const QString& sStatusListado,
                                                      QString& sStatusAtual) {
  Libera();
  if (FPerdida) std::rethrow_exception(std::exchange(FPerdida, nullptr));
  TLeitorStatus leitor;
  try {
    // Straight to the connection: the cause of a failure (a lock conflict)
    // must reach this step, and the statement is already in the server's dialect.
    FConexao->ExecutaComando(SqlReserva(sNumero), &leitor, CSemLimite);
  } catch (const ENelErroDriver& e) {
    Libera();
    if (e.Causa() == TNelCausaErro::ConflitoBloqueio || e.Causa() == TNelCausaErro::Deadlock) return EmUso;
    throw;
  }
  sStatusAtual = leitor.Status;
  if (leitor.Linhas == 0 || leitor.Status != sStatusListado.trimmed()) {
    Libera();
    return StatusMudou;
  }
  return Reservado;
}

bool TPier8ReservaBanco::GravaStatus(const QString& sNumero, const QString& sStatus) {
  TNelDatabase* conexao = FConexao.get();
  return AtualizaStatusPedido(sNumero, sStatus, FTabela, [conexao](const QStringList& linhas) {
    TNelQuery qry;
    qry.SetDatabase(conexao);
    for (const QString& l : linhas) qry.SQL().Add(l);
    qry.ExecSQL();
    conexao->Commit();
  });
}

void TPier8ReservaBanco::Libera() {
  try {
    if (FConexao->InTransaction()) FConexao->Rollback();
  } catch (const ENelErro&) {
    // A connection that broke holds no claim any more.
  } catch (const ENelConexaoPerdida&) {
    // Called when a step ends, also from destructors: nothing may leave
    // here. The next claim raises it, so that the run still ends on it.
    FPerdida = std::current_exception();
  }
}
