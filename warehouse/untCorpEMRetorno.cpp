// The walk the four return-file routines share: connect, list the
// confirmation folder, download each file of the routine and hand its lines
// on; plus the code tables' reload and the marks on an order's items.
#include "untCorpEMRetorno.h"

#include <QDir>
#include <QFile>

#include "NelDialogos.h"
#include "NelExcecao.h"
#include "NelPastas.h"
#include "NelQuery.h"
#include "NelRecordSet.h"
#include "NelSqlTexto.h"
#include "NelTrabalho.h"
#include "TClienteFtp.h"
#include "TPastaRetorno.h"
#include "TPastasLocais.h"
#include "untCorpEM.h"
#include "untCorpEMMensagens.h"
#include "untCorpEMMensagensRetorno.h"
#include "untCorpEMRetornoComum.h"
#include "untCorpEMRetornoFalhas.h"
#include "untFuncoes.h"
#include "untUltimasTrocas.h"

namespace Msg = ArmazemRetornoMsg;

TRetornoArmazem::TRetornoArmazem(TCorpEM& motor) : FMotor(motor), FBase(motor.Base()) {}

TConfigFtp TRetornoArmazem::ConfigDaLeitura() const {
  TConfigFtp config = FMotor.ConfigFtp();
  if (FLeitura) config.Travado = FLeitura->Travado;
  return config;
}

QString TRetornoArmazem::DepositoDaLeitura() const { return FLeitura ? FLeitura->Deposito : QString(); }

TRetornoArmazem& TCorpEM::LigaRetornoArmazem() {
  if (!FRetornoArmazem) FRetornoArmazem = std::make_unique<TRetornoArmazem>(*this);
  FRetorno = FRetornoArmazem.get();
  return *FRetornoArmazem;
}

void TRetornoArmazem::CarregaCodigosRetorno() {
  CarregaStatusProcPedido(FSLStatusProcPedido);
  CarregaStatusProcPedidoItem(FSLStatusProcPedidoItem);
  CarregaStatusCancPedido(FSLStatusCancPedido);
  CarregaStatusNotaSaida(FSLStatusNotaSaida);
}

void TRetornoArmazem::Caminha(const TRotina& r, const TTrataArquivo& trata) {
  RegistraLog(r.Inicio, Msg::TituloSincronizando, QStringLiteral("I"));
  const TMarcaRotina marca(r.Palavra);
  const QString local = CaminhoNaHome(r.Local);
  const std::unique_ptr<IClienteFtp> ftp = FMotor.CriaClienteFtp();
  const TFimDaRotina fim(*ftp, r.Fim, r.TituloFim);
  if (!PastasLocaisProntas({local}, r.TituloFalhas)) return;
  const QString semConexao =
      ConectaFtp(*ftp, ConfigDaLeitura(), r.TituloConectado, r.LogSemConexao, r.TituloFalhas, Msg::SemConexao);
  if (!semConexao.isNull() && !r.SegueSemConexao) return;
  FProblemas.clear();
  try {
    // Without a connection the folder step fails with the connection's own error.
    if (!semConexao.isNull()) throw ENelErro(semConexao);
    ftp->MudaPasta(r.Pasta);
    TPastaRetorno pasta(*ftp, FMotor, r.Pasta, r.Palavra, r.TituloFalhas, true, local);
    if (r.FalhaAoMover) pasta.MoveAdiante(FMotor, r.FalhaAoMover);
    TFalhasArquivos falhas(ChaveDaPasta(ConfigDaLeitura(), r.Pasta), r.Pasta, FMotor.Config().TentativasArquivo,
                           pasta.Arquivos());
    // One file that cannot be read or handled leaves the others to be read.
    for (const TEntradaFtp& entrada : pasta.Arquivos()) {
      // A stop asked of the job ends the reading between two files (each file is
      // booked, its status written and moved as one).
      if (ParadaPedidaNaThread()) break;
      const int errosAntes = LinhasDeErroRegistradas();
      const bool lido = LeArquivo(*ftp, pasta, r, entrada, local, trata) && LinhasDeErroRegistradas() == errosAntes;
      // A file counts as handled once its move to "Lidos" is confirmed.
      pasta.DepoisDosMovimentos(entrada.Nome, [&, nome = entrada.Nome, lido](bool movido) {
        if (lido && movido)
          falhas.Tratado(nome);
        else if (const QString parado = falhas.Falhou(nome); !parado.isEmpty())
          Problema(parado, r.TituloFalhas);
      });
    }
    pasta.ConcluiMovimentos();
    RegistraTroca(ParceiroArmazem);
  } catch (const EFalhaArquivo& e) {
    MostraFalhaArquivo(r.TituloFalhas, e);
  } catch (const ENelErro& e) {
    MostraSemPasta(r.TituloFalhas, e.Mensagem());
  }
  MostraProblemas(r.Pasta);
}

