/*
 * Keeps the engine's settings and reads and writes document status in the ERP. BuscaDadosINI has
 * to run before the database routines, since the company in FConfig decides the table names and
 * the parameter row; CarregaArqLocal adds the overrides DBLocal applies. Status updates go through
 * statements kept per table, while the readings open a new query each time.
 */
#include "untCorpEM.h"

#include "NelDatabase.h"
#include "NelDialogos.h"
#include "NelExcecao.h"
#include "NelNomesTabelas.h"
#include "NelQuery.h"
#include "NelRecordSet.h"
#include "NelSqlTexto.h"
#include "untCorpEMMensagens.h"
#include "untCorpEMMensagensRetorno.h"
#include "untCorpEMRetorno.h"
#include "untFuncoes.h"

namespace {
// The status words by code, as the ERP stores them.
const char* const kStatus[] = {"ENVIADO", "PROCESSADO", "SEPARADO", "CANCELADO", "RECEBIDO", "EMBARCADO"};

struct TTabelaStatus {
  QString Tabela;
  QString Coluna;
};
// Only tpANotas is kept in NOTA, by invoice; every other kind resolves to PEDIDO by order number.
TTabelaStatus TabelaStatus(const TCorpEM& motor, TTipoArquivo tipo) {
  if (tipo == tpANotas) return {motor.DBLocal(QStringLiteral("NOTA")), QStringLiteral("FATURA")};
  return {motor.DBLocal(QStringLiteral("PEDIDO")), QStringLiteral("NUMERO")};
}

// Takes a finished statement, one line per entry; callers must have quoted their text values
// already, as no parameters are set here.
void Abre(TNelQuery& qry, TNelDatabase* base, const QStringList& linhas) {
  qry.SetDatabase(base);
  qry.SQL().Clear();
  for (const QString& l : linhas) qry.SQL().Add(l);
  qry.Open();
}
}  // namespace

// FRetorno starts at the engine's own FRetornoNulo, so it points at an object from the outset.
TCorpEM::TCorpEM(TNelDatabase* base) : FBase(base), FRetorno(&FRetornoNulo) {}

// Defined here because the header only forward-declares types held by unique_ptr, and destroying
// those needs the complete types.
TCorpEM::~TCorpEM() = default;

bool TCorpEM::BuscaDadosINI() {
  RegistraLog(ArmazemMsg::InicioDadosINI, ArmazemMsg::TituloDadosINI, QStringLiteral("I"));
  bool resultado = true;
  try {
    // A value that cannot be used leaves the settings as they were (nothing
    // half read); FAT 70 comes from the ERP (CarregaParametros), not from EDI.ini.
    const QString fat70 = FConfig.ParamFAT70;
    FConfig = LeConfigArmazem();
    FConfig.ParamFAT70 = fat70;
  } catch (const ENelErro& e) {
    MessageDlg(ArmazemMsg::ErroDadosINI + e.Mensagem(), ArmazemMsg::TituloCaixa);
    resultado = false;
  }
  // Reached after a caught failure too, so the log shows the end of the reading either way.
  RegistraLog(ArmazemMsg::FimDadosINI, ArmazemMsg::TituloDadosINI, QStringLiteral("I"));
  return resultado;
}

void TCorpEM::CarregaParametros() { FConfig.ParamFAT70 = BuscaParametro(QStringLiteral("FAT"), 70); }

// The company is the three characters after the first of EmpresaPat: "X002" gives "002". With
// nothing after the first character, "001" is used.
QString TCorpEM::BuscaParametro(const QString& sTipo, int iNumero) {
  QString empresa = FConfig.EmpresaPat.mid(1, 3);
  if (empresa.isEmpty()) empresa = QStringLiteral("001");
  TNelQuery qry;
  Abre(qry, FBase,
       {QStringLiteral("SELECT * FROM EMP_PARAM "), QStringLiteral("WHERE CODIGO = ") + QString::number(iNumero),
        QStringLiteral("AND TIPO = ") + QuotedStr(sTipo), QStringLiteral("AND EMPRESA = ") + QuotedStr(empresa)});
  if (!qry.IsEmpty()) return qry.FieldByName("VALOR").AsString();
  MessageDlg(ArmazemMsg::ParametroInexistente(sTipo, iNumero), ArmazemMsg::TituloParametro, TNelIcone::Aviso);
  // A missing parameter comes back as one blank, not as an empty string, so callers should trim
  // before testing it.
  return QStringLiteral(" ");
}

