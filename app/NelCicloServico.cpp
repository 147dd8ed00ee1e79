#include "NelCicloServico.h"

#include "NelDialogos.h"
#include "NelExcecao.h"
#include "NelIniFile.h"
#include "NelRelogio.h"
#include "NelSessaoComando.h"
#include "NelSinaisTermino.h"
#include "NelTrabalho.h"
#include "TArmazemPaginas.h"
#include "TPier8Pagina.h"
#include "untAplicacao.h"
#include "untContagemTrocas.h"
#include "untDMEDI.h"
#include "untFuncoes.h"
#include "untInicio.h"

namespace {
QString Titulo() { return QStringLiteral("Serviço"); }

void Pier8(TDMEDI& dados, TSessaoComando& sessao, const TAgendaServico& agenda, TResumoCiclo& r) {
  // "Deseja Continuar?" answered yes: one refused order does not stop the others.
  sessao.Dialogos->RespostaFixa = mbYes;
  TPier8Pagina pagina(dados.NelDatabase);
  if (!GaranteCampoStatusEdi(dados.NelDatabase, pagina.Tabelas)) throw ENelErro(QStringLiteral("STATUS_EDI"));
  pagina.CarregaConfig();
  TFiltroPier8 filtro;
  filtro.Pedidos = 0;  // todos
  filtro.Envio = 2;    // não enviados
  filtro.Ate = Agora().date();
  filtro.De = filtro.Ate.addDays(-agenda.Dias);
  pagina.ConsultaPedidos(filtro);
  pagina.SelecionaTodos();
  const QList<TEnvioPier8> envios =
      RodaTrabalho([&](TNelControle& controle) { return pagina.TransmitePedidos(nullptr, TituloJanela, &controle); });
  bool falhou = false;
  for (const TEnvioPier8& e : envios) {
    if (e.Tipo == TEnvioPier8::PedidoInserido || e.Tipo == TEnvioPier8::XmlConcluido) ++r.PedidosEnviados;
    if (e.Tipo == TEnvioPier8::Recusado) ++r.PedidosRecusados;
    if (e.Falhou() && e.Tipo != TEnvioPier8::Recusado) ++r.PedidosFalhos;
    falhou = falhou || e.Falhou();
  }
  r.Erros = r.Erros || falhou;
  r.Pier8Ok = !falhou;
}

// The orders ticked for the file whose partner-file check flagged them: held back.
QStringList Retidos(TNelRecordSet& pedidos) {
  QStringList numeros;
  const TNelField& sel = pedidos.FieldByName(QStringLiteral("SELECIONAR"));
  const TNelField& pendencias = pedidos.FieldByName(QStringLiteral("PENDENCIAS"));
  for (pedidos.First(); !pedidos.Eof(); pedidos.Next())
    if (sel.AsString() == QLatin1String("S") && !pendencias.AsString().isEmpty())
      numeros << pedidos.FieldByName(QStringLiteral("NUMERO")).AsString();
  return numeros;
}

void Marca(TNelRecordSet& dados, const QString& campo) {
  QStringList recusados, ausentes;
  TArmazemPaginas::MarcaPorChave(dados, campo, {}, recusados, ausentes);
}

void Gera(const TGeracaoArquivos& g, TResumoCiclo& r, bool& erro) {
  r.ArquivosGerados += static_cast<int>(g.Arquivos.size());
  erro = erro || g.Erro;
}

void Envia(TCorpEM& motor, TTipoArquivo tipo, TResumoCiclo& r, bool& erro) {
  if (ParadaPorSinal()) return;
  TEnviosArmazem envios;
  if (tipo == tpAMercadoria) {
    envios = RodaTrabalho([&](TNelControle& c) { return motor.EnviaArquivos({}, tipo, &c); });
  } else {
    TNelClientDataSet lista;
    motor.CarregarArquivos(lista, tipo);
    if (lista.IsEmpty()) return;
    Marca(lista, QStringLiteral("NOME"));
    envios = RodaTrabalho([&](TNelControle& c) { return TArmazemPaginas::EnviaMarcados(motor, lista, tipo, &c); });
  }
  for (const TEnvioArmazem& a : envios.Arquivos) {
    if (a.Tipo == TEnvioArmazem::Enviado) ++r.ArquivosEnviados;
    erro = erro || a.Falhou();
  }
  erro = erro || (!envios.Ok() && !ParadaPorSinal());
}

void Armazem(TDMEDI& dados, TSessaoComando& sessao, const TAgendaServico& agenda, TResumoCiclo& r) {
  // The question on flagged orders is answered no: they are held back and listed.
  sessao.Dialogos->RespostaFixa = mbNo;
  TCorpEM motor(dados.NelDatabase);
  if (!motor.BuscaDadosINI()) throw ENelErro(QStringLiteral("[Armazem]"));
  motor.CarregaArqLocal();
  motor.CarregaParametros();
  const QDate hoje = Agora().date();
  const QDate de = hoje.addDays(-agenda.Dias);
  bool erro = false;
  TNelProgressoMudo progresso;
  {
    TArmazemPaginas paginas(motor);
    paginas.ConsultarMercadorias(TFiltroMercadorias{});
    Marca(paginas.CDSMercadorias, QStringLiteral("CODIGO"));
    Gera(paginas.GravarMercadorias(), r, erro);
    if (ParadaPorSinal()) return;

    TFiltroNotasCompra notas;
    notas.EmissaoDe = de;
    notas.EmissaoAte = hoje;
    if (!paginas.ConsultarNotasCompra(notas, progresso, TituloJanela)) erro = true;
    Marca(paginas.CDSNotaFiscais, QStringLiteral("NOTAFISCAL"));
    Gera(paginas.GravarNotasCompra(), r, erro);
    if (ParadaPorSinal()) return;

    TFiltroPedidos pedidos;
    pedidos.EmissaoDe = de;
    pedidos.EmissaoAte = hoje;
    const TOpcaoArquivoPedido opcoes[] = {opPedidos, opCancelamentos, opNotasSaida};
    for (const TOpcaoArquivoPedido opcao : opcoes) {
      if (ParadaPorSinal()) return;
      // Each kind from its own listing, as the page shows it after a "Gravar".
      paginas.ConsultarPedidos(pedidos, progresso);
      TNelRecordSet& dadosOpcao =
          opcao == opNotasSaida ? static_cast<TNelRecordSet&>(paginas.CDSNotasPedido) : paginas.CDSPedidos;
      Marca(dadosOpcao, QStringLiteral("NUMERO"));
      if (opcao == opPedidos) r.Retidos << Retidos(paginas.CDSPedidos);
      Gera(paginas.GravarPedidos(opcao), r, erro);
    }
  }
  for (const TTipoArquivo tipo : {tpAMercadoria, tpANotaFiscalCompra, tpAPedidos, tpAPedidoCancelado, tpANotas})
    Envia(motor, tipo, r, erro);
  if (ParadaPorSinal()) return;

  // The operator's return files: "sincronizar pedidos" and "sincronizar
  // notas-compra --sinc-estoque" on the default deposit.
  motor.LigaRetornoArmazem();
  TArmazemPaginas paginas(motor);
  TFiltroPedidos pedidos;
  pedidos.EmissaoDe = de;
  pedidos.EmissaoAte = hoje;
  paginas.ConsultarPedidos(pedidos, progresso);
  if (ParadaPorSinal()) return;
  TFiltroNotasCompra notas;
  notas.EmissaoDe = de;
  notas.EmissaoAte = hoje;
  notas.SincEstoque = true;
  notas.Deposito = motor.Config().DepositoPadrao;
  if (!paginas.ConsultarNotasCompra(notas, progresso, TituloJanela)) erro = true;
  r.Erros = r.Erros || erro;
  r.ArmazemOk = !erro;
}

// Runs a partner's steps; an outage or any other error ends the cycle's work for it.
template <class F>
bool Passo(const QString& parceiro, F passo, TResumoCiclo& r) {
  try {
    passo();
    return true;
  } catch (const ENelErro& e) {
    RegistraLog(parceiro + QStringLiteral(": ") + e.Mensagem(), Titulo(), QStringLiteral("E"));
  } catch (const std::exception& e) {
    RegistraLog(parceiro + QStringLiteral(": ") + QString::fromLocal8Bit(e.what()), Titulo(), QStringLiteral("E"));
  }
  r.Erros = true;
  return false;
}
}  // namespace

