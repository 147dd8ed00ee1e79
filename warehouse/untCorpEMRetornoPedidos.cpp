// The order-processing and picking confirmations. A picked order's stock
// exit, its ERP status "SEPARADO" and nothing else are committed together,
// before any file moves: a run cut after the commit finds "SEPARADO" next
// time and books nothing twice; a failure before it books nothing.
#include <QFile>

#include "NelDatabase.h"
#include "NelDialogos.h"
#include "NelExcecao.h"
#include "NelPastas.h"
#include "NelQuery.h"
#include "NelRecordSet.h"
#include "NelSqlTexto.h"
#include "TNomeArquivoArmazem.h"
#include "TPastaRetorno.h"
#include "untContagemTrocas.h"
#include "untCorpEM.h"
#include "untCorpEMMensagens.h"
#include "untCorpEMMensagensRetorno.h"
#include "untCorpEMRetorno.h"
#include "untCorpEMRetornoComum.h"
#include "untFuncoes.h"

namespace Msg = ArmazemRetornoMsg;

void TRetornoArmazem::SincronizaPedidosProcessados(TNelRecordSet& pedidos, TNelRecordSet& itens) {
  const TRotina rotina{QStringLiteral("confirmacao"),
                       FMotor.Config().ConfProcessado,
                       QStringLiteral("Retorno/Processado/"),
                       QStringLiteral("Iniciando a sincronização dos dados dos processos do pedido FTP."),
                       QStringLiteral("Termino da sincronização dos dados dos processos do pedido FTP."),
                       QStringLiteral("Pedidos"),
                       QStringLiteral("Pedidos"),
                       Msg::LogSemConexao,
                       QStringLiteral("Pedidos"),
                       false};
  Caminha(rotina, [&](TPastaRetorno& pasta, const TArquivo& arquivo) {
    // The local copy goes in every case.
    const auto apaga = qScopeGuard([&] { QFile::remove(arquivo.Local); });
    if (arquivo.Linhas.isEmpty()) return;
    const TLinhaRetorno& cabecalho = arquivo.Linhas.first();
    const QString codigo = CampoDaLinha(cabecalho.Texto, 2, 1), numero = CampoDaLinha(cabecalho.Texto, 3, 30);
    if (!pedidos.Locate(QStringLiteral("NUMERO"), numero)) {
      LinhaForaDaConsulta(arquivo.Nome, cabecalho, numero, rotina.TituloFalhas);
      return;
    }
    pedidos.Edit();
    const bool aceito = codigo == QLatin1String("0");
    bool gravado = false;
    if (aceito) {
      Define(pedidos, QStringLiteral("PROCESSADO"), Msg::DocumentoOk);
      pedidos.Post();
      // A confirmation read again (its move to Lidos failed) never takes an
      // order back from a later state: that would let its picking be booked twice.
      gravado = !StatusAntesDaSeparacao(FMotor.BuscaStatus(numero, tpAPedidos)) ||
                FMotor.AtualizaStatus(numero, tpAPedidos, 1);
    } else {
      Define(pedidos, QStringLiteral("RETORNO"),
             TextoDoRetorno(FSLStatusProcPedido, codigo, rotina.TituloFalhas, arquivo.Nome, cabecalho.Numero));
      pedidos.Post();
    }
    // A file with a line not handled (an unknown code) stays for the next reading.
    bool desconhecido = false;
    for (qsizetype i = 1; i < arquivo.Linhas.size(); ++i) {
      const TLinhaRetorno& linha = arquivo.Linhas[i];
      const QString produto = CampoDaLinha(linha.Texto, 3, 20).section(QLatin1Char('|'), 0, 0);
      const QString codigoItem = CampoDaLinha(linha.Texto, 2, 1);
      if (!itens.Locate(QStringLiteral("NUMERO;CODIGO"), QVariantList{numero, produto})) {
        RegistraLog(Msg::ItemForaDoPedido(arquivo.Nome, linha.Numero, numero, produto), rotina.TituloFalhas,
                    QStringLiteral("I"));
        continue;
      }
      desconhecido = desconhecido || !TextoDoCodigo(FSLStatusProcPedidoItem, codigoItem);
      itens.Edit();
      Define(itens, QString(),
             TextoDoRetorno(FSLStatusProcPedidoItem, codigoItem, rotina.TituloFalhas, arquivo.Nome, linha.Numero));
      itens.Post();
    }
    // A status that could not be written keeps its confirmation for the next reading.
    if (aceito && gravado && !desconhecido) pasta.MoveParaLidos(arquivo.Nome);
  });
}

