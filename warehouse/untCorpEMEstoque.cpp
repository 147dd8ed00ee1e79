// Stock statements of the engine: the movement numbering, the stock check
// before picking and the picking's stock exit. Every value is bound apart
// from the text (codes, colours and lots come from the operator's files) and
// each text is prepared once; the storage entries (untCorpEMArmazenagem.cpp)
// use the same statements.
#include <QHash>
#include <map>

#include "NelDialogos.h"
#include "NelExcecao.h"
#include "NelQuery.h"
#include "NelRecordSet.h"
#include "NelRelogio.h"
#include "untContagemTrocas.h"
#include "untCorpEM.h"
#include "untCorpEMMensagensRetorno.h"
#include "untCorpEMRetorno.h"
#include "untFuncoes.h"

namespace Msg = ArmazemRetornoMsg;

TRetornoArmazem::~TRetornoArmazem() = default;

TInstrucaoEstoque TRetornoArmazem::OndeEstoque(const TChaveEstoque& chave) const {
  return {{QStringLiteral("WHERE CODIGO   = :CODIGO"), QStringLiteral("AND TIPO     = '1'"),
           QStringLiteral("AND COR      = :COR"), QStringLiteral("AND TAM      = '0'"),
           QStringLiteral("AND DEPOSITO = :DEPOSITO"), QStringLiteral("AND LOTE     = :LOTE")},
          {{QStringLiteral("CODIGO"), chave.Codigo},
           {QStringLiteral("COR"), chave.Cor},
           {QStringLiteral("DEPOSITO"), chave.Deposito},
           {QStringLiteral("LOTE"), chave.Lote}}};
}

TInstrucaoEstoque TRetornoArmazem::MontaSQLAtualizaEstoque(const TChaveEstoque& chave, const QString& sinal,
                                                           double quantidade) const {
  TInstrucaoEstoque onde = OndeEstoque(chave);
  onde.Sql.prepend(QStringLiteral("SET QUANTIDADE = QUANTIDADE ") + (sinal == QLatin1String("+") ? '+' : '-') +
                   QStringLiteral(" :QUANTIDADE"));
  onde.Sql.prepend(QStringLiteral("UPDATE ") + FMotor.DBLocal(QStringLiteral("PA_ITEN")));
  onde.Valores.append({QStringLiteral("QUANTIDADE"), quantidade});
  return onde;
}

TInstrucaoEstoque TRetornoArmazem::MontaSQLMovimento(const TMovimento& m, int ordem) const {
  return {{QStringLiteral("INSERT INTO ") + FMotor.DBLocal(QStringLiteral("PA_MOV")),
           QStringLiteral("(ORDEM, NUM_DOCTO, CODIGO, COR, TAMANHO, LOTE, DEPOSITO, TIPO, QTDE, TIP_BAI,"),
           QStringLiteral("OPERACAO, DT_MVTO, DESCRICAO, OBSERVACAO, TURNO, PRECO, CUSTO, CODCLI, CODFUN, TP_MOV)"),
           QStringLiteral("VALUES (:ORDEM, :DOCUMENTO, :CODIGO, :COR, '0', :LOTE, :DEPOSITO, '1', :QTDE, :TIPOBAIXA,"),
           QStringLiteral(":OPERACAO, :DATA, '', '', '', :PRECO, :CUSTO, '', '', :TIPOMOVIMENTO)")},
          {{QStringLiteral("ORDEM"), ordem},
           {QStringLiteral("DOCUMENTO"), m.Documento},
           {QStringLiteral("CODIGO"), m.Chave.Codigo},
           {QStringLiteral("COR"), m.Chave.Cor},
           {QStringLiteral("LOTE"), m.Chave.Lote},
           {QStringLiteral("DEPOSITO"), m.Chave.Deposito},
           {QStringLiteral("QTDE"), m.Quantidade},
           {QStringLiteral("TIPOBAIXA"), m.TipoBaixa},
           {QStringLiteral("OPERACAO"), m.Operacao},
           {QStringLiteral("DATA"), Agora().date()},
           {QStringLiteral("PRECO"), m.Preco},
           {QStringLiteral("CUSTO"), m.Custo},
           {QStringLiteral("TIPOMOVIMENTO"), m.TipoMovimento}}};
}

