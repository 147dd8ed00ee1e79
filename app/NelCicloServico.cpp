#include "NelCicloServico.h"

#include <QDir>
#include <QFile>

#include "NelDialogos.h"
#include "NelExcecao.h"
#include "NelIniFile.h"
#include "NelPastas.h"
#include "NelRelogio.h"
#include "NelSessaoComando.h"
#include "NelSinaisTermino.h"
#include "NelTrabalho.h"
#include "TArmazemPaginas.h"
#include "TNomeArquivoArmazem.h"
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
  if (!GaranteCampoStatusEdi(dados.NelDatabase, pagina.Tabelas))
    throw ENelErro(QStringLiteral("o campo STATUS_EDI do ERP não está pronto."));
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

// Ticks the rows `novo` accepts, as the operator's clicks would (the page's
// selection rules apply).
template <class F>
void Marca(TNelRecordSet& dados, F novo) {
  if (!dados.Active()) return;
  dados.SetFiltered(false);
  for (dados.First(); !dados.Eof(); dados.Next())
    if (novo(dados)) TArmazemPaginas::Marca(dados, true);
}

// Unattended, only what was never handed to the operator: an order or
// outbound invoice without status (one the operator rejected waits for a
// person at the window, or it would go back every cycle).
// A file already waiting in Gerados is sent as it is, not written again.
bool SemStatus(TNelRecordSet& dados, const char* pasta, QString (*nome)(const QString&)) {
  if (!dados.FieldByName(QStringLiteral("STATUS")).AsString().isEmpty()) return false;
  return !QFile::exists(CaminhoNaHome(QString::fromLatin1(pasta)) +
                        nome(dados.FieldByName(QStringLiteral("NUMERO")).AsString()));
}

// A purchase invoice whose file was made before (waiting in Gerados or sent,
// by the invoice and purchase order of its name), or whose stock is booked, is
// not made again: the folders are the record, the window's runs included.
bool NotaCompraNova(TNelRecordSet& notas) {
  if (notas.FieldByName(QStringLiteral("SINC_ESTOQUE")).AsString() == QLatin1String("S")) return false;
  const QString filtro = notas.FieldByName(QStringLiteral("NOTAFISCAL")).AsString() + QStringLiteral("_*_") +
                         notas.FieldByName(QStringLiteral("ORDEM_COMPRA")).AsString() + QStringLiteral(".txt");
  for (const char* pasta : {"Gerados/Nota_entra", "Enviados/Nota_entra"})
    if (!QDir(CaminhoNaHome(QString::fromLatin1(pasta))).entryList({filtro}, QDir::Files).isEmpty()) return false;
  return true;
}

// The goods file is the operator's whole catalogue: made again it goes only
// when it differs from the one last sent.
void DescartaMercadoriasIguais(TGeracaoArquivos& g) {
  const QString gerado = CaminhoNaHome(QStringLiteral("Gerados/Mercadorias/mercadorias.txt"));
  QFile novo(gerado), enviado(CaminhoNaHome(QStringLiteral("Enviados/Mercadorias/mercadorias.txt")));
  if (g.Erro || !novo.open(QIODevice::ReadOnly) || !enviado.open(QIODevice::ReadOnly)) return;
  if (novo.readAll() != enviado.readAll()) return;
  novo.close();
  if (QFile::remove(gerado)) g.Arquivos.removeAll(gerado);
}

void Gera(const TGeracaoArquivos& g, TResumoCiclo& r, bool& erro) {
  r.ArquivosGerados += static_cast<int>(g.Arquivos.size());
  erro = erro || g.Erro;
}

void Envia(TCorpEM& motor, TTipoArquivo tipo, TResumoCiclo& r, bool& erro) {
  if (ParadaPorSinal()) return;
  TNelClientDataSet lista;
  motor.CarregarArquivos(lista, tipo);
  // Nothing waiting: no connection to the server.
  if (!lista.Active() || lista.IsEmpty()) return;
  TEnviosArmazem envios;
  if (tipo == tpAMercadoria) {
    envios = RodaTrabalho([&](TNelControle& c) { return motor.EnviaArquivos({}, tipo, &c); });
  } else {
    Marca(lista, [](TNelRecordSet&) { return true; });
    envios = RodaTrabalho([&](TNelControle& c) { return TArmazemPaginas::EnviaMarcados(motor, lista, tipo, &c); });
  }
  for (const TEnvioArmazem& a : envios.Arquivos) {
    if (a.Tipo == TEnvioArmazem::Enviado) ++r.ArquivosEnviados;
    erro = erro || a.Falhou();
  }
  erro = erro || (!envios.Ok() && !ParadaPorSinal());
}

