// The three gatherings: statement, query, and the fold of its rows into
// record sets of the gathering's own, which the caller receives.
#include <QHash>
#include <QSet>

#include "NelAguarde.h"
#include "NelQuery.h"
#include "NelRecordSet.h"
#include "NelRelogio.h"
#include "NelSqlTexto.h"
#include "untCorpEM.h"
#include "untCorpEMCampos.h"
#include "untCorpEMMensagens.h"

namespace {
// The routines of one query read the server as one reading, whose state
// lives here for the run: the return routines use it until it ends.
class TLeituraEmCurso {
 public:
  // FLeitura is handed to FRetorno here, so the return routines must be called after this object
  // is built and before it goes out of scope.
  TLeituraEmCurso(IRetornoArmazem& retorno, QString deposito) : FRetorno(retorno) {
    FLeitura.Deposito = std::move(deposito);
    FRetorno.IniciaLeitura(FLeitura);
  }
  // Ends the reading on every way out of the scope, an exception included. The body runs before
  // FLeitura is destroyed, so the state still exists while FRetorno finishes.
  ~TLeituraEmCurso() { FRetorno.TerminaLeitura(); }
  // A copy would call TerminaLeitura a second time for a single IniciaLeitura.
  TLeituraEmCurso(const TLeituraEmCurso&) = delete;
  TLeituraEmCurso& operator=(const TLeituraEmCurso&) = delete;

 private:
  IRetornoArmazem& FRetorno;
  TLeituraArmazem FLeitura;
};

// A record set of the gathering's own, with its fields.
std::unique_ptr<TNelClientDataSet> Novo(void (*criaCampos)(TNelRecordSet&)) {
  // A new set is closed, so EsvaziaOuCria takes its creating branch and the caller gets an open
  // set with fields, even when no row follows.
  auto t = std::make_unique<TNelClientDataSet>();
  EsvaziaOuCria(*t, criaCampos);
  return t;
}

void Abre(TNelQuery& qry, TNelDatabase* base, const QStringList& linhas) {
  qry.SetDatabase(base);
  qry.SQL().Clear();
  for (const QString& l : linhas) qry.SQL().Add(l);
  qry.Open();
}

// Copies fields of the query's current row into the set's pending row:
// pairs of (field of the set, column of the query).
void Copia(TNelRecordSet& destino, const TNelRecordSet& origem,
           std::initializer_list<std::pair<const char*, const char*>> campos) {
  for (const auto& [alvo, fonte] : campos)
    destino.FieldByName(QString::fromLatin1(alvo))
        .SetAsVariant(origem.FieldByName(QString::fromLatin1(fonte)).AsVariant());
}

QString Texto(const TNelRecordSet& qry, const char* campo) {
  return qry.FieldByName(QString::fromLatin1(campo)).AsString();
}

// Firebird compares texts as if padded with blanks: so does the stock index.
QString SemBrancosFinais(const QString& s) {
  // Cuts blanks at the end only: "AB  " goes from length 4 to 2, a leading blank stays, and a text
  // of blanks alone becomes empty.
  qsizetype n = s.size();
  while (n > 0 && s[n - 1] == QLatin1Char(' ')) --n;
  return s.left(n);
}

// The codes of the query's rows, each once, in order.
QStringList CodigosDaConsulta(const TNelRecordSet& qry) {
  // Rows are read by index, which leaves the query's current row alone, and null codes are
  // skipped. Rows A, B, null, A give A, B.
  QStringList codigos;
  QSet<QString> vistos;
  const TNelField& campo = qry.FieldByName("CODIGO");
  for (int i = 0; i < qry.RecordCount(); ++i) {
    const QString codigo = qry.Valor(i, campo.Index()).toString();
    if (!qry.ValorNulo(i, campo.Index()) && !vistos.contains(codigo)) {
      vistos.insert(codigo);
      codigos << codigo;
    }
  }
  return codigos;
}

// Codes per statement: far below the server's limit on the items of an IN list.
constexpr int kCodigosPorConsulta = 500;
}  // namespace