TNelQuery& TRetornoArmazem::Preparada(const TInstrucaoEstoque& instrucao, bool abre) {
  std::unique_ptr<TNelQuery>& qry = FPreparadas[instrucao.Sql.join(QLatin1Char('\n'))];
  if (!qry) {
    qry = std::make_unique<TNelQuery>();
    qry->SetDatabase(FBase);
    for (const QString& l : instrucao.Sql) qry->SQL().Add(l);
  }
  qry->Close();
  for (const auto& [nome, valor] : instrucao.Valores) qry->Params().SetValue(nome, valor);
  if (abre)
    qry->Open();
  else
    qry->ExecSQL();
  return *qry;
}

void TRetornoArmazem::Executa(const TInstrucaoEstoque& instrucao) { Preparada(instrucao, false); }

void TRetornoArmazem::Executa(const QStringList& linhas) {
  TNelQuery qry;
  qry.SetDatabase(FBase);
  for (const QString& l : linhas) qry.SQL().Add(l);
  qry.ExecSQL();
}

// A document's first movement reads the numbering; the others follow it. In
// the document's one transaction the statement would give the same numbers,
// reading the last 30 days of movements once per item.
void TRetornoArmazem::Movimenta(const TMovimento& m, int& ordem) {
  ContaMovimento();
  if (ordem == 0) ordem = ProximaOrdemMov();
  Executa(MontaSQLMovimento(m, ordem));
  ++ordem;
}

int TRetornoArmazem::ProximaOrdemMov() {
  TNelQuery& qry = Preparada({{QStringLiteral("SELECT MAX(ORDEM) AS ORDEM"),
                               QStringLiteral("FROM ") + FMotor.DBLocal(QStringLiteral("PA_MOV")),
                               QStringLiteral("WHERE DT_MVTO > CURRENT_DATE-30")},
                              {}},
                             true);
  if (qry.IsEmpty()) return 1;
  const TNelField& ordem = qry.FieldByName(QStringLiteral("ORDEM"));
  return (ordem.IsNull() ? 0 : ordem.AsInteger()) + 1;
}