bool TRetornoArmazem::LeArquivo(IClienteFtp& ftp, TPastaRetorno& pasta, const TRotina& r, const TEntradaFtp& entrada,
                                const QString& local, const TTrataArquivo& trata) {
  TArquivo arquivo{entrada.Nome, local + entrada.Nome, {}};
  std::optional<QByteArray> conteudo;
  try {
    conteudo = pasta.Baixa(entrada, arquivo.Local);
  } catch (const ENelErro& e) {
    QFile::remove(arquivo.Local);
    return FalhaDoDownload(ftp, r.Pasta, entrada.Nome, e, r.TituloFalhas);
  }
  if (!conteudo) return false;
  arquivo.Linhas = LinhasUteis(arquivo.Nome, LinhasDoArquivo(*conteudo), r.TituloFalhas);
  if (!AceitaLinhas(arquivo.Nome, arquivo.Linhas, r.Palavra, r.TituloFalhas)) {
    QFile::remove(arquivo.Local);
    return false;
  }
  trata(pasta, arquivo);
  return true;
}

bool TRetornoArmazem::FalhaDoDownload(IClienteFtp& ftp, const QString& pastaFtp, const QString& nome,
                                      const ENelErro& erro, const QString& titulo) {
  const auto* falha = dynamic_cast<const EFalhaArquivo*>(&erro);
  // A server fallen silent fails every later call the same way: the walk ends.
  if (falha && falha->Esgotado) throw EFalhaArquivo(*falha);
  // The file's own failure while the server still answers; a connection
  // that no longer does ends the walk here, with the folder message.
  ftp.MudaPasta(pastaFtp);
  Problema(falha ? falha->Mensagem() : Msg::DownloadFalhou(nome, erro.Mensagem()), titulo);
  return false;
}

bool TRetornoArmazem::AceitaLinhas(const QString& nome, const QList<TLinhaRetorno>& linhas, const QString& layout,
                                   const QString& titulo) {
  const QStringList recusas = RecusasDoLayout(nome, linhas, layout);
  for (const QString& r : recusas) Problema(r, titulo);
  return recusas.isEmpty();
}

void TRetornoArmazem::Problema(const QString& texto, const QString& titulo) {
  RegistraLog(texto, titulo, QStringLiteral("E"));
  FProblemas << texto;
}

void TRetornoArmazem::MostraProblemas(const QString& pasta) {
  if (FProblemas.isEmpty()) return;
  // One box per routine, however many files and lines: the log has them all.
  constexpr qsizetype kMaximo = 20;
  QStringList linhas = FProblemas.mid(0, kMaximo);
  if (FProblemas.size() > kMaximo) linhas << QStringLiteral("...");
  FProblemas.clear();
  MessageDlg(Msg::ProblemasDaPasta(pasta) + QStringLiteral("\r\n\r\n") + linhas.join(QStringLiteral("\r\n")),
             ArmazemMsg::TituloCaixa);
}

void TRetornoArmazem::LinhaForaDaConsulta(const QString& nome, const TLinhaRetorno& linha, const QString& pedido,
                                          const QString& titulo) {
  if (ExisteNoErp(QStringLiteral("PEDIDO"), QStringLiteral("NUMERO"), pedido))
    RegistraLog(Msg::ForaDaConsulta(nome, linha.Numero, pedido), titulo, QStringLiteral("I"));
  else
    Problema(Msg::ForaDoErp(nome, linha.Numero, TextoVisivel(pedido)), titulo);
}

bool TRetornoArmazem::ExisteNoErp(const QString& tabela, const QString& coluna, const QString& valor) {
  TNelQuery qry;
  qry.SetDatabase(FBase);
  qry.SQL().Add(QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM ") + FMotor.DBLocal(tabela));
  qry.SQL().Add(QStringLiteral("WHERE ") + coluna + QStringLiteral(" = ") + QuotedStr(valor));
  qry.Open();
  return !qry.IsEmpty();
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

QString TRetornoArmazem::TextoDoRetorno(const QList<TStrObj>& tabela, const QString& codigo, const QString& titulo,
                                        const QString& arquivo, int linha) {
  if (const auto texto = TextoDoCodigo(tabela, codigo)) return *texto;
  // An unknown code is shown on its row and is a problem of the run; the walk goes on.
  Problema(Msg::CodigoDesconhecidoNaLinha(TextoVisivel(codigo), arquivo, linha), titulo);
  return Msg::CodigoDesconhecido + codigo;
}

void TRetornoArmazem::Define(TNelRecordSet& t, const QString& status, const QString& rejeicao) {
  if (!status.isNull()) t.FieldByName(QStringLiteral("STATUS")).SetAsString(status);
  t.FieldByName(QStringLiteral("REJEICAO")).SetAsString(rejeicao);
}