// Each query row becomes one product row without any merging, because MontaSQLMercadorias already
// asks for distinct rows. When nothing matches, the caller still receives an open set, with no
// rows.
TMercadoriasConsultadas TCorpEM::BuscaMercadorias(const TFiltroMercadorias& filtro) {
  TMercadoriasConsultadas resultado{Novo(CriaCamposMercadorias)};
  TNelRecordSet& oDataSet = *resultado.Mercadorias;
  TNelQuery qry;
  Abre(qry, FBase, MontaSQLMercadorias(filtro));
  if (qry.IsEmpty()) return resultado;
  {
    TNelAguarde aguarde(oDataSet, TNelAguarde::SemCursor);
    for (qry.First(); !qry.Eof(); qry.Next()) {
      oDataSet.Append();
      oDataSet.FieldByName("SELECIONAR").SetAsString(QStringLiteral("N"));
      Copia(oDataSet, qry, {{"CODIGO", "CODIGO"}, {"DESCRICAO", "DESCRICAO"}, {"UNIDADE", "UNIDADE"}});
      oDataSet.FieldByName("DIVISOR").SetAsString(QStringLiteral("1"));
      Copia(oDataSet, qry, {{"BARRA", "BARRA"}, {"COR", "COR"}, {"DESC_COR", "DESC_COR"}});
      oDataSet.Post();
    }
  }
  oDataSet.First();
  return resultado;
}

// A failed ValidaDepositoPadrao returns before any set is made, while a query without rows returns
// two open, empty sets; callers have to allow for both. Each query row pairs an invoice with one
// item, so the loop stores the invoice once and its items one by one, and only then does FRetorno
// work on the sets.
TNotasCompraConsultadas TCorpEM::BuscaNotasFiscaisCompra(const TFiltroNotasCompra& filtro, INelProgresso& progresso) {
  if (!ValidaDepositoPadrao()) return {};
  progresso.Texto(QString());
  progresso.Posicao(0);
  TNotasCompraConsultadas resultado{Novo(CriaCamposNotaFiscais), Novo(CriaCamposNotaItens)};
  TNelRecordSet& notas = *resultado.Notas;
  TNelRecordSet& itens = *resultado.Itens;
  TNelQuery qry;
  Abre(qry, FBase, MontaSQLNotasFiscaisCompra(filtro));
  progresso.Maximo(qry.RecordCount());
  if (qry.IsEmpty()) return resultado;
  {
    TNelAguarde aguarde({&notas, &itens}, TNelAguarde::SemCursor);
    progresso.Texto(ArmazemMsg::Carregando);
    int linha = 0;
    for (qry.First(); !qry.Eof(); qry.Next()) {
      // The values must stay in the order of the names given to Locate. An invoice with three
      // items comes as three rows: the first appends it, the other two find it and add only their
      // items.
      const QVariantList nota{Texto(qry, "NOTAFISCAL"), Texto(qry, "CREDOR"), Texto(qry, "SERIE")};
      if (!notas.Locate(QStringLiteral("NOTAFISCAL;CREDOR;SERIE"), nota)) {
        notas.Append();
        notas.FieldByName("SELECIONAR").SetAsString(QStringLiteral("N"));
        Copia(notas, qry,
              {{"ORDEM_COMPRA", "DOCTO"},
               {"NOTAFISCAL", "NOTAFISCAL"},
               {"SERIE", "SERIE"},
               {"CREDOR", "CREDOR"},
               {"NOME_CREDOR", "NOME"},
               {"EMISSAO", "DT_EMISSAO"},
               {"VALOR", "VALOR"}});
        notas.FieldByName("SINC_ESTOQUE").SetAsString(QStringLiteral("N"));
        notas.Post();
      }
      // The invoice key extended by code and colour. A repeat is skipped and not added up, since
      // the query has already summed QTDE: a colour with two descriptions in CADCOR gives two rows
      // that each carry the full sum.
      const QVariantList item = nota + QVariantList{Texto(qry, "CODIGO"), Texto(qry, "COR")};
      if (!itens.Locate(QStringLiteral("NOTAFISCAL;CREDOR;SERIE;CODIGO;COR"), item)) {
        itens.Append();
        itens.FieldByName("SELECIONAR").SetAsString(QStringLiteral("N"));
        Copia(itens, qry,
              {{"EMISSAO", "DT_EMISSAO"},
               {"NOTAFISCAL", "NOTAFISCAL"},
               {"ORDEM_COMPRA", "DOCTO"},
               {"CREDOR", "CREDOR"},
               {"SERIE", "SERIE"},
               {"CODIGO", "CODIGO"},
               {"DESCRICAO", "DESCRICAO"},
               {"COR", "COR"},
               {"DESC_COR", "DESC_COR"},
               {"QTDE", "QTDE"},
               {"VALOR_UNIT", "VALOR_UNIT"},
               {"VALOR", "VALOR"}});
        itens.Post();
      }
      progresso.Posicao(++linha);
    }
    notas.First();
  }
  // Starts only when both sets are filled and lasts until the function returns, so the calls below
  // share one reading.
  const TLeituraEmCurso leitura(*FRetorno, filtro.Deposito);
  if (filtro.SincEstoque) {
    progresso.Texto(ArmazemMsg::SincronizandoFTP);
    FRetorno->SincronizaArmazenagem(notas, itens);
  }
  // Runs whether or not SincEstoque was asked for, and after SincronizaArmazenagem when it was.
  FRetorno->VerificaSincEstoque(notas);
  return resultado;
}