void TRetornoArmazem::SincronizaPedidosSeparados(TNelRecordSet& pedidos, TNelRecordSet& itens) {
  TRotina rotina{QStringLiteral("separacao"),
                 FMotor.Config().ConfSeparado,
                 QStringLiteral("Retorno/Pedidos/"),
                 QStringLiteral("Iniciando a sincronização dos dados da separação do pedido FTP."),
                 QStringLiteral("Termino da sincronização dos dados da separação do pedido FTP."),
                 Msg::TituloSincronizando,
                 QStringLiteral("Pedidos"),
                 Msg::LogSemConexao,
                 Msg::TituloSincronizando,
                 false};
  // The booking is committed before its file's move starts; the move is
  // confirmed before the file counts as handled.
  rotina.FalhaAoMover = [](const QString& erro) { MostraErroSeparacao(erro); };
  Caminha(rotina, [&](TPastaRetorno& pasta, const TArquivo& arquivo) {
    // A file of several orders moves to "Lidos" once, after its last line,
    // and only when none of its lines is left waiting (short stock, a
    // failure, lines not read, an order whose state allows no picking, an
    // unknown code): a waiting order is read again next time, and the orders
    // booked before it are then found "SEPARADO".
    bool separou = false, pendente = false;
    for (const TLinhaRetorno& linha : arquivo.Linhas) {
      const QString numero = CampoDaLinha(linha.Texto, 2, 30), codigo = CampoDaLinha(linha.Texto, 72, 1);
      if (!pedidos.Locate(QStringLiteral("NUMERO"), numero)) {
        LinhaForaDaConsulta(arquivo.Nome, linha, numero, rotina.TituloFalhas);
        pendente = true;
        break;
      }
      const TPostaAoSair posta(pedidos);
      const auto semFiltro = qScopeGuard([&] { itens.SetFiltered(false); });
      pedidos.Edit();
      if (codigo == QLatin1String("2")) {
        Define(pedidos, QStringLiteral("RETORNO"), Msg::CancelamentoSeparacao);
        FiltraItens(itens, numero);
        MarcaItens(itens, Msg::CancelamentoSeparacao, false);
        QFile::remove(arquivo.Local);
      } else if (codigo == QLatin1String("1")) {
        FiltraItens(itens, numero);
        // The claim tells an order picked before (by this run or another) from one to book.
        QString statusErp;
        const TSeparacao feito = SeparaPedido(arquivo, pedidos, itens, statusErp);
        if (feito == TSeparacao::JaSeparado) {
          // Picked before: the row shows it, nothing is written or moved.
          QFile::remove(arquivo.Local);
          Define(pedidos, QStringLiteral("SEPARADO"), Msg::Separacao);
          MarcaItens(itens, Msg::Separacao, true);
        } else if (feito == TSeparacao::Separado) {
          separou = true;
        } else {
          pendente = true;
          if (feito == TSeparacao::NaoPermite) {
            Problema(Msg::SeparacaoNaoPermitida(arquivo.Nome, linha.Numero, numero, statusErp), rotina.TituloFalhas);
            Define(pedidos, QString(), Msg::SituacaoNaoPermiteSeparacao(statusErp));
            MarcaItens(itens, Msg::SituacaoNaoPermiteSeparacao(statusErp), false);
          }
        }
      } else {
        // A code the picking table does not have: shown on the order, never dropped.
        pendente = true;
        Define(pedidos, QString(), TextoDoRetorno({}, codigo, rotina.TituloFalhas, arquivo.Nome, linha.Numero));
      }
    }
    if (!separou || pendente) return;
    try {
      pasta.MoveParaLidos(arquivo.Nome);
    } catch (const ENelErro& e) {
      MostraErroSeparacao(e.Mensagem());
    }
  });
}

