// nel-edi armazem consultar|gerar|enviar|sincronizar: the warehouse pages
// without a window. "gerar" lists as "Consultar" does, ticks the rows as the
// operator would (the selection rules apply) and presses "Gravar";
// "sincronizar" is "Consultar" with the return-file and stock routines, and
// fails when one of them logged an error.
#include <algorithm>
#include <cstdio>

#include "NelComandos.h"
#include "NelDialogos.h"
#include "NelExcecao.h"
#include "NelIniFile.h"
#include "NelSaidaTexto.h"
#include "NelSessaoComando.h"
#include "NelTrabalho.h"
#include "TArmazemPaginas.h"
#include "TOpcoesArmazem.h"
#include "untAplicacao.h"
#include "untDMEDI.h"
#include "untFuncoes.h"
#include "untUltimasTrocas.h"

namespace {
void Erro(const QString& texto) { std::fprintf(stderr, "%s\n", texto.toLocal8Bit().constData()); }

// Progress as one line on standard error: the step's text, then the rows counted.
class TProgressoLinha : public INelProgresso {
 public:
  void Texto(const QString& texto) override {
    Termina();
    if (!texto.isEmpty()) Erro(texto);
  }
  void Maximo(int maximo) override { FMaximo = maximo; }
  void Posicao(int posicao) override {
    if (FMaximo <= 0 || posicao <= 0) return;
    const int passo = posicao * 20 / FMaximo;
    if (passo == FPasso && posicao != FMaximo) return;
    FPasso = passo;
    std::fprintf(stderr, "\r%d/%d", posicao, FMaximo);
    FLinhaAberta = true;
    if (posicao == FMaximo) Termina();
  }
  ~TProgressoLinha() override { Termina(); }

 private:
  void Termina() {
    if (FLinhaAberta) std::fputc('\n', stderr);
    FLinhaAberta = false;
    FPasso = -1;
  }
  int FMaximo = 0;
  int FPasso = -1;
  bool FLinhaAberta = false;
};

TNelRecordSet& ConjuntoDeSelecao(TArmazemPaginas& p, const QString& pagina, QString& campo) {
  campo = QStringLiteral("NUMERO");
  if (pagina == QLatin1String("mercadorias")) {
    campo = QStringLiteral("CODIGO");
    return p.CDSMercadorias;
  }
  if (pagina == QLatin1String("notas-compra")) {
    campo = QStringLiteral("NOTAFISCAL");
    return p.CDSNotaFiscais;
  }
  return pagina == QLatin1String("notas-saida") ? p.CDSNotasPedido : p.CDSPedidos;
}

TTipoArquivo TipoDaPagina(const QString& pagina) {
  if (pagina == QLatin1String("mercadorias")) return tpAMercadoria;
  if (pagina == QLatin1String("notas-compra")) return tpANotaFiscalCompra;
  if (pagina == QLatin1String("cancelamentos")) return tpAPedidoCancelado;
  return pagina == QLatin1String("notas-saida") ? tpANotas : tpAPedidos;
}

// "enviar": the kind's waiting files, those named ticked, "Enviar" pressed;
// one line per file tried: NOME;enviado|falhou;reason, and per file of the
// folder whose name the generator never writes NOME;ignorado;reason (not a failure).
int Envia(TCorpEM& motor, const TOpcoesArmazem& opcoes) {
  const TTipoArquivo tipo = TipoDaPagina(opcoes.Pagina);
  TNelClientDataSet lista;
  TProgressoLinha progresso;
  TEnviosArmazem envios;
  if (tipo == tpAMercadoria) {
    envios = RodaTrabalho([&](TNelControle& c) { return motor.EnviaArquivos({}, tipo, &c); }, &progresso);
  } else {
    motor.CarregarArquivos(lista, tipo);
    QStringList recusados, ausentes;
    TArmazemPaginas::MarcaPorChave(lista, QStringLiteral("NOME"), opcoes.Selecionar, recusados, ausentes);
    for (const QString& k : ausentes) Erro(QStringLiteral("Não listado: ") + k);
    envios = RodaTrabalho([&](TNelControle& c) { return TArmazemPaginas::EnviaMarcados(motor, lista, tipo, &c); },
                          &progresso);
  }
  static const char* const kTextoTipo[] = {"enviado", "falhou", "ignorado"};
  for (const TEnvioArmazem& a : envios.Arquivos)
    std::printf("%s;%s;%s\n", a.Nome.toLocal8Bit().constData(), kTextoTipo[a.Tipo], a.Motivo.toLocal8Bit().constData());
  std::fflush(stdout);
  const bool algumFalhou =
      std::any_of(envios.Arquivos.cbegin(), envios.Arquivos.cend(), [](const auto& a) { return a.Falhou(); });
  return envios.Ok() && !algumFalhou ? 0 : 1;
}

// The last good exchange per partner, as the window's status bar shows it;
// 1 when one is overdue, for a scheduler's monitoring.
int Estado() {
  QStringList parceiros{ParceiroPier8};
  if (ArmazemAtivo()) parceiros << ParceiroArmazem;
  bool atrasada = false;
  for (const TEstadoTroca& e : EstadoDasTrocas(parceiros, AlertaHoras())) {
    const QString linha = e.Parceiro + QLatin1Char(';') + e.Ultima.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) +
                          QLatin1Char(';') + QString::fromLatin1(e.Atrasada ? "atrasado" : "em dia");
    std::printf("%s\n", linha.toLocal8Bit().constData());
    for (const QString& rotina : e.RotinasComErros)
      Erro(e.Parceiro + QStringLiteral(": a última leitura de ") + rotina + QStringLiteral(" terminou com erros."));
    atrasada = atrasada || e.Atrasada;
  }
  std::fflush(stdout);
  return atrasada ? 1 : 0;
}