// Folds the joined rows into three sets, each with its own key: NUMERO for orders, FATURA for
// invoices, NUMERO with CODIGO for items. Stock is read in bulk beforehand, and the return
// routines run last because they work on the finished sets.
TPedidosConsultados TCorpEM::BuscaPedidos(const TFiltroPedidos& filtro, INelProgresso& progresso) {
  if (!ValidaDepositoPadrao()) return {};
  progresso.Texto(QString());
  progresso.Posicao(0);
  TPedidosConsultados resultado{Novo(CriaCamposPedidos), Novo(CriaCamposItensPedido), Novo(CriaCamposNotasPedido)};
  TNelRecordSet& pedidos = *resultado.Pedidos;
  TNelRecordSet& itens = *resultado.Itens;
  TNelRecordSet& notas = *resultado.Notas;
  TNelQuery qry;
  Abre(qry, FBase, MontaSQLPedidos(filtro));
  if (qry.IsEmpty()) return resultado;
  FRetorno->CarregaCodigosRetorno();
  // One bulk read in place of a query per item. It is a snapshot: the loop sees the stock as it
  // stood here.
  const QHash<QString, double> estoque = BuscaEstoqueDosCodigos(CodigosDaConsulta(qry));
  // Read once, so orders gathered across midnight still share one date.
  const QDate hoje = Agora().date();
  {
    TNelAguarde aguarde({&pedidos, &itens, &notas}, TNelAguarde::SemCursor);
    progresso.Texto(ArmazemMsg::Carregando);
    progresso.Maximo(qry.RecordCount());
    int linha = 0;
    for (qry.First(); !qry.Eof(); qry.Next()) {
      const QString numero = Texto(qry, "NUMERO");
      if (!pedidos.Locate(QStringLiteral("NUMERO"), numero)) {
        pedidos.Append();
        pedidos.FieldByName("SELECIONAR").SetAsString(QStringLiteral("N"));
        Copia(pedidos, qry, {{"NOTA", "NOTA"}, {"SERIE", "SERIE"}});
        pedidos.FieldByName("DT_EMISSAO").SetAsDate(hoje);
        Copia(pedidos, qry,
              {{"ENTREGA", "ENTREGA"},
               {"VALOR", "VALOR"},
               {"NUMERO", "NUMERO"},
               {"CODCLI", "CODCLI"},
               {"NOME_CLI", "NOME_CLI"},
               {"CNPJ", "CNPJ"},
               {"CEP", "CEP"},
               {"COD_EST", "COD_EST"},
               {"NOME_CID", "NOME_CID"},
               {"BAIRRO", "BAIRRO"},
               {"ENDERECO", "ENDERECO"},
               {"NUM_END", "NUM_END"},
               {"COMPLEMENTO", "COMPLEMENTO"},
               {"COD_TRANS", "COD_TRANS"},
               {"NOME_TRANS", "NOME_TRANS"},
               {"CNPJ_TRANS", "CNPJ_TRANS"},
               {"STATUS", "STATUS_PED"}});
        pedidos.Post();
      }
      const QString nota = Texto(qry, "NOTA");
      // A blank number gives no invoice row. An invoice shared by several orders is stored once,
      // with the NUMERO of the first.
      if (!nota.trimmed().isEmpty() && !notas.Locate(QStringLiteral("FATURA"), nota)) {
        notas.Append();
        notas.FieldByName("SELECIONAR").SetAsString(QStringLiteral("N"));
        Copia(notas, qry,
              {{"NUMERO", "NUMERO"},
               {"FATURA", "NOTA"},
               {"STATUS", "STATUS_NOTA"},
               {"SERIE", "SERIE"},
               {"DT_EMISSAO", "EMI_NOTA"},
               {"VALOR", "VALOR"},
               {"CNPJ_TRANS", "CNPJ_TRANS"}});
        notas.FieldByName("VOLUMES").SetAsInteger(1);
        notas.Post();
      }
      // An order without items joins no item: there is nothing to pick.
      if (!qry.FieldByName("CODIGO").IsNull()) {
        const QString codigo = Texto(qry, "CODIGO");
        if (itens.Locate(QStringLiteral("NUMERO;CODIGO"), QVariantList{numero, codigo})) {
          // Same order and code again: only the two quantities grow, so rows of 3 and 2 leave 5,
          // while price, colour, lot and stock stay those of the first row. The Post after the
          // branches closes this edit as well as the append.
          itens.Edit();
          for (const char* campo : {"QTDE", "QTDE_ORIG"}) {
            TNelField& f = itens.FieldByName(QString::fromLatin1(campo));
            f.SetAsFloat(f.AsFloat() + qry.FieldByName(QString::fromLatin1(campo)).AsFloat());
          }
        } else {
          const QString lote = Texto(qry, "LOTE").trimmed();
          itens.Append();
          itens.FieldByName("SELECIONAR").SetAsString(QStringLiteral("N"));
          Copia(itens, qry,
                {{"NUMERO", "NUMERO"},
                 {"CODIGO", "CODIGO"},
                 {"DESC_PRODUTO", "DESC_PRODUTO"},
                 {"COR", "COR"},
                 {"DESC_COR", "DESC_COR"},
                 {"QTDE", "QTDE"},
                 {"QTDE_ORIG", "QTDE_ORIG"},
                 {"PRECO", "PRECO"},
                 {"CUSTO", "CUSTO"}});
          itens.FieldByName("LOTE").SetAsString(lote);
          // A combination missing from the hash yields 0. The key must be built from the same
          // three parts that BuscaEstoqueDosCodigos used.
          itens.FieldByName("ESTOQUE").SetAsFloat(estoque.value(ChaveEstoque(codigo, Texto(qry, "COR"), lote)));
        }
        itens.Post();
      }
      progresso.Posicao(++linha);
    }
    // Declared inside the block, so the reading ends before aguarde does, and all four calls below
    // share it.
    const TLeituraEmCurso leitura(*FRetorno, QString());
    progresso.Texto(ArmazemMsg::SincronizandoFTP);
    progresso.Texto(ArmazemMsg::SincProcessados);
    FRetorno->SincronizaPedidosProcessados(pedidos, itens);
    progresso.Texto(ArmazemMsg::SincSeparados);
    FRetorno->SincronizaPedidosSeparados(pedidos, itens);
    progresso.Texto(ArmazemMsg::SincNotas);
    FRetorno->SincronizaConfirmacaoNF(notas);
    progresso.Texto(ArmazemMsg::SincEmbarque);
    FRetorno->SincronizaEmbarque(notas);
  }
  return resultado;
}