// Two runs at once (two workstations, the window and a scheduled run) read
// the same picking file; the order's row is written first, and only while it
// is still before picking, so that it stays locked until this run commits its
// booking. The other run waits on the row and then finds it picked, or fails
// on it and leaves the file for its next reading: the stock exit is booked once.
TRetornoArmazem::TSeparacao TRetornoArmazem::ReservaSeparacao(const QString& numero, QString& statusErp) {
  QStringList antes;
  for (const QString& status : kStatusAntesDaSeparacao) antes << QuotedStr(status);
  // The order number comes from the operator's file: bound, in a statement prepared once.
  const TInstrucaoEstoque reserva{{QStringLiteral("UPDATE ") + FMotor.DBLocal(QStringLiteral("PEDIDO")),
                                   QStringLiteral("SET STATUS = STATUS"), QStringLiteral("WHERE NUMERO = :NUMERO"),
                                   QStringLiteral("AND (STATUS IS NULL OR STATUS = '' OR STATUS IN (") +
                                       antes.join(QStringLiteral(", ")) + QStringLiteral("))")},
                                  {{QStringLiteral("NUMERO"), numero}}};
  qint64 reservados = 0;
  try {
    reservados = Preparada(reserva, false).RowsAffected();
  } catch (const ENelErro& e) {
    FBase->RollbackRetaining();
    RegistraLog(Msg::SeparacaoEmOutraLeitura(numero, e.Mensagem()), Msg::TituloSincronizando, QStringLiteral("E"));
    return TSeparacao::Pendente;
  }
  if (reservados > 0) return TSeparacao::Separado;
  FBase->RollbackRetaining();
  // Picked before, or in a state that allows no picking (cancelled, shipped...).
  statusErp = FMotor.BuscaStatus(numero, tpAPedidos).trimmed();
  return statusErp == QLatin1String("SEPARADO") ? TSeparacao::JaSeparado : TSeparacao::NaoPermite;
}

TRetornoArmazem::TSeparacao TRetornoArmazem::SeparaPedido(const TArquivo& arquivo, TNelRecordSet& pedidos,
                                                          TNelRecordSet& itens, QString& statusErp) {
  const QString numero = pedidos.FieldByName(QStringLiteral("NUMERO")).AsString();
  if (const TSeparacao reserva = ReservaSeparacao(numero, statusErp); reserva != TSeparacao::Separado) return reserva;
  const bool confere = FMotor.Config().ParamFAT70 == QLatin1String("N");
  if ((confere && !ValidaEstoque(pedidos, itens)) || !AtualizaQtdeEstoque(pedidos, itens)) {
    FBase->RollbackRetaining();
    pedidos.FieldByName(QStringLiteral("REJEICAO")).SetAsString(Msg::EstoqueInsuficiente);
    // The rows show the stock the check found.
    MarcaItens(itens, Msg::EstoqueInsuficiente, confere);
    return TSeparacao::Pendente;
  }
  bool confirmado = false;
  try {
    if (!FMotor.AtualizaStatus(numero, tpAPedidos, 2, false)) {
      FBase->RollbackRetaining();
      return TSeparacao::Pendente;
    }
    FBase->CommitRetaining();
    ConfirmaMovimentos();
    confirmado = true;
    const QString enviado = CaminhoNaHome(QStringLiteral("Enviados/Pedidos/")) + NomeArquivoArmazem::DoPedido(numero);
    const QString retorno = CaminhoNaHome(QStringLiteral("Retorno/Pedidos/")) + NomeArquivoArmazem::DoPedido(numero);
    if (QFile::exists(retorno)) QFile::remove(retorno);
    const bool movido = QFile::remove(arquivo.Local) && QFile::rename(enviado, retorno);
    RegistraLog(movido ? Msg::Movido(arquivo.Nome) : Msg::NaoMovido(arquivo.Nome), Msg::TituloSincronizando,
                QString::fromLatin1(movido ? "I" : "E"));
    Define(pedidos, QStringLiteral("SEPARADO"), Msg::Separacao);
    MarcaItens(itens, Msg::Separacao, true);
  } catch (const ENelErro& e) {
    if (!confirmado) FBase->RollbackRetaining();
    MostraErroSeparacao(e.Mensagem());
  }
  return confirmado ? TSeparacao::Separado : TSeparacao::Pendente;
}

void TRetornoArmazem::MostraErroSeparacao(const QString& erro) {
  RegistraLog(Msg::ErroMoverSeparacao, Msg::TituloSincronizando, QStringLiteral("E"));
  MessageDlg(Msg::ErroMoverSeparacao + erro, ArmazemMsg::TituloCaixa);
}