// Each stock row the order takes from is written to itself first (an update
// that changes nothing but locks the row on every server the layer serves,
// with no dialect of its own), then read: what is read cannot change before
// the booking commits, so no two bookings take the same units. The keys are
// locked in one order, so two bookings at once never wait on each other in a
// circle.
bool TRetornoArmazem::ValidaEstoque(TNelRecordSet& pedidos, TNelRecordSet& itens) {
  const QString numero = pedidos.FieldByName(QStringLiteral("NUMERO")).AsString();
  std::map<QString, TChaveEstoque> chaves;
  for (itens.First(); !itens.Eof(); itens.Next()) {
    const TChaveEstoque chave{
        itens.FieldByName(QStringLiteral("CODIGO")).AsString(), itens.FieldByName(QStringLiteral("COR")).AsString(),
        itens.FieldByName(QStringLiteral("LOTE")).AsString().trimmed(), FMotor.Config().DepositoPadrao};
    chaves.emplace(TCorpEM::ChaveEstoque(chave.Codigo, chave.Cor, chave.Lote), chave);
  }
  QHash<QString, double> resta;
  try {
    for (const auto& [k, chave] : chaves) {
      const QString tabela = FMotor.DBLocal(QStringLiteral("PA_ITEN"));
      TInstrucaoEstoque trava = OndeEstoque(chave), leitura = trava;
      trava.Sql =
          QStringList{QStringLiteral("UPDATE ") + tabela, QStringLiteral("SET QUANTIDADE = QUANTIDADE")} + trava.Sql;
      Executa(trava);
      leitura.Sql =
          QStringList{QStringLiteral("SELECT SUM(QUANTIDADE) AS QUANTIDADE"), QStringLiteral("FROM ") + tabela} +
          leitura.Sql;
      TNelQuery& qry = Preparada(leitura, true);
      resta.insert(k, qry.IsEmpty() ? 0.0 : qry.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat());
    }
  } catch (const ENelErro& e) {
    // Another reading holds a row and has changed it: the order waits for the next reading.
    RegistraLog(Msg::SeparacaoEmOutraLeitura(numero, e.Mensagem()), Msg::TituloSincronizando, QStringLiteral("E"));
    return false;
  }
  // Two items of one product and lot take from the same units.
  for (itens.First(); !itens.Eof(); itens.Next()) {
    const double qtde = itens.FieldByName(QStringLiteral("QTDE")).AsFloat();
    double& estoque = resta[TCorpEM::ChaveEstoque(itens.FieldByName(QStringLiteral("CODIGO")).AsString(),
                                                  itens.FieldByName(QStringLiteral("COR")).AsString(),
                                                  itens.FieldByName(QStringLiteral("LOTE")).AsString().trimmed())];
    if (qtde <= estoque) {
      estoque -= qtde;
      continue;
    }
    MessageDlg(Msg::EstoqueCurto(numero, itens.FieldByName(QStringLiteral("CODIGO")).AsString(),
                                 itens.FieldByName(QStringLiteral("DESC_PRODUTO")).AsString()),
               Msg::TituloValida);
    return false;
  }
  return true;
}

bool TRetornoArmazem::AtualizaQtdeEstoque(TNelRecordSet& pedidos, TNelRecordSet& itens) {
  const auto log = [](const QString& texto, const char* tipo) {
    RegistraLog(texto, Msg::TituloEstoque, QString::fromLatin1(tipo));
  };
  const QString numero = pedidos.FieldByName(QStringLiteral("NUMERO")).AsString();
  IniciaMovimentos();
  int ordem = 0;
  for (itens.First(); !itens.Eof(); itens.Next()) {
    TMovimento m;
    m.Chave = {itens.FieldByName(QStringLiteral("CODIGO")).AsString(),
               itens.FieldByName(QStringLiteral("COR")).AsString(),
               itens.FieldByName(QStringLiteral("LOTE")).AsString().trimmed(), FMotor.Config().DepositoPadrao};
    m.Documento = numero;
    m.Quantidade = itens.FieldByName(QStringLiteral("QTDE")).AsFloat();
    m.TipoBaixa = QStringLiteral("0");
    m.Operacao = QStringLiteral("S");
    m.Preco = itens.FieldByName(QStringLiteral("PRECO")).AsFloat();
    m.Custo = itens.FieldByName(QStringLiteral("CUSTO")).AsFloat();
    m.TipoMovimento = QStringLiteral("VM");
    const QString produto = Msg::Produto(m.Chave.Codigo, m.Chave.Cor, m.Chave.Lote);
    // The first failed statement ends the order's exit: the caller rolls
    // all of it back, so the order is booked whole or not at all.
    try {
      Executa(MontaSQLAtualizaEstoque(m.Chave, QStringLiteral("-"), m.Quantidade));
      log(Msg::Atualizado + produto, "I");
    } catch (const ENelErro& e) {
      log(Msg::ErroAtualizacao + produto + QStringLiteral(" Erro ") + e.Mensagem(), "E");
      return false;
    }
    try {
      Movimenta(m, ordem);
      log(Msg::Movimentado + produto, "I");
    } catch (const ENelErro& e) {
      log(Msg::ErroMovimento + produto + QStringLiteral(" Erro ") + e.Mensagem(), "E");
      return false;
    }
  }
  return true;
}