void TCorpEM::CarregaArqLocal() {
  FArqLocal.clear();  // a failed reading leaves no overrides
  FArqLocal = TNomesTabelas::CarregaArqLocal(FBase);
}

QString TCorpEM::NmRaiz(const QString& sNmArquivo) { return TNomesTabelas::NmRaiz(sNmArquivo); }

// The names are resolved anew on each call, so changed settings or overrides take effect at once.
QString TCorpEM::DBLocal(const QString& sTabela) const {
  return TNomesTabelas(FConfig.EmpresaPat, FArqLocal).DBLocal(sTabela);
}

bool TCorpEM::AtualizaStatus(const QString& sDocumento, TTipoArquivo tipo, int iStatus, bool bConfirma) {
  try {
    // Checked before kStatus is indexed, and inside the try so that a bad number is logged and
    // shown like a database error. The limit 5 is the last index of kStatus (2 gives SEPARADO) and
    // has to follow that list.
    if (iStatus < 0 || iStatus > 5) throw ENelErro(QStringLiteral("Status %1 desconhecido.").arg(iStatus));
    const QString status = QString::fromLatin1(kStatus[iStatus]);
    TNelQuery& qry = AtualizacaoStatus(tipo);
    qry.Params().SetValue(QStringLiteral("STATUS"), status);
    qry.Params().SetValue(QStringLiteral("DOCUMENTO"), sDocumento);
    qry.ExecSQL();
    if (bConfirma) FBase->CommitRetaining();
    RegistraLog(ArmazemMsg::StatusAtualizado(QuotedStr(sDocumento), QuotedStr(status)), ArmazemMsg::TituloStatus,
                QStringLiteral("I"));
    return true;
  } catch (const ENelErro&) {
    RegistraLog(ArmazemMsg::ErroStatus(sDocumento), ArmazemMsg::TituloStatus, QStringLiteral("E"));
    MessageDlg(ArmazemMsg::ErroStatus(sDocumento), ArmazemMsg::TituloCaixa);
    return false;
  }
}

// Keyed by the resolved table name, so a change of company gets its own statement instead of
// reusing one for the old table.
TNelQuery& TCorpEM::AtualizacaoStatus(TTipoArquivo tipo) {
  const TTabelaStatus t = TabelaStatus(*this, tipo);
  // The reference is to the map's own entry, created empty on first use; filling it below stores
  // the query for later documents.
  std::unique_ptr<TNelQuery>& qry = FAtualizacoesStatus[t.Tabela];
  if (!qry) {
    qry = std::make_unique<TNelQuery>();
    qry->SetDatabase(FBase);
    qry->SQL().Add(QStringLiteral("UPDATE ") + t.Tabela);
    qry->SQL().Add(QStringLiteral("SET STATUS = :STATUS"));
    qry->SQL().Add(QStringLiteral("WHERE ") + t.Coluna + QStringLiteral(" = :DOCUMENTO"));
  }
  return *qry;
}

// An empty answer means either no such document or no status stored. Errors are not caught here
// and reach the caller, unlike in AtualizaStatus.
QString TCorpEM::BuscaStatus(const QString& sDocumento, TTipoArquivo tipo) {
  const TTabelaStatus t = TabelaStatus(*this, tipo);
  TNelQuery qry;
  Abre(qry, FBase,
       {QStringLiteral("SELECT STATUS"), QStringLiteral("FROM ") + t.Tabela,
        QStringLiteral("WHERE ") + t.Coluna + QStringLiteral(" = ") + QuotedStr(sDocumento)});
  return qry.IsEmpty() ? QString() : qry.FieldByName("STATUS").AsString();
}

bool TCorpEM::ValidaDepositoPadrao() {
  // A deposit made only of spaces counts as missing.
  if (!FConfig.DepositoPadrao.trimmed().isEmpty()) return true;
  MessageDlg(ArmazemMsg::DepositoPadrao, ArmazemMsg::TituloCaixa);
  return false;
}
