/*
 * Holds the operator-facing and log texts for each outcome of sending generated files: connection,
 * upload, size check, rename, move to enviados and document status. Fixed outcomes are string
 * constants, while those that name a file or folder are functions that build the sentence on each
 * call. Nothing here keeps state or logs, so the caller picks the text that matches how far the
 * send got. Several texts are fragments that expect a cause after them.
 */
#pragma once
// The texts of sending files to the operator's FTP server.
#include <QString>

namespace ArmazemEnvioMsg {
inline const QString ErroCarregar = QStringLiteral("Não foi possível carregar os arquivos dos pedidos.");
inline const QString Inicio = QStringLiteral("Iniciando o envio dos arquivos.");
inline const QString Fim = QStringLiteral("Fim do envio dos arquivos.");
inline const QString Conectado = QStringLiteral("Conectado no FTP.");
// Ends in a space so that a cause can be appended directly; trimming it would run the two
// sentences together.
inline const QString LogSemConexao = QStringLiteral("Não foi possível conecta no FTP. ");
inline const QString SemConexao = QStringLiteral("Não foi possível conectar no FTP. ");
inline QString SemPasta(const QString& pasta) {
  return QStringLiteral("Não foi possível acessar a pasta ") + pasta + QStringLiteral(" no FTP. ");
}
inline const QString MercadoriaNaoEnviada =
    QStringLiteral("Não foi possível enviar o arquivo mercadorias.txt para o ftp.");
inline const QString MercadoriaMovida = QStringLiteral("Arquivo mercadorias.txt movido para pasta enviados.");
// Says that the upload did succeed, unlike ErroMoverMercadoria below, which reports only the
// failed move.
inline const QString MercadoriaNaoMovida =
    QStringLiteral("Arquivo mercadorias.txt enviado para o ftp, porém não foi possível mover para pasta enviados.");
inline const QString ErroMoverMercadoria =
    QStringLiteral("Não foi possível mover o arquivo mercadorias.txt para pasta enviados.");
inline const QString MercadoriaEnviada =
    QStringLiteral("Arquivo de mercadorias enviado para o ftp e movido para pasta enviados.");
inline QString Enviado(const QString& nome) {
  return QStringLiteral("Arquivo ") + nome + QStringLiteral(" enviado para o FTP.");
}
// For a file found on the server from an earlier send: it tells the operator that this run made no
// second upload.
inline QString JaEnviado(const QString& nome) {
  return QStringLiteral("Arquivo ") + nome +
         QStringLiteral(" já estava no FTP (enviado antes); não foi enviado de novo.");
}
inline QString NaoEnviado(const QString& nome) {
  return QStringLiteral("Não foi possível enviar o arquivo ") + nome + QStringLiteral(" para o FTP.");
}
// The server's copy of an upload is not the whole file.
inline QString NaoConfirmado(const QString& nome) {
  return QStringLiteral("Não foi possível confirmar o envio do arquivo ") + nome +
         QStringLiteral(" (tamanho remoto diferente).");
}
inline QString Movido(const QString& nome) {
  return QStringLiteral("Arquivo ") + nome + QStringLiteral(" movido para pasta enviados");
}
inline QString NaoMovido(const QString& nome) {
  return QStringLiteral("Arquivo ") + nome +
         QStringLiteral(" enviado para o ftp, porém não foi possível mover para pasta enviados.");
}
inline QString ErroMover(const QString& nome) {
  return QStringLiteral("Não foi possível mover o arquivo ") + nome + QStringLiteral(" para pasta enviados.");
}
// The upload reached the server but its document's status could not be written.
inline QString StatusNaoGravado(const QString& nome) {
  // Promises that the file stays in Gerados and that the next send writes only the status. Use it
  // only where the upload has been recorded; otherwise StatusNaoGravadoSemRegistro is the true
  // text.
  return QStringLiteral("Arquivo ") + nome +
         QStringLiteral(
             " enviado para o FTP, porém não foi possível gravar o status do documento; o arquivo "
             "ficou em Gerados e o próximo envio só grava o status, sem enviá-lo de novo.");
}
// Here the record of the upload failed too, so the next send cannot know about it and the text
// announces a repeated upload.
inline QString StatusNaoGravadoSemRegistro(const QString& nome) {
  return QStringLiteral("Arquivo ") + nome +
         QStringLiteral(
             " enviado para o FTP, porém não foi possível gravar o status do documento nem registrar o "
             "envio; o próximo envio vai enviá-lo de novo.");
}
// The server would not give the uploaded file its name: it went under the final name at once.
inline QString RenomeRecusado(const QString& nome, const QString& erro) {
  return QStringLiteral("O servidor FTP recusou renomear o arquivo temporário do envio de ") + nome +
         QStringLiteral(" (") + erro + QStringLiteral("); o arquivo foi enviado direto com o nome final.");
}
inline QString ParcialApagado(const QString& nome) {
  return QStringLiteral("Arquivo temporário ") + nome + QStringLiteral(" de um envio interrompido apagado do FTP.");
}
inline QString ParcialNaoApagado(const QString& nome, const QString& erro) {
  // The cause closes the sentence as it comes, with no full stop added after it.
  return QStringLiteral("Não foi possível apagar do FTP o arquivo temporário ") + nome +
         QStringLiteral(" de um envio interrompido: ") + erro;
}
// Ends in a colon and a space because the listing's error text is meant to follow.
inline const QString ListagemSemParciais =
    QStringLiteral("Não foi possível listar a pasta do FTP para apagar arquivos temporários de envios interrompidos: ");
// A file of Gerados whose name the generator never writes: not sent, no document marked.
inline QString Ignorado(const QString& nome) {
  return QStringLiteral("Arquivo ") + nome +
         QStringLiteral(" ignorado: o nome não é o de um arquivo gerado pelo sistema; não foi enviado.");
}
// A bare reason in lower case without a full stop, so it fits inside another sentence; Ignorado is
// the complete message.
inline const QString MotivoIgnorado = QStringLiteral("nome que o sistema não gera");
// Progress of a send: the file being handled, n of m.
inline QString Enviando(const QString& nome, int n, int total) {
  // With "a.txt", 2 and 5 this gives "Enviando a.txt (2 de 5)", so n counts from 1.
  return QStringLiteral("Enviando %1 (%2 de %3)").arg(nome).arg(n).arg(total);
}
inline const QString Enviados = QStringLiteral("Arquivo(s) enviado(s) para o ftp e movido para pasta Enviados.");
}  // namespace ArmazemEnvioMsg
