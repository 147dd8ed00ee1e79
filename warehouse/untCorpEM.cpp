#include "untCorpEM.h"

#include "NelDatabase.h"
#include "NelDialogos.h"
#include "NelExcecao.h"
#include "NelIniFile.h"
#include "NelQuery.h"
#include "NelRecordSet.h"
#include "NelSqlTexto.h"
#include "untCorpEMMensagens.h"
#include "untCorpEMMensagensRetorno.h"
#include "untCorpEMRetorno.h"
#include "untFuncoes.h"

namespace {
// The keys of EDI.ini the engine reads, with the field each fills. Every
// default is empty except the company suffix's; the port is converted below.
struct TChaveIni {
  const char* secao;
  const char* chave;
  QString TCorpEM::*campo;
  const char* padrao;
};
const TChaveIni kChaves[] = {
    {"Envio", "Mercadoria", &TCorpEM::FCamEnvioMercadoria, ""},
    {"Envio", "NotaFiscalCompra", &TCorpEM::FCamEnvioNotaFiscalCompra, ""},
    {"Envio", "Pedidos", &TCorpEM::FCamEnvioPedidos, ""},
    {"Envio", "PedidosCancelados", &TCorpEM::FCamEnvioPedidosCancelados, ""},
    {"Envio", "Notas", &TCorpEM::FCamNotas, ""},
    {"FTP", "Servidor", &TCorpEM::FFTPServidor, ""},
    {"FTP", "Usuario", &TCorpEM::FFTPUsuario, ""},
    {"FTP", "TLS", &TCorpEM::FFTPTls, "nao"},
    {"FTP", "CertificadoCA", &TCorpEM::FFTPCertificadoCA, ""},
    {"Confirmacao", "Processado", &TCorpEM::FConfProcessado, ""},
    {"Confirmacao", "Separado", &TCorpEM::FConfSeparado, ""},
    {"Confirmacao", "Cancelado", &TCorpEM::FConfCancelado, ""},
    {"Confirmacao", "Recebido", &TCorpEM::FConfRecebido, ""},
    {"Confirmacao", "Embarcado", &TCorpEM::FConfEmbarcado, ""},
    {"Confirmacao", "Armazenagem", &TCorpEM::FConfArmazenagem, ""},
    {"Empresa", "EMP_PAT", &TCorpEM::sFEmpresaPat, "_001"},
    {"Padrao", "DEPOSITO", &TCorpEM::FDepositoPadrao, ""},
};

// The numeric keys: a value that is not a whole number in its range is a
// settings error naming the key; an empty one takes the default.
struct TChaveNumero {
  const char* secao;
  const char* chave;
  qint64 minimo, maximo, padrao;
};
constexpr TChaveNumero kPorta{"FTP", "Porta", 1, 65535, 21};
constexpr TChaveNumero kConexao{"FTP", "ConexaoSegundos", 1, 3600, 90};
constexpr TChaveNumero kSemDados{"FTP", "SemDadosSegundos", 1, 3600, 60};
// Failed readings of one return file before it is reported as stuck.
constexpr TChaveNumero kTentativas{"Armazem", "TentativasArquivo", 1, 1000, 3};
constexpr TChaveNumero kTamanhoMaximo{"Armazem", "TamanhoMaximoArquivo", 1, qint64(1) << 40, 8 * 1024 * 1024};

qint64 LeNumero(const TNelIniFile& ini, const TChaveNumero& c) {
  const QString secao = QString::fromLatin1(c.secao), chave = QString::fromLatin1(c.chave);
  const QString valor = ini.ReadString(secao, chave).trimmed();
  if (valor.isEmpty()) return c.padrao;
  bool ok = false;
  const qint64 numero = valor.toLongLong(&ok);
  if (!ok || numero < c.minimo || numero > c.maximo)
    throw ENelErro(ArmazemMsg::ValorInvalido(secao, chave, valor, c.minimo, c.maximo));
  return numero;
}

// Secrets of other sections: a server's text that echoes one is masked too.
// Very short values would hide ordinary words instead of a secret.
QStringList OutrosSegredos(const TNelIniFile& ini) {
  constexpr int kMinimo = 4;
  QStringList segredos;
  for (const auto& [secao, chave] : {std::pair{"Banco", "senha"}, {"Pier8", "APIKey"}, {"Pier8", "Token"}}) {
    try {
      const QString valor = ini.ReadSegredo(QString::fromLatin1(secao), QString::fromLatin1(chave));
      if (valor.size() >= kMinimo) segredos << valor;
    } catch (const ENelErro&) {
      // Not the warehouse's secret: its own reader reports it.
    }
  }
  return segredos;
}

// The status words by code, as the ERP stores them.
const char* const kStatus[] = {"ENVIADO", "PROCESSADO", "SEPARADO", "CANCELADO", "RECEBIDO", "EMBARCADO"};

struct TTabelaStatus {
  QString Tabela;
  QString Coluna;
};
TTabelaStatus TabelaStatus(const TCorpEM& motor, TTipoArquivo tipo) {
  if (tipo == tpANotas) return {motor.DBLocal(QStringLiteral("NOTA")), QStringLiteral("FATURA")};
  return {motor.DBLocal(QStringLiteral("PEDIDO")), QStringLiteral("NUMERO")};
}

void Abre(TNelQuery& qry, TNelDatabase* base, const QStringList& linhas) {
  qry.SetDatabase(base);
  qry.SQL().Clear();
  for (const QString& l : linhas) qry.SQL().Add(l);
  qry.Open();
}
}  // namespace

