/*
 * Sends the selected orders to the service one by one and records an outcome for each. STATUS_EDI
 * decides the message: an order without status goes out as JSON, one with status 1 goes out as its
 * invoice XML, and an accepted answer moves the status on to 1 or 2. Both messages share the same
 * path: build the envelope, post it, read the JSON in the answer, then judge it in TrataResposta.
 * The bool that travels back up tells the loop whether to go on with the next order. Log lines,
 * details and questions have the key and token masked first.
 */
#include "untPier8Transmissao.h"

#include <optional>

#include "NelAguarde.h"
#include "NelDialogos.h"
#include "NelExcecao.h"
#include "NelRecordSet.h"
#include "untFuncoes.h"
#include "untPier8Mensagens.h"
#include "untPier8Texto.h"
#include "untPier8Xml.h"

namespace {
const QString kInfo = QStringLiteral("I");
const QString kErro = QStringLiteral("E");

// The message of whatever was raised inside a step.
QString MensagemDoErro() {
  // Rethrows the exception being handled to sort it by type, so it may be called only from inside
  // a catch block; elsewhere the bare throw would end the program.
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

}  // namespace

// The answer of one post: the body as text and, when the parameters element
// held a JSON object, that object with its text.
struct TPier8Transmissao::TRespostaLida {
  QString Corpo;
  QString Resposta;
  // Empty when the answer held no JSON object, which TrataResposta reports as SemRetorno rather
  // than as a refusal.
  std::optional<QJsonObject> Json;
};

// The service's answer, the same for both messages but for the status word
// that accepts it, the status it gives the order and the log line.
bool TPier8Transmissao::TrataResposta(TNelRecordSet& tbPierPed, TEnvioPier8& envio, const TRespostaLida& lida,
                                      const QString& titulo, const TAceite& aceite) {
  // Returns true to go on with the next order. An accepted message goes on without asking; a
  // refusal or an unreadable answer leaves the choice to the user.
  const QString& numero = envio.Numero;
  if (!lida.Json) {
    envio.Tipo = TEnvioPier8::SemRetorno;
    envio.Detalhe = OcultaSegredos(lida.Corpo);
    Registra(Pier8Msg::NaoEnviouPedido(numero) + Pier8Msg::Retorno(lida.Corpo), titulo, kErro);
    return Pergunta(numero);
  }
  envio.Detalhe = OcultaSegredos(lida.Resposta);
  // The comparison is exact: a status of "pedido inserido" accepts an order, while the same words
  // in another case count as a refusal.
  if (LeCampoJSON(*lida.Json, QStringLiteral("status")) == aceite.Palavra) {
    envio.Tipo = aceite.Tipo;
    // The row on screen changes before the database does, so a second run over the same open list
    // already sees the new status and does not send this message again.
    GravaStatusNoRegistro(tbPierPed, aceite.Status);
    Registra(aceite.Mensagem + Pier8Msg::Retorno(lida.Resposta), titulo, kInfo);
    // False both without a writer and when the writer fails. The order still counts as accepted,
    // since the service has taken it; StatusGravado tells the two situations apart.
    envio.StatusGravado = FGravaStatus && FGravaStatus(numero, aceite.Status);
    return true;
  }
  envio.Tipo = TEnvioPier8::Recusado;
  Registra(Pier8Msg::NaoEnviouPedido(numero) + Pier8Msg::Retorno(lida.Resposta), titulo, kErro);
  return Pergunta(numero);
}

// Reads the order under the cursor of tbPierPed, which must stand on a row. The order cursor stays
// put, but the item cursor is left at the end of its set.
TPedidoPier8 LePedidoPier8(TNelRecordSet& tbPierPed, TNelRecordSet& tbPierPedItens) {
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
  // The window keeps the item set filtered to the current order; matching
  // the number here as well keeps the message right without that filter.
  TNelField& numero = tbPierPedItens.FieldByName(QStringLiteral("NUMERO"));
  TNelField& codigo = tbPierPedItens.FieldByName(QStringLiteral("CODIGO"));
  TNelField& qtde = tbPierPedItens.FieldByName(QStringLiteral("QTDE"));
  TNelField& peso = tbPierPedItens.FieldByName(QStringLiteral("PESO"));
  for (tbPierPedItens.First(); !tbPierPedItens.Eof(); tbPierPedItens.Next())
    if (numero.AsString() == p.Numero) p.Itens.append({codigo.AsString(), qtde.AsFloat(), peso.AsFloat()});
  return p;
}

TPier8Transmissao::TPier8Transmissao(const TConfigPier8& config, TPier8Transporte& transporte, TGravaStatus gravaStatus,
                                     const QString& sTituloJanela)
    : FConfig(config), FTransporte(transporte), FGravaStatus(std::move(gravaStatus)), FTituloJanela(sTituloJanela) {}

QString TPier8Transmissao::OcultaSegredos(QString texto) const {
  // Very short values would hide ordinary words and numbers of the line
  // instead of a secret; a real key or token is far longer.
  constexpr int kMinimo = 4;
  // Both values are masked in plain and in XML-escaped form, since an answer may echo part of the
  // envelope. A value with & in it, for instance, looks different once escaped; when escaping
  // changes nothing, the second pass is skipped.
  for (const QString& segredo : {FConfig.APIKey, FConfig.Token}) {
    if (segredo.size() < kMinimo) continue;
    texto.replace(segredo, QStringLiteral("****"));
    const QString escapado = EscapaXml(segredo);
    if (escapado != segredo) texto.replace(escapado, QStringLiteral("****"));
  }
  return texto;
}

void TPier8Transmissao::Registra(const QString& sMensagem, const QString& sTitulo, const QString& sTipo) const {
  RegistraLog(OcultaSegredos(sMensagem), sTitulo, sTipo);
}

bool TPier8Transmissao::Pergunta(const QString& sNumero) const {
  // No is the default button, and any answer other than Yes stops the run.
  return MessageDlg(OcultaSegredos(Pier8Msg::DesejaContinuar(sNumero)), FTituloJanela, TNelIcone::Pergunta,
                    mbYes | mbNo, mbNo) == mbYes;
}

// The reference points into FEnvios and holds only until the next append, so callers use it just
// while handling their own order.
TEnvioPier8& TPier8Transmissao::NovoEnvio(const QString& sNumero, bool bXml) {
  TEnvioPier8 envio;
  envio.Numero = sNumero;
  envio.Xml = bXml;
  FEnvios.append(envio);
  return FEnvios.last();
}

TPier8Transmissao::TRespostaLida TPier8Transmissao::Envia(const QString& sEndereco, const QString& sAcao,
                                                          const QString& sEnvelope) {
  // Checked before the transport is touched. The callers catch this error like a transport
  // failure, so each order sent without an address ends as Falha.
  if (FConfig.URL.isEmpty()) throw ENelErro(Pier8Msg::ErroSemURL);
  // The address and action must be set before the post, because the two messages use different
  // ones on the same transport.
  FTransporte.Aponta(sEndereco, sAcao);
  const TRespostaHttp http = FTransporte.Envia(sEnvelope.toUtf8());
  TRespostaLida lida;
  lida.Corpo = DecodificaResposta(http.Corpo, http.ContentType);
  lida.Resposta = ExtraiValorTag(FormataXml(lida.Corpo), QStringLiteral("<parameters"));
  lida.Json = LeRespostaJson(lida.Resposta);
  return lida;
}

// Changes the current row, so the cursor must still be on the order that was sent.
void TPier8Transmissao::GravaStatusNoRegistro(TNelRecordSet& tbPierPed, const QString& sStatus) {
  tbPierPed.Edit();
  tbPierPed.FieldByName(QStringLiteral("STATUS_EDI")).SetAsString(sStatus);
  tbPierPed.Post();
}

bool TPier8Transmissao::ProcessaPedido(TNelRecordSet& tbPierPed, TNelRecordSet& tbPierPedItens) {
  const QString numero = Campo(tbPierPed, "NUMERO");
  const QString& titulo = Pier8Msg::TituloPedidos;
  // The entry is made before the try, so an order that fails while its message is being built
  // still shows up in the outcome.
  TEnvioPier8& envio = NovoEnvio(numero, false);
  try {
    const QString json = MontaJsonPedido(LePedidoPier8(tbPierPed, tbPierPedItens), FConfig);
    const TRespostaLida lida =
        Envia(FConfig.EnderecoPedido(), FConfig.AcaoPedido(), MontaEnvelopePedido(FConfig.APIKey, FConfig.Token, json));
    return TrataResposta(tbPierPed, envio, lida, titulo,
                         {QStringLiteral("pedido inserido"), QStringLiteral("1"), TEnvioPier8::PedidoInserido,
                          Pier8Msg::PedidoInserido(numero)});
  } catch (...) {
    const QString mensagem = MensagemDoErro();
    envio.Tipo = TEnvioPier8::Falha;
    envio.Detalhe = OcultaSegredos(mensagem);
    Registra(Pier8Msg::NaoEnviouPedido(numero) + Pier8Msg::Excecao(mensagem), titulo, kErro);
    // A failure does not ask the user: the run goes on with the next order, unlike a refusal.
    return true;
  }
}

bool TPier8Transmissao::ProcessaXml(TNelRecordSet& tbPierPed) {
  const QString numero = Campo(tbPierPed, "NUMERO");
  const QString& titulo = Pier8Msg::TituloFaturados;
  TEnvioPier8& envio = NovoEnvio(numero, true);
  // Only CR LF pairs are dropped, and before the Base64 step, so the encoded document does not
  // carry them; a lone LF stays.
  const QString xml = Campo(tbPierPed, "XML").remove(QStringLiteral("\r\n"));
  try {
    const TRespostaLida lida = Envia(FConfig.EnderecoXml(), FConfig.AcaoXml(),
                                     MontaEnvelopeXml(FConfig.APIKey, FConfig.Token, numero, CodificaBase64(xml)));
    return TrataResposta(
        tbPierPed, envio, lida, titulo,
        {QStringLiteral("concluido"), QStringLiteral("2"), TEnvioPier8::XmlConcluido, Pier8Msg::XmlConcluido(numero)});
  } catch (...) {
    // The log line names the order only; the error stays in the run's outcome.
    envio.Tipo = TEnvioPier8::Falha;
    envio.Detalhe = OcultaSegredos(MensagemDoErro());
    Registra(Pier8Msg::NaoEnviouXml(numero), titulo, kErro);
    return true;
  }
}

void TPier8Transmissao::btnPierTransClick(TNelRecordSet& tbPierPed, TNelRecordSet& tbPierPedItens) {
  TNelAguarde rodada(tbPierPed);
  // Looked up once; the references follow the cursor through the loop.
  TNelField& sel = tbPierPed.FieldByName(QStringLiteral("SEL"));
  TNelField& status = tbPierPed.FieldByName(QStringLiteral("STATUS_EDI"));
  TNelField& chave = tbPierPed.FieldByName(QStringLiteral("CHAVE_NFE"));
  TNelField& xml = tbPierPed.FieldByName(QStringLiteral("XML"));
  for (tbPierPed.First(); !tbPierPed.Eof(); tbPierPed.Next()) {
    // Orders not marked leave no entry in the outcome, while marked ones with nothing to send are
    // entered as Pulado.
    if (sel.AsString() != QStringLiteral("S")) continue;
    bool continua = true;
    // One message at most per order and run: an order accepted here with status 1 sends its XML
    // only in a later run. Status 1 without CHAVE_NFE or XML is skipped, as is status 2.
    if (status.AsString().isEmpty())
      continua = ProcessaPedido(tbPierPed, tbPierPedItens);
    else if (status.AsString() == QStringLiteral("1") && !chave.AsString().isEmpty() && !xml.AsString().isEmpty())
      continua = ProcessaXml(tbPierPed);
    else
      NovoEnvio(Campo(tbPierPed, "NUMERO"), false).Tipo = TEnvioPier8::Pulado;
    // Orders after this one are neither sent nor entered in the outcome.
    if (!continua) break;
  }
}