// Each page is listed once, with its return-file routines on (the
// "sincronizar" of the command line: the operator's answers read, stock
// booked from storage files into the default deposit), and its new rows are
// written from that listing; then every waiting file is sent. Cancellations
// are the operator's decision, which the ERP does not record: the service
// sends the ones made at the window and makes none.
void Armazem(TDMEDI& dados, TSessaoComando& sessao, const TAgendaServico& agenda, TResumoCiclo& r) {
  // The question on flagged orders is answered no: they are held back and listed.
  sessao.Dialogos->RespostaFixa = mbNo;
  TCorpEM motor(dados.NelDatabase);
  if (!motor.BuscaDadosINI()) throw ENelErro(QStringLiteral("as chaves do armazém no EDI.ini não foram lidas."));
  motor.CarregaArqLocal();
  motor.CarregaParametros();
  motor.LigaRetornoArmazem();
  const QDate hoje = Agora().date();
  const QDate de = hoje.addDays(-agenda.Dias);
  bool erro = false;
  TNelProgressoMudo progresso;
  {
    TArmazemPaginas paginas(motor);
    paginas.ConsultarMercadorias(TFiltroMercadorias{});
    Marca(paginas.CDSMercadorias, [](TNelRecordSet&) { return true; });
    TGeracaoArquivos mercadorias = paginas.GravarMercadorias();
    DescartaMercadoriasIguais(mercadorias);
    Gera(mercadorias, r, erro);
    if (ParadaPorSinal()) return;

    TFiltroNotasCompra notas;
    notas.EmissaoDe = de;
    notas.EmissaoAte = hoje;
    notas.SincEstoque = true;
    notas.Deposito = motor.Config().DepositoPadrao;
    if (!paginas.ConsultarNotasCompra(notas, progresso, TituloJanela)) erro = true;
    Marca(paginas.CDSNotaFiscais, NotaCompraNova);
    // "Gravar" with nothing ticked logs an error: an idle cycle does not press it.
    if (!TArmazemPaginas::LinhasMarcadas(paginas.CDSNotaFiscais).isEmpty()) Gera(paginas.GravarNotasCompra(), r, erro);
    if (ParadaPorSinal()) return;

    TFiltroPedidos pedidos;
    pedidos.EmissaoDe = de;
    pedidos.EmissaoAte = hoje;
    paginas.ConsultarPedidos(pedidos, progresso);
    if (ParadaPorSinal()) return;
    Marca(paginas.CDSPedidos,
          [](TNelRecordSet& d) { return SemStatus(d, "Gerados/Pedidos/", NomeArquivoArmazem::DoPedido); });
    const QStringList retidos = Retidos(paginas.CDSPedidos);
    r.Retidos << retidos;
    if (TArmazemPaginas::LinhasMarcadas(paginas.CDSPedidos).size() > retidos.size())
      Gera(paginas.GravarPedidos(opPedidos), r, erro);
    Marca(paginas.CDSNotasPedido,
          [](TNelRecordSet& d) { return SemStatus(d, "Gerados/Notas/", NomeArquivoArmazem::DaNotaSaida); });
    if (!TArmazemPaginas::LinhasMarcadas(paginas.CDSNotasPedido).isEmpty())
      Gera(paginas.GravarPedidos(opNotasSaida), r, erro);
  }
  for (const TTipoArquivo tipo : {tpAMercadoria, tpANotaFiscalCompra, tpAPedidos, tpAPedidoCancelado, tpANotas})
    Envia(motor, tipo, r, erro);
  r.Erros = r.Erros || erro;
  r.ArmazemOk = !erro && !ParadaPorSinal();
}

// Runs a partner's steps; an outage or any other error ends the cycle's work
// for it. A lost ERP connection ends the whole cycle (every later step would
// meet it too): logged once, and the next cycle connects again.
enum class TFimPasso { Ok, Falhou, ConexaoPerdida };

template <class F>
TFimPasso Passo(const QString& parceiro, F passo, TResumoCiclo& r) {
  try {
    passo();
    return TFimPasso::Ok;
  } catch (const ENelConexaoPerdida& e) {
    RegistraConexaoPerdida(e.Mensagem());
    r.Erros = true;
    return TFimPasso::ConexaoPerdida;
  } catch (const ENelErro& e) {
    RegistraLog(parceiro + QStringLiteral(": ") + e.Mensagem(), Titulo(), QStringLiteral("E"));
  } catch (const std::exception& e) {
    RegistraLog(parceiro + QStringLiteral(": ") + QString::fromLocal8Bit(e.what()), Titulo(), QStringLiteral("E"));
  }
  r.Erros = true;
  return TFimPasso::Falhou;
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
      .arg(Retidos.isEmpty() ? QStringLiteral("0")
                             : QString::number(Retidos.size()) + QStringLiteral(" (") + Retidos.join(QLatin1Char(',')) +
                                   QLatin1Char(')'));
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
      // An ERP outage: in the daily log too, for the administrator who reads it there.
      const QStringList textos = sessao.Dialogos->Textos();
      RegistraLog(textos.isEmpty() ? QStringLiteral("ERP") : textos.last(), Titulo(), QStringLiteral("E"));
      r.Erros = true;
    } else {
      TFimPasso pier8 = TFimPasso::Ok;
      if (agenda.Pier8 && !ParadaPorSinal())
        pier8 = Passo(
            QStringLiteral("Pier8"), [&] { Pier8(dados, sessao, agenda, r); }, r);
      if (agenda.Armazem && !ParadaPorSinal() && pier8 != TFimPasso::ConexaoPerdida)
        Passo(
            QStringLiteral("Armazem"), [&] { Armazem(dados, sessao, agenda, r); }, r);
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
