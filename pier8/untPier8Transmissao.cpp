#include "untPier8Transmissao.h"

#include <algorithm>
#include <optional>

#include "NelAguarde.h"
#include "NelDialogos.h"
#include "NelExcecao.h"
#include "NelRecordSet.h"
#include "untFuncoes.h"
#include "untPier8Mensagens.h"
#include "untPier8Texto.h"
#include "untPier8Xml.h"
#include "untUltimasTrocas.h"

namespace {
const QString kInfo = QStringLiteral("I");
const QString kErro = QStringLiteral("E");

// The message of whatever was raised inside a step.
QString MensagemDoErro() {
  try {
    throw;
  } catch (const ENelErro& e) {
    return e.Mensagem();
  } catch (const std::exception& e) {
    return QString::fromLocal8Bit(e.what());
  } catch (...) {
    return QStringLiteral("Erro desconhecido.");
  }
}

QString Campo(const TNelRecordSet& rs, const char* nome) { return rs.FieldByName(QLatin1String(nome)).AsString(); }

// Releases the order's claim when its step ends, whatever the outcome (a claim
// whose status was committed has nothing left to release).
struct TFimReserva {
  TPier8Reserva* reserva;
  ~TFimReserva() {
    if (reserva) reserva->Libera();
  }
};

// Every form in which the service or the transport may echo a secret back: as
// given, inside a JSON string ("\\" and "\"" escaped, "/" also as "\/"), and
// each of these as XML text. Longest first, so that no form is half hidden by
// a shorter one.
QStringList FormasDosSegredos(const QStringList& segredos) {
  // Very short values would hide ordinary words and numbers of the line
  // instead of a secret; a real key or token is far longer.
  constexpr int kMinimo = 4;
  QStringList formas;
  for (const QString& segredo : segredos) {
    if (segredo.size() < kMinimo) continue;
    QString json = segredo;
    json.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    const QString jsonBarra = QString(json).replace(QLatin1Char('/'), QStringLiteral("\\/"));
    for (const QString& forma : {segredo, json, jsonBarra})
      for (const QString& texto : {forma, EscapaXml(forma)})
        if (!formas.contains(texto)) formas << texto;
  }
  std::sort(formas.begin(), formas.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
  return formas;
}
}  // namespace

// The answer of one post: the body as text and, when the parameters element
// held a JSON object, that object with its text.
struct TPier8Transmissao::TRespostaLida {
  QString Corpo;
  QString Resposta;
  std::optional<QJsonObject> Json;
};

// The service's answer, the same for both messages but for the status word
// that accepts it, the status it gives the order and the log line.
bool TPier8Transmissao::TrataResposta(TNelRecordSet& tbPierPed, TEnvioPier8& envio, const TRespostaLida& lida,
                                      const QString& titulo, const TAceite& aceite) {
  const QString& numero = envio.Numero;
  if (!lida.Json) {
    envio.Tipo = TEnvioPier8::SemRetorno;
    envio.Detalhe = OcultaSegredos(lida.Corpo);
    Registra(Pier8Msg::NaoEnviouPedido(numero) + Pier8Msg::Retorno(lida.Corpo), titulo, kErro);
    return Pergunta(numero);
  }
  envio.Detalhe = OcultaSegredos(lida.Resposta);
  if (LeCampoJSON(*lida.Json, QStringLiteral("status")) == aceite.Palavra) {
    envio.Tipo = aceite.Tipo;
    GravaStatusNoRegistro(tbPierPed, aceite.Status);
    Registra(aceite.Mensagem + Pier8Msg::Retorno(lida.Resposta), titulo, kInfo);
    RegistraTroca(ParceiroPier8);
    envio.StatusGravado = FGravaStatus && FGravaStatus(numero, aceite.Status);
    if (!envio.StatusGravado) envio.MotivoStatus = Pier8Msg::StatusNaoGravado(numero);
    return true;
  }
  envio.Tipo = TEnvioPier8::Recusado;
  Registra(Pier8Msg::NaoEnviouPedido(numero) + Pier8Msg::Retorno(lida.Resposta), titulo, kErro);
  return Pergunta(numero);
}

namespace {
// The order record's fields of the message, without its items.
TPedidoPier8 LeCamposPedido(const TNelRecordSet& tbPierPed) {
  TPedidoPier8 p;
  p.Numero = Campo(tbPierPed, "NUMERO");
  p.DtEmissao = tbPierPed.FieldByName(QStringLiteral("DT_EMISSAO")).AsDateTime();
  p.Cnpj = Campo(tbPierPed, "CNPJ");
  p.Nome = Campo(tbPierPed, "NOME");
  p.Endereco = Campo(tbPierPed, "ENDERECO");
  p.NumEnd = Campo(tbPierPed, "NUM_END");
  p.Bairro = Campo(tbPierPed, "BAIRRO");
  p.Complemento = Campo(tbPierPed, "COMPLEMENTO");
  p.NomeCid = Campo(tbPierPed, "NOME_CID");
  p.CodEst = Campo(tbPierPed, "COD_EST");
  p.Cep = Campo(tbPierPed, "CEP");
  p.Email = Campo(tbPierPed, "EMAIL");
  p.Transportadora = Campo(tbPierPed, "TRANSPORTADORA");
  p.Contato = Campo(tbPierPed, "CONTATO");
  p.Cotacao = Campo(tbPierPed, "COTACAO");
  return p;
}

// Walks the item set as it stands (filtered or not), from first to last,
// handing each record's order number and item to `recebe`.
template <typename F>
void PercorreItens(TNelRecordSet& tbPierPedItens, F recebe) {
  TNelField& numero = tbPierPedItens.FieldByName(QStringLiteral("NUMERO"));
  TNelField& codigo = tbPierPedItens.FieldByName(QStringLiteral("CODIGO"));
  TNelField& qtde = tbPierPedItens.FieldByName(QStringLiteral("QTDE"));
  TNelField& peso = tbPierPedItens.FieldByName(QStringLiteral("PESO"));
  for (tbPierPedItens.First(); !tbPierPedItens.Eof(); tbPierPedItens.Next())
    recebe(numero.AsString(), TItemPedidoPier8{codigo.AsString(), qtde.AsFloat(), peso.AsFloat()});
}
}  // namespace

TPedidoPier8 LePedidoPier8(TNelRecordSet& tbPierPed, TNelRecordSet& tbPierPedItens) {
  TPedidoPier8 p = LeCamposPedido(tbPierPed);
  // The window keeps the item set filtered to the current order; matching
  // the number here as well keeps the message right without that filter.
  PercorreItens(tbPierPedItens, [&p](const QString& numero, TItemPedidoPier8 item) {
    if (numero == p.Numero) p.Itens.append(std::move(item));
  });
  return p;
}

TItensPorPedido LeItensPorPedido(TNelRecordSet& tbPierPedItens) {
  const bool filtrado = tbPierPedItens.Filtered();
  tbPierPedItens.SetFiltered(false);
  TItensPorPedido itens;
  PercorreItens(tbPierPedItens,
                [&itens](const QString& numero, TItemPedidoPier8 item) { itens[numero].append(std::move(item)); });
  tbPierPedItens.SetFiltered(filtrado);
  return itens;
}

TPier8Transmissao::TPier8Transmissao(const TConfigPier8& config, TPier8Transporte& transporte, TGravaStatus gravaStatus,
                                     const QString& sTituloJanela)
    : FConfig(config),
      FTransporte(transporte),
      FGravaStatus(std::move(gravaStatus)),
      FTituloJanela(sTituloJanela),
      FFormasSegredo(FormasDosSegredos({config.APIKey, config.Token})) {}

QString TPier8Transmissao::OcultaSegredos(QString texto) const {
  for (const QString& forma : FFormasSegredo) texto.replace(forma, QStringLiteral("****"));
  return texto;
}

void TPier8Transmissao::Registra(const QString& sMensagem, const QString& sTitulo, const QString& sTipo) const {
  RegistraLog(OcultaSegredos(sMensagem), sTitulo, sTipo);
}

bool TPier8Transmissao::Pergunta(const QString& sNumero) const {
  return MessageDlg(OcultaSegredos(Pier8Msg::DesejaContinuar(sNumero)), FTituloJanela, TNelIcone::Pergunta,
                    mbYes | mbNo, mbNo) == mbYes;
}

TEnvioPier8& TPier8Transmissao::NovoEnvio(const QString& sNumero, bool bXml) {
  TEnvioPier8 envio;
  envio.Numero = sNumero;
  envio.Xml = bXml;
  FEnvios.append(envio);
  return FEnvios.last();
}

TPier8Transmissao::TRespostaLida TPier8Transmissao::Envia(const QString& sEndereco, const QString& sAcao,
                                                          const QString& sEnvelope) {
  if (FConfig.URL.isEmpty()) throw ENelErro(Pier8Msg::ErroSemURL);
  // The key and the token travel in the envelope: never in clear, never to a file.
  if (!FConfig.URL.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
    throw ENelErro(Pier8Msg::ErroURLNaoHttps);
  FTransporte.Aponta(sEndereco, sAcao);
  const TRespostaHttp http = FTransporte.Envia(sEnvelope.toUtf8());
  TRespostaLida lida;
  lida.Corpo = DecodificaResposta(http.Corpo, http.ContentType);
  lida.Resposta = ExtraiParameters(lida.Corpo);
  lida.Json = LeRespostaJson(lida.Resposta);
  return lida;
}

bool TPier8Transmissao::Reserva(TNelRecordSet& tbPierPed, TEnvioPier8& envio, const QString& sStatusListado,
                                const QString& titulo) {
  if (!FReserva) return true;
  QString atual;
  switch (FReserva->Reserva(envio.Numero, sStatusListado, atual)) {
    case TPier8Reserva::Reservado:
      return true;
    case TPier8Reserva::EmUso:
      envio.Tipo = TEnvioPier8::EmUso;
      Registra(Pier8Msg::PedidoEmUso(envio.Numero), titulo, kInfo);
      return false;
    case TPier8Reserva::StatusMudou:
      envio.Tipo = TEnvioPier8::JaEnviado;
      envio.Detalhe = atual;
      GravaStatusNoRegistro(tbPierPed, atual);  // the list shows what the ERP holds
      Registra(Pier8Msg::PedidoJaEnviado(envio.Numero, atual), titulo, kInfo);
      return false;
  }
  return false;
}

void TPier8Transmissao::PerdeuConexao(TEnvioPier8& envio, const ENelConexaoPerdida& erro, const QString& titulo) const {
  if (envio.Tipo != TEnvioPier8::PedidoInserido && envio.Tipo != TEnvioPier8::XmlConcluido) {
    // Not sent: the claim or the list read failed first.
    envio.Tipo = TEnvioPier8::Falha;
    envio.Detalhe = erro.Mensagem();
    return;
  }
  envio.StatusGravado = false;
  envio.StatusIncerto = erro.CommitIncerto();
  envio.MotivoStatus =
      (erro.CommitIncerto() ? Pier8Msg::StatusIncerto(envio.Numero) : Pier8Msg::StatusNaoGravado(envio.Numero)) +
      QLatin1Char(' ') + erro.Mensagem();
  if (erro.CommitIncerto()) Registra(Pier8Msg::StatusIncerto(envio.Numero), titulo, kErro);
}

void TPier8Transmissao::GravaStatusNoRegistro(TNelRecordSet& tbPierPed, const QString& sStatus) {
  tbPierPed.Edit();
  tbPierPed.FieldByName(QStringLiteral("STATUS_EDI")).SetAsString(sStatus);
  tbPierPed.Post();
}

bool TPier8Transmissao::ProcessaPedido(TNelRecordSet& tbPierPed, TNelRecordSet& tbPierPedItens) {
  const QString numero = Campo(tbPierPed, "NUMERO");
  const QString& titulo = Pier8Msg::TituloPedidos;
  TEnvioPier8& envio = NovoEnvio(numero, false);
  const TFimReserva fim{FReserva};
  try {
    if (!Reserva(tbPierPed, envio, QString(), titulo)) return true;
    TPedidoPier8 pedido = FItensDaRodada ? LeCamposPedido(tbPierPed) : LePedidoPier8(tbPierPed, tbPierPedItens);
    if (FItensDaRodada) pedido.Itens = FItensDaRodada->value(numero);
    const QString json = MontaJsonPedido(pedido, FConfig);
    const TRespostaLida lida =
        Envia(FConfig.EnderecoPedido(), FConfig.AcaoPedido(), MontaEnvelopePedido(FConfig.APIKey, FConfig.Token, json));
    return TrataResposta(tbPierPed, envio, lida, titulo,
                         {QStringLiteral("pedido inserido"), QStringLiteral("1"), TEnvioPier8::PedidoInserido,
                          Pier8Msg::PedidoInserido(numero)});
  } catch (const ENelConexaoPerdida& e) {
    PerdeuConexao(envio, e, titulo);
    throw;
  } catch (...) {
    const QString mensagem = MensagemDoErro();
    envio.Tipo = TEnvioPier8::Falha;
    envio.Detalhe = OcultaSegredos(mensagem);
    Registra(Pier8Msg::NaoEnviouPedido(numero) + Pier8Msg::Excecao(mensagem), titulo, kErro);
    return true;
  }
}

bool TPier8Transmissao::ProcessaXml(TNelRecordSet& tbPierPed) {
  const QString numero = Campo(tbPierPed, "NUMERO");
  const QString& titulo = Pier8Msg::TituloFaturados;
  TEnvioPier8& envio = NovoEnvio(numero, true);
  const QString xml = Campo(tbPierPed, "XML").remove(QStringLiteral("\r\n"));
  const TFimReserva fim{FReserva};
  try {
    if (!Reserva(tbPierPed, envio, QStringLiteral("1"), titulo)) return true;
    const TRespostaLida lida = Envia(FConfig.EnderecoXml(), FConfig.AcaoXml(),
                                     MontaEnvelopeXml(FConfig.APIKey, FConfig.Token, numero, CodificaBase64(xml)));
    return TrataResposta(
        tbPierPed, envio, lida, titulo,
        {QStringLiteral("concluido"), QStringLiteral("2"), TEnvioPier8::XmlConcluido, Pier8Msg::XmlConcluido(numero)});
  } catch (const ENelConexaoPerdida& e) {
    PerdeuConexao(envio, e, titulo);
    throw;
  } catch (...) {
    // The log line names the order only; the error stays in the run's outcome.
    envio.Tipo = TEnvioPier8::Falha;
    envio.Detalhe = OcultaSegredos(MensagemDoErro());
    Registra(Pier8Msg::NaoEnviouXml(numero), titulo, kErro);
    return true;
  }
}

void TPier8Transmissao::TransmitePedidos(TNelRecordSet& tbPierPed, TNelRecordSet& tbPierPedItens) {
  TNelAguarde rodada(tbPierPed);
  // The items are read once for the run. Filtering the item set to each order,
  // as the window's after-scroll event does, would scan all of it per order;
  // the event runs once at the end, so the items follow the current order again.
  const TItensPorPedido itens = LeItensPorPedido(tbPierPedItens);
  struct TFimRodada {
    TPier8Transmissao& envio;
    TNelRecordSet& ped;
    TNelDataSetNotifyEvent afterScroll;
    ~TFimRodada() {
      envio.FItensDaRodada = nullptr;
      ped.AfterScroll = afterScroll;
      if (afterScroll && ped.Active() && !ped.IsEmpty()) afterScroll(ped);
    }
  } fim{*this, tbPierPed, std::move(tbPierPed.AfterScroll)};
  tbPierPed.AfterScroll = nullptr;
  FItensDaRodada = &itens;

  TNelField& sel = tbPierPed.FieldByName(QStringLiteral("SEL"));
  TNelField& status = tbPierPed.FieldByName(QStringLiteral("STATUS_EDI"));
  TNelField& chave = tbPierPed.FieldByName(QStringLiteral("CHAVE_NFE"));
  TNelField& xml = tbPierPed.FieldByName(QStringLiteral("XML"));
  int total = 0, atual = 0;
  if (FProgresso) {
    for (tbPierPed.First(); !tbPierPed.Eof(); tbPierPed.Next())
      if (sel.AsString() == QStringLiteral("S")) ++total;
    FProgresso->Maximo(total);
  }
  for (tbPierPed.First(); !tbPierPed.Eof(); tbPierPed.Next()) {
    if (sel.AsString() != QStringLiteral("S")) continue;
    // The safe point: the last order's claim, post and status are behind.
    if (FControle && FControle->ParadaPedida()) break;
    const bool pedido = status.AsString().isEmpty();
    const bool xmlDaNota =
        status.AsString() == QStringLiteral("1") && !chave.AsString().isEmpty() && !xml.AsString().isEmpty();
    if (FProgresso) {
      const QString numero = Campo(tbPierPed, "NUMERO");
      ++atual;
      FProgresso->Texto(xmlDaNota ? Pier8Msg::EnviandoXml(numero, atual, total)
                                  : Pier8Msg::EnviandoPedido(numero, atual, total));
      FProgresso->Posicao(atual - 1);  // the n-th is on its way, not done
    }
    bool continua = true;
    if (pedido)
      continua = ProcessaPedido(tbPierPed, tbPierPedItens);
    else if (xmlDaNota)
      continua = ProcessaXml(tbPierPed);
    else
      NovoEnvio(Campo(tbPierPed, "NUMERO"), false).Tipo = TEnvioPier8::Pulado;
    if (!continua) break;
  }
}
