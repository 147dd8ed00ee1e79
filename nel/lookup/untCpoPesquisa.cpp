#include "untCpoPesquisa.h"

#include <QComboBox>
#include <exception>

#include "NelDialogos.h"
#include "NelFormataTela.h"
#include "NelPesquisaMensagens.h"
#include "NelPesquisaSql.h"
#include "NelQuery.h"
#include "untCpoBusca.h"

TPesquisa::TPesquisa(QWidget* parent) : QToolButton(parent) {
  setIcon(IconeLista(kIconePesquisa));
  setAutoRaise(true);
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
  // Connected first, so the search opens before any other click handler runs.
  connect(this, &QToolButton::clicked, this, &TPesquisa::AbrePesquisa);
}

TPesquisa::~TPesquisa() = default;

QString TPesquisa::SufixoEmpresa() {
  if (!vTabEmp) return QString();
  TNelQuery consulta;
  consulta.SetDatabase(vBase);
  AbreConsulta(consulta, {SqlSufixoEmpresa(vTabela)});
  QString sSufixo;
  if (!consulta.IsEmpty())
    sSufixo = SufixoDoArquivo(consulta.FieldByName(QStringLiteral("ARQUIVO")).AsString());
  else if (vTabEmp->Active() && !vTabEmp->IsEmpty())
    sSufixo = vTabEmp->FieldByName(QStringLiteral("EMP_PAT")).AsString().trimmed();
  consulta.Close();
  return sSufixo;
}

void TPesquisa::AbrePesquisa() {
  // One search at a time per button (a second click or F4 while it is open).
  if (FForm) return;
  auto* form = new TfrmCpoBusca();
  frmCpoBusca = form;
  FForm = form;
  try {
    form->SetsTabela(vTabela);
    form->SetBaseDados(vBase);
    form->SetsTable(vTable);
    form->SetsEmpresa(SufixoEmpresa());
    form->SetEFecha(VOnFecha);
    form->SetsChave(vCampo);
    form->CbTipo->setCurrentIndex(vIndex == tbContendo ? tbContendo : tbIniciando);
    form->fPesquisa = this;
    form->SetbMultiCel(vMultiSel);
    form->SetSLWhere(vCampoList);
    form->SetSLSQL(vSQLList);
    form->resize(980, 550);
  } catch (const std::exception& erro) {
    delete form;
    MessageDlg(QString::fromUtf8(erro.what()), NelPesquisaMsg::Titulo, TNelIcone::Erro);
    return;
  }
  form->exec();
  // The form frees itself on closing; the button is free for the next search.
  FForm = nullptr;
}

QVariant TPesquisa::RetornoPesquisa(const QString& Campo) {
  TfrmCpoBusca* form = FForm ? FForm.data() : frmCpoBusca.data();
  try {
    if (!form) throw ENelErro(NelPesquisaMsg::ChaveNaoEncontrada);
    if (form->bMultiCel()) return form->ListaSelecao(Campo);
    if (!form->QryBusca.Active()) throw ENelErro(NelPesquisaMsg::ChaveNaoEncontrada);
    TNelField& campo = form->QryBusca.FieldByName(Campo);
    // An empty result has no current row: the value is null, as in the ERP.
    return form->QryBusca.IsEmpty() ? QVariant() : campo.AsVariant();
  } catch (const std::exception&) {
    MessageDlg(NelPesquisaMsg::ChaveNaoEncontrada, NelPesquisaMsg::Titulo, TNelIcone::Erro);
    return QString();
  }
}
