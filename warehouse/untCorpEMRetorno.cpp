// The walk the four return-file routines share: connect, list the
// confirmation folder, download each file of the routine and hand its lines
// on; plus the code tables' reload and the marks on an order's items.
#include "untCorpEMRetorno.h"

#include <QDir>
#include <QFile>

#include "NelDialogos.h"
#include "NelExcecao.h"
#include "NelPastas.h"
#include "NelRecordSet.h"
#include "NelSqlTexto.h"
#include "TClienteFtp.h"
#include "TPastaRetorno.h"
#include "TPastasLocais.h"
#include "untCorpEM.h"
#include "untCorpEMMensagens.h"
#include "untCorpEMMensagensRetorno.h"
#include "untCorpEMRetornoComum.h"
#include "untFuncoes.h"
#include "untUltimasTrocas.h"

namespace Msg = ArmazemRetornoMsg;

TRetornoArmazem::TRetornoArmazem(TCorpEM& motor) : FMotor(motor), FBase(motor.Base()) {}

TRetornoArmazem& TCorpEM::LigaRetornoArmazem() {
  if (!FRetornoArmazem) FRetornoArmazem = std::make_unique<TRetornoArmazem>(*this);
  FRetorno = FRetornoArmazem.get();
  return *FRetornoArmazem;
}

void TRetornoArmazem::CarregaCodigosRetorno() {
  CarregaStatusProcPedido(FMotor.FSLStatusProcPedido);
  CarregaStatusProcPedidoItem(FMotor.FSLStatusProcPedidoItem);
  CarregaStatusCancPedido(FMotor.FSLStatusCancPedido);
  CarregaStatusNotaSaida(FMotor.FSLStatusNotaSaida);
}

void TRetornoArmazem::Caminha(const TRotina& r, const TTrataArquivo& trata) {
  RegistraLog(r.Inicio, Msg::TituloSincronizando, QStringLiteral("I"));
  const QString local = CaminhoNaHome(r.Local);
  const std::unique_ptr<IClienteFtp> ftp = FMotor.FNovoClienteFtp();
  const TFimDaRotina fim(*ftp, r.Fim, r.TituloFim);
  if (!PastasLocaisProntas({local}, r.TituloFalhas)) return;
  const QString semConexao =
      ConectaFtp(*ftp, FMotor.ConfigFtp(), r.TituloConectado, r.LogSemConexao, r.TituloFalhas, Msg::SemConexao);
  if (!semConexao.isNull() && !r.SegueSemConexao) return;
  try {
    // Without a connection the folder step fails with the connection's own error.
    if (!semConexao.isNull()) throw ENelErro(semConexao);
    ftp->MudaPasta(r.Pasta);
    TPastaRetorno pasta(*ftp, FMotor, r.Pasta, r.Palavra, r.TituloFalhas, true, local);
    for (const TEntradaFtp& entrada : pasta.Arquivos()) {
      TArquivo arquivo{entrada.Nome, local + entrada.Nome, {}};
      const std::optional<QByteArray> conteudo = pasta.Baixa(entrada, arquivo.Local);
      if (!conteudo) continue;
      arquivo.Linhas = LinhasDoArquivo(*conteudo);
      if (LinhasCompletas(arquivo.Nome, arquivo.Linhas, r.TamanhoPrimeira, r.TamanhoDemais, r.TituloFalhas))
        trata(pasta, arquivo);
      else
        QFile::remove(arquivo.Local);
    }
    RegistraTroca(ParceiroArmazem);
  } catch (const EFalhaArquivo& e) {
    MostraFalhaArquivo(r.TituloFalhas, e);
  } catch (const ENelErro& e) {
    MostraSemPasta(r.TituloFalhas, e.Mensagem());
  }
}

void TRetornoArmazem::FiltraItens(TNelRecordSet& itens, const QString& numero) {
  itens.SetFiltered(false);
  itens.SetFilter(QStringLiteral("NUMERO = ") + QuotedStr(numero));
  itens.SetFiltered(true);
}

void TRetornoArmazem::MarcaItens(TNelRecordSet& itens, const QString& rejeicao, bool atualizaEstoque) {
  // The stock after the booking, read for all the items in one statement.
  QHash<QString, double> estoque;
  if (atualizaEstoque) {
    QStringList codigos;
    for (itens.First(); !itens.Eof(); itens.Next()) {
      const QString codigo = itens.FieldByName(QStringLiteral("CODIGO")).AsString();
      if (!codigos.contains(codigo)) codigos << codigo;
    }
    estoque = FMotor.BuscaEstoqueDosCodigos(codigos);
  }
  for (itens.First(); !itens.Eof(); itens.Next()) {
    itens.Edit();
    itens.FieldByName(QStringLiteral("REJEICAO")).SetAsString(rejeicao);
    if (atualizaEstoque)
      itens.FieldByName(QStringLiteral("ESTOQUE"))
          .SetAsFloat(
              estoque.value(TCorpEM::ChaveEstoque(itens.FieldByName(QStringLiteral("CODIGO")).AsString(),
                                                  itens.FieldByName(QStringLiteral("COR")).AsString(),
                                                  itens.FieldByName(QStringLiteral("LOTE")).AsString().trimmed())));
    itens.Post();
  }
}

QString TRetornoArmazem::TextoDoRetorno(const QList<TStrObj>& tabela, const QString& codigo, const QString& titulo) {
  if (const auto texto = TextoDoCodigo(tabela, codigo)) return *texto;
  // An unknown code is shown on its row and logged; the walk goes on.
  const QString desconhecido = Msg::CodigoDesconhecido + codigo;
  RegistraLog(desconhecido, titulo, QStringLiteral("E"));
  return desconhecido;
}

void TRetornoArmazem::Define(TNelRecordSet& t, const QString& status, const QString& rejeicao) {
  if (!status.isNull()) t.FieldByName(QStringLiteral("STATUS")).SetAsString(status);
  t.FieldByName(QStringLiteral("REJEICAO")).SetAsString(rejeicao);
}
