#pragma once
// The texts of the Pier8 transmission: log titles, log lines, questions and
// errors, in one place so that the code and the tests share them.
#include <QString>

namespace Pier8Msg {
inline const QString TituloPedidos = QStringLiteral("EnviarPedidosPendentes");
inline const QString TituloFaturados = QStringLiteral("EnviarPedidosFaturadosNF");
inline const QString TituloStatus = QStringLiteral("AtualizaStatusPedido");

inline QString NaoEnviouPedido(const QString& numero) {
  return QStringLiteral("Não foi possível enviar o pedido ") + numero;
}
inline QString Retorno(const QString& texto) { return QStringLiteral(" Retorno ") + texto; }
inline QString Excecao(const QString& texto) { return QStringLiteral(" Exceção ") + texto; }
inline QString PedidoInserido(const QString& numero) { return QStringLiteral("Pedido Inserido ") + numero; }
inline QString XmlConcluido(const QString& numero) {
  return QStringLiteral("Concluido. Vinculo do xml ao pedido ") + numero;
}
inline QString NaoEnviouXml(const QString& numero) {
  return QStringLiteral("Não foi possível enviar o XML da nota do pedido ") + numero;
}
// The run's line while an order travels: the n-th of the run's m ticked orders.
inline QString EnviandoPedido(const QString& numero, int atual, int total) {
  return QStringLiteral("Enviando o pedido %1 (%2 de %3)").arg(numero, QString::number(atual), QString::number(total));
}
inline QString EnviandoXml(const QString& numero, int atual, int total) {
  return QStringLiteral("Enviando o XML da nota do pedido %1 (%2 de %3)")
      .arg(numero, QString::number(atual), QString::number(total));
}
inline QString DesejaContinuar(const QString& numero) {
  return NaoEnviouPedido(numero) + QStringLiteral(". Deseja Continuar?");
}
inline QString StatusAtualizado(const QString& numero, const QString& status) {
  return QStringLiteral("Atualizado o status de envio do pedido ") + numero + QStringLiteral(" para ") + status;
}
inline QString StatusNaoAtualizado(const QString& numero) {
  return QStringLiteral("Não foi possível atualizar o status do pedido ") + numero;
}
// An accepted order whose status the ERP did not take (it will be sent again).
inline QString StatusNaoGravado(const QString& numero) {
  return QStringLiteral("O Pier8 aceitou o pedido ") + numero +
         QStringLiteral(", mas o STATUS_EDI não foi gravado no ERP (veja AtualizaStatusPedido no registro).");
}
// The connection went while the status's commit waited for its answer.
inline QString StatusIncerto(const QString& numero) {
  return QStringLiteral("O Pier8 aceitou o pedido ") + numero +
         QStringLiteral(
             ", mas a resposta da gravação do STATUS_EDI se perdeu (status incerto): confira o STATUS_EDI do pedido "
             "no ERP antes de transmitir de novo.");
}
inline QString PedidoEmUso(const QString& numero) {
  return QStringLiteral("Pedido ") + numero + QStringLiteral(" em uso por outra transmissão; não foi enviado");
}
inline QString PedidoJaEnviado(const QString& numero, const QString& status) {
  return QStringLiteral("Pedido ") + numero + QStringLiteral(" já enviado por outra transmissão (STATUS_EDI ") +
         status + QStringLiteral("); não foi enviado de novo");
}
inline QString CampoJsonIlegivel(const QString& nome, const QString& erro) {
  return QStringLiteral("Não foi possivel encontrar o campo no JSON: ") + nome + QStringLiteral(" Erro: ") + erro;
}

// Errors of our own making (the transport's messages come from libcurl or the server).
inline const QString ErroNaoObjeto = QStringLiteral("O retorno não é um objeto JSON.");
inline const QString ErroCampoObjeto = QStringLiteral("O valor do campo é um objeto JSON.");
inline const QString ErroCampoMatriz = QStringLiteral("O valor do campo é uma matriz JSON.");
inline QString ErroXmlMalFormado(const QString& erro, qint64 linha, qint64 coluna) {
  return QStringLiteral("XML mal formado na linha %1, coluna %2: %3").arg(linha).arg(coluna).arg(erro);
}
inline const QString ErroSemURL =
    QStringLiteral("O endereço do serviço Pier8 não está configurado (chave URL da seção Pier8 do EDI.ini).");
inline const QString ErroURLNaoHttps =
    QStringLiteral("O endereço do serviço Pier8 deve começar com https:// (chave URL da seção Pier8 do EDI.ini).");
// Plain concatenation: the address may hold "%" signs that arg() would take as markers.
inline QString ErroTempoConexao(long segundos, const QString& url) {
  return QStringLiteral("Tempo limite de conexão esgotado (%1 s) - URL:").arg(segundos) + url;
}
inline QString ErroSemDados(long segundos, const QString& url) {
  return QStringLiteral("O serviço ficou %1 s sem enviar dados - URL:").arg(segundos) + url;
}
inline QString ErroTempoTotal(long segundos, const QString& url) {
  return QStringLiteral("Tempo limite da requisição esgotado (%1 s) - URL:").arg(segundos) + url;
}
inline QString ErroRespostaGrande(qint64 bytes, const QString& url) {
  return QStringLiteral("O retorno do serviço passou do limite de %1 bytes - URL:").arg(bytes) + url;
}
inline QString ErroCaiuDepoisDoEnvio(const QString& url) {
  return QStringLiteral(
             "A conexão com o serviço caiu depois do envio; a mensagem não foi reenviada (confira no serviço se ela "
             "chegou) - URL:") +
         url;
}
inline const QString ErroXmlVazio = QStringLiteral("O retorno do serviço está vazio.");
}  // namespace Pier8Msg
