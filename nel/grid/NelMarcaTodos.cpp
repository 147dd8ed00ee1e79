// The check-all pass of a check-box column's title box.
#include <QHeaderView>
#include <optional>

#include "NelAguarde.h"
#include "NelDBGrid.h"
#include "NelDialogos.h"
#include "NelGridModel.h"
#include "NelRecordSet.h"

namespace {
// Errors of one record that skip it instead of ending the pass.
bool ErroDeUmRegistro(const QString& mensagem) {
  const QString m = mensagem.toUpper();
  return m.contains(QStringLiteral("ACCESS VIOLATION")) || m.contains(QStringLiteral("TYPECAST")) ||
         m.contains(QStringLiteral("OPERATION ABORTED"));
}

void CancelaPendente(TNelRecordSet& rs) {
  if (rs.State() == dsEdit || rs.State() == dsInsert) rs.Cancel();
}
}  // namespace

void TNelDBGrid::CheckAll(TNelColumn* coluna) {
  TNelRecordSet& rs = *FDataSet;
  const int recNo = rs.RecNo();
  coluna->FCheckTodos = !coluna->FCheckTodos;
  const QString valor = coluna->FCheckTodos ? coluna->ValueChecked() : coluna->ValueUnChecked();
  const QString campo = coluna->FieldName();
  std::optional<ENelErro> erro;
  {
    // The view hears nothing until the pass ends: no repaint per record.
    TNelAguarde aguarde(rs);
    try {
      if (FBeforeCheckAllClick) FBeforeCheckAllClick(this);
      TNelField& f = rs.FieldByName(campo);
      rs.First();
      while (!rs.Eof()) {
        try {
          rs.Edit();
          f.SetAsString(valor);
          if (rs.State() == dsEdit || rs.State() == dsInsert) rs.Post();
        } catch (const ENelErro& e) {
          CancelaPendente(rs);
          if (!ErroDeUmRegistro(e.Mensagem())) throw ENelErro(e.Mensagem());
        }
        rs.Next();
      }
      if (FAfterCheckAllClick) FAfterCheckAllClick(this);
    } catch (const ENelErro& e) {
      CancelaPendente(rs);
      erro = e;
    }
  }
  if (rs.Active() && recNo > 0 && recNo <= rs.RecordCount()) rs.SetRecNo(recNo);
  horizontalHeader()->viewport()->update();
  if (erro) MostraErro(*erro);
}