// Sums one exact combination with a statement of its own. BuscaEstoqueDosCodigos is the bulk form
// for many codes, with TAM and TIPO fixed.
double TCorpEM::BuscaQtdeEstoque(const QString& sCodigo, const QString& sCor, const QString& sTam, const QString& sLote,
                                 const QString& sDeposito, const QString& sTipo) {
  TNelQuery qry;
  Abre(qry, FBase, MontaSQLQtdeEstoque(sCodigo, sCor, sTam, sLote, sDeposito, sTipo));
  return qry.IsEmpty() ? 0.0 : qry.FieldByName("QTDE").AsFloat();
}

// The zero character keeps the parts apart: without it, code A with colour BC and code AB with
// colour C would give the same key.
QString TCorpEM::ChaveEstoque(const QString& codigo, const QString& cor, const QString& lote) {
  return SemBrancosFinais(codigo) + QChar(0) + SemBrancosFinais(cor) + QChar(0) + SemBrancosFinais(lote);
}

// Works in slices of kCodigosPorConsulta: 1203 codes run as 500, 500 and 203. An empty list runs
// no statement and returns an empty hash.
QHash<QString, double> TCorpEM::BuscaEstoqueDosCodigos(const QStringList& codigos) {
  QHash<QString, double> estoque;
  for (qsizetype inicio = 0; inicio < codigos.size(); inicio += kCodigosPorConsulta) {
    const QStringList parte = codigos.mid(inicio, kCodigosPorConsulta);
    // Read after every picking booked: prepared once per length of the list, the codes bound.
    const QString tabela = DBLocal(QStringLiteral("PA_ITEN"));
    // The statement's text holds both the table name and the number of markers, so both form the
    // key. The first use of a key inserts a null pointer, which is filled below; 1203 codes need
    // two statements, the one for 500 serving twice.
    std::unique_ptr<TNelQuery>& preparada = FEstoquesDosCodigos[{tabela, parte.size()}];
    if (!preparada) {
      QStringList marcas;
      for (qsizetype i = 0; i < parte.size(); ++i) marcas << QStringLiteral(":C") + QString::number(i);
      preparada = std::make_unique<TNelQuery>();
      preparada->SetDatabase(FBase);
      for (const QString& l :
           {QStringLiteral("SELECT CODIGO, COR, LOTE, SUM(QUANTIDADE) AS QTDE"), QStringLiteral("FROM ") + tabela,
            QStringLiteral("WHERE CODIGO IN (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')'),
            QStringLiteral("AND TAM = '0'"), QStringLiteral("AND DEPOSITO = :DEPOSITO"),
            QStringLiteral("AND TIPO = '1'"), QStringLiteral("GROUP BY CODIGO, COR, LOTE")})
        preparada->SQL().Add(l);
    }
    TNelQuery& consulta = *preparada;
    // A kept query is still open from its last run, as nothing here closes it after reading, so it
    // is closed before new values are bound.
    consulta.Close();
    for (qsizetype i = 0; i < parte.size(); ++i)
      consulta.Params().SetValue(QStringLiteral("C") + QString::number(i), parte[i]);
    // Bound on each run, so a kept statement follows a changed DepositoPadrao.
    consulta.Params().SetValue(QStringLiteral("DEPOSITO"), FConfig.DepositoPadrao);
    consulta.Open();
    for (consulta.First(); !consulta.Eof(); consulta.Next())
      estoque[ChaveEstoque(Texto(consulta, "CODIGO"), Texto(consulta, "COR"), Texto(consulta, "LOTE"))] +=
          consulta.FieldByName("QTDE").AsFloat();
  }
  return estoque;
}