QString TResumoCiclo::Resultado() const {
  if (Interrompido) return QStringLiteral("interrompido");
  return Erros ? QStringLiteral("com erros") : QStringLiteral("ok");
}

QString TResumoCiclo::Linha() const {
  return QStringLiteral(
             "ciclo %1: pedidos enviados %2, recusados %3, falhos %4; arquivos gerados %5, enviados %6, lidos %7; "
             "movimentos de estoque %8; retidos %9")
      .arg(Resultado())
      .arg(PedidosEnviados)
      .arg(PedidosRecusados)
      .arg(PedidosFalhos)
      .arg(ArquivosGerados)
      .arg(ArquivosEnviados)
      .arg(ArquivosLidos)
      .arg(MovimentosLancados)
      .arg(Retidos.isEmpty() ? QStringLiteral("0") : QString::number(Retidos.size()) + QStringLiteral(" (") +
                                                          Retidos.join(QLatin1Char(',')) + QLatin1Char(')'));
}

TResumoCiclo ExecutaCiclo(const TAgendaServico& agenda) {
  TResumoCiclo r;
  r.Inicio = Agora();
  const int errosAntes = LinhasDeErroRegistradas();
  const TContagemTrocas contagemAntes = ContagemTrocas();
  {
    TSessaoComando sessao;
    TDMEDI& dados = sessao.Dados;
    if (!dados.ConectaBase(CaminhoEDIIni())) {
      r.Erros = true;
    } else {
      if (agenda.Pier8 && !ParadaPorSinal()) Passo(QStringLiteral("Pier8"), [&] { Pier8(dados, sessao, agenda, r); }, r);
      if (agenda.Armazem && !ParadaPorSinal())
        Passo(QStringLiteral("Armazem"), [&] { Armazem(dados, sessao, agenda, r); }, r);
    }
  }
  const TContagemTrocas contagem = ContagemTrocas();
  r.ArquivosLidos = contagem.ArquivosLidos - contagemAntes.ArquivosLidos;
  r.MovimentosLancados = contagem.MovimentosLancados - contagemAntes.MovimentosLancados;
  r.Erros = r.Erros || LinhasDeErroRegistradas() > errosAntes;
  r.Interrompido = ParadaPorSinal();
  r.Fim = Agora();
  return r;
}