// The pending items of the ticked orders, one line each on standard error.
void ImprimePendencias(TNelRecordSet& pedidos) {
  const TNelField& sel = pedidos.FieldByName(QStringLiteral("SELECIONAR"));
  const TNelField& pendencias = pedidos.FieldByName(QStringLiteral("PENDENCIAS"));
  for (pedidos.First(); !pedidos.Eof(); pedidos.Next())
    if (sel.AsString() == QLatin1String("S") && !pendencias.AsString().isEmpty())
      Erro(QStringLiteral("Pendências do pedido %1: %2")
               .arg(pedidos.FieldByName(QStringLiteral("NUMERO")).AsString(), pendencias.AsString()));
}

void Imprime(TNelRecordSet& dados) {
  dados.SetFiltered(false);  // the whole set, not the current row's part of it
  ImprimeRecordSet(dados);
}
}  // namespace

int ComandoArmazem(const QStringList& args) {
  if (args.value(0) == QLatin1String("inspecionar")) return ComandoInspecionar(args.mid(1));
  if (args.value(0) == QLatin1String("estado"))
    return args.size() == 1 ? Estado() : ErroDeUso(QString::fromLatin1(kUsoArmazem));
  TOpcoesArmazem opcoes;
  try {
    opcoes = LeOpcoesArmazem(args);
  } catch (const ENelErro& e) {
    return ErroDeUso(e.Mensagem());
  }
  TSessaoComando sessao;
  TDMEDI& dados = sessao.Dados;
  if (!ArmazemAtivo()) {
    Erro(QStringLiteral("A integração com o armazém está desligada: [Armazem] Ativo=S no EDI.ini a liga."));
    return 1;
  }
  if (!dados.ConectaBase(CaminhoEDIIni())) return 1;
  TCorpEM motor(dados.NelDatabase);
  if (!motor.BuscaDadosINI()) return 1;
  motor.CarregaArqLocal();
  motor.CarregaParametros();
  if (opcoes.Acao == QLatin1String("enviar")) return Envia(motor, opcoes);
  if (opcoes.Acao == QLatin1String("sincronizar")) motor.LigaRetornoArmazem();
  TArmazemPaginas paginas(motor);
  TProgressoLinha progresso;

  const QString& pagina = opcoes.Pagina;
  const int errosAntes = LinhasDeErroRegistradas();
  if (pagina == QLatin1String("mercadorias"))
    paginas.ConsultarMercadorias(opcoes.Mercadorias);
  else if (pagina == QLatin1String("notas-compra")) {
    if (!paginas.ConsultarNotasCompra(opcoes.NotasCompra, progresso, TituloJanela)) return 1;
  } else
    paginas.ConsultarPedidos(opcoes.Pedidos, progresso);

  if (opcoes.Acao == QLatin1String("consultar") || opcoes.Acao == QLatin1String("sincronizar")) {
    if (pagina == QLatin1String("mercadorias"))
      Imprime(paginas.CDSMercadorias);
    else if (pagina == QLatin1String("notas-compra"))
      Imprime(opcoes.Itens ? paginas.CDSNotaItens : paginas.CDSNotaFiscais);
    else
      Imprime(opcoes.Itens ? paginas.CDSItensPedido : opcoes.Notas ? paginas.CDSNotasPedido : paginas.CDSPedidos);
    std::fflush(stdout);
    return opcoes.Acao == QLatin1String("sincronizar") && LinhasDeErroRegistradas() > errosAntes ? 1 : 0;
  }

  QString campo;
  TNelRecordSet& selecao = ConjuntoDeSelecao(paginas, pagina, campo);
  QStringList recusados, ausentes;
  TArmazemPaginas::MarcaPorChave(selecao, campo, opcoes.Selecionar, recusados, ausentes);
  for (const QString& k : recusados) Erro(QStringLiteral("Seleção recusada (já enviado): ") + k);
  for (const QString& k : ausentes) Erro(QStringLiteral("Não listado: ") + k);
  if (pagina == QLatin1String("pedidos")) {
    ImprimePendencias(paginas.CDSPedidos);
    if (opcoes.ComPendencias) sessao.Dialogos->Respostas.append(mbYes);
  }

  TGeracaoArquivos resultado;
  if (pagina == QLatin1String("mercadorias"))
    resultado = paginas.GravarMercadorias();
  else if (pagina == QLatin1String("notas-compra"))
    resultado = paginas.GravarNotasCompra();
  else
    resultado = paginas.GravarPedidos(pagina == QLatin1String("pedidos")         ? opPedidos
                                      : pagina == QLatin1String("cancelamentos") ? opCancelamentos
                                                                                 : opNotasSaida);
  for (const QString& arquivo : resultado.Arquivos) std::printf("%s\n", arquivo.toLocal8Bit().constData());
  std::fflush(stdout);
  return resultado.Erro ? 1 : 0;
}