bool ArmazemAtivo(const QString& sCaminhoIni) {
  const TNelIniFile ini(sCaminhoIni.isEmpty() ? CaminhoEDIIni() : sCaminhoIni);
  return ini.ReadString(QStringLiteral("Armazem"), QStringLiteral("Ativo")).compare(QLatin1String("S")) == 0;
}

qint64 TamanhoMaximoArquivo(const QString& sCaminhoIni) {
  const TNelIniFile ini(sCaminhoIni.isEmpty() ? CaminhoEDIIni() : sCaminhoIni);
  try {
    return LeNumero(ini, kTamanhoMaximo);
  } catch (const ENelErro& e) {
    throw ENelErro(e.Mensagem().trimmed());
  }
}

TCorpEM::TCorpEM(TNelDatabase* base) : FBase(base), FRetorno(&FRetornoNulo) {}

TCorpEM::~TCorpEM() = default;

bool TCorpEM::BuscaDadosINI() {
  RegistraLog(ArmazemMsg::InicioDadosINI, ArmazemMsg::TituloDadosINI, QStringLiteral("I"));
  bool resultado = true;
  try {
    const TNelIniFile ini(CaminhoEDIIni());
    for (const TChaveIni& c : kChaves)
      this->*c.campo =
          ini.ReadString(QString::fromLatin1(c.secao), QString::fromLatin1(c.chave), QString::fromLatin1(c.padrao));
    FFTPPorta = static_cast<int>(LeNumero(ini, kPorta));
    FFTPConexaoSegundos = static_cast<int>(LeNumero(ini, kConexao));
    FFTPSemDadosSegundos = static_cast<int>(LeNumero(ini, kSemDados));
    FTamanhoMaximoArquivo = LeNumero(ini, kTamanhoMaximo);
    FTentativasArquivo = static_cast<int>(LeNumero(ini, kTentativas));
    // The password may be stored protected; its value never reaches a message.
    FFTPSenha = ini.ReadSegredo(QStringLiteral("FTP"), QStringLiteral("Senha"));
    FSegredos = OutrosSegredos(ini);
  } catch (const ENelErro& e) {
    MessageDlg(ArmazemMsg::ErroDadosINI + e.Mensagem(), ArmazemMsg::TituloCaixa);
    resultado = false;
  }
  RegistraLog(ArmazemMsg::FimDadosINI, ArmazemMsg::TituloDadosINI, QStringLiteral("I"));
  return resultado;
}

void TCorpEM::CarregaParametros() { FParamFAT70 = BuscaParametro(QStringLiteral("FAT"), 70); }

QString TCorpEM::BuscaParametro(const QString& sTipo, int iNumero) {
  QString empresa = sFEmpresaPat.mid(1, 3);
  if (empresa.isEmpty()) empresa = QStringLiteral("001");
  TNelQuery qry;
  Abre(qry, FBase,
       {QStringLiteral("SELECT * FROM EMP_PARAM "), QStringLiteral("WHERE CODIGO = ") + QString::number(iNumero),
        QStringLiteral("AND TIPO = ") + QuotedStr(sTipo), QStringLiteral("AND EMPRESA = ") + QuotedStr(empresa)});
  if (!qry.IsEmpty()) return qry.FieldByName("VALOR").AsString();
  MessageDlg(ArmazemMsg::ParametroInexistente(sTipo, iNumero), ArmazemMsg::TituloParametro, TNelIcone::Aviso);
  return QStringLiteral(" ");
}

void TCorpEM::CarregaArqLocal() {
  FLstArqLocal.clear();
  TNelQuery qry;
  Abre(qry, FBase,
       {QStringLiteral("SELECT ARQUIVO "), QStringLiteral("FROM ARQLOCAL"), QStringLiteral("ORDER BY ARQUIVO")});
  for (qry.First(); !qry.Eof(); qry.Next()) {
    const QString arquivo = qry.FieldByName("ARQUIVO").AsString();
    FLstArqLocal.append({NmRaiz(arquivo).toUpper(), arquivo});
  }
}

QString TCorpEM::NmRaiz(const QString& sNmArquivo) {
  const qsizetype n = sNmArquivo.size();
  if (n < 4 || sNmArquivo[n - 4] != QLatin1Char('_')) return sNmArquivo;
  bool numero = false;
  const int sufixo = sNmArquivo.right(3).toInt(&numero);
  return numero && sufixo != 999 ? sNmArquivo.left(n - 4) : sNmArquivo;
}

QString TCorpEM::DBLocal(const QString& sTabela) const {
  if (sFEmpresaPat.trimmed().isEmpty()) return sTabela + QStringLiteral("_001");
  const QString raiz = sTabela.toUpper();
  for (const auto& [nome, tabela] : FLstArqLocal)
    if (nome == raiz) return tabela;
  return sTabela + sFEmpresaPat;
}

bool TCorpEM::AtualizaStatus(const QString& sDocumento, TTipoArquivo tipo, int iStatus, bool bConfirma) {
  try {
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

TNelQuery& TCorpEM::AtualizacaoStatus(TTipoArquivo tipo) {
  const TTabelaStatus t = TabelaStatus(*this, tipo);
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

QString TCorpEM::BuscaStatus(const QString& sDocumento, TTipoArquivo tipo) {
  const TTabelaStatus t = TabelaStatus(*this, tipo);
  TNelQuery qry;
  Abre(qry, FBase,
       {QStringLiteral("SELECT STATUS"), QStringLiteral("FROM ") + t.Tabela,
        QStringLiteral("WHERE ") + t.Coluna + QStringLiteral(" = ") + QuotedStr(sDocumento)});
  return qry.IsEmpty() ? QString() : qry.FieldByName("STATUS").AsString();
}

bool TCorpEM::ValidaDepositoPadrao() {
  if (!FDepositoPadrao.trimmed().isEmpty()) return true;
  MessageDlg(ArmazemMsg::DepositoPadrao, ArmazemMsg::TituloCaixa);
  return false;
}

bool TCorpEM::ExisteSelecionado(TNelRecordSet& oDataSet) {
  // A clone over all rows: the caller's cursor, filter and order stay as they are.
  TNelClientDataSet copia;
  copia.CloneCursor(oDataSet, true);
  const int campo = copia.FieldByName(QStringLiteral("SELECIONAR")).Index();
  for (int i = 0; i < copia.RecordCount(); ++i)
    if (copia.Valor(i, campo).toString() == QLatin1String("S")) return true;
  return false;
}
