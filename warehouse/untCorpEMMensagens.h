#pragma once
// The texts of the warehouse interchange: log titles, log lines and
// messages, in one place so that the code and the tests share them.
#include <QString>

namespace ArmazemMsg {
inline const QString TituloCaixa = QStringLiteral("NelEDI");
inline const QString TituloDadosINI = QStringLiteral("DadosINI");
inline const QString InicioDadosINI = QStringLiteral("Iniciando a busca dos dados do INI.");
inline const QString FimDadosINI = QStringLiteral("Termino da busca dos dados do INI.");
inline const QString ErroDadosINI = QStringLiteral("Não foi possível buscar os dados do INI.");
// Follows ErroDadosINI at once, hence its leading space.
inline QString ValorInvalido(const QString& secao, const QString& chave, const QString& valor, qint64 minimo,
                             qint64 maximo) {
  return QStringLiteral(" Valor inválido em [%1] %2: \"%3\" (um número de %4 a %5).")
      .arg(secao, chave, valor, QString::number(minimo), QString::number(maximo));
}
inline const QString DepositoPadrao = QStringLiteral("Necessário configurar depósito padrão no .INI");
inline const QString TituloParametro = QStringLiteral("Nel Corporativo");
inline QString ParametroInexistente(const QString& tipo, int numero) {
  return QStringLiteral("ATENÇÃO!!!  Necessário fazer a conversão dos parâmetros de empresa!\rParâmetro tipo: ") +
         tipo + QStringLiteral(" número: ") + QString::number(numero) + QStringLiteral(" não existe.");
}
inline const QString TituloStatus = QStringLiteral("AtualizaStatus");
inline QString StatusAtualizado(const QString& documentoCitado, const QString& statusCitado) {
  return QStringLiteral("Atualizado o status ") + documentoCitado + QStringLiteral(" para ") + statusCitado;
}
inline QString ErroStatus(const QString& documento) {
  return QStringLiteral("Erro na atualização do status ") + documento;
}
inline const QString Carregando = QStringLiteral("Carregando as informações do ERP.");
inline const QString SincronizandoFTP = QStringLiteral("Sincronizando Informações com FTP.");
inline const QString SincProcessados = QStringLiteral("Sincronizando Pedidos Processados.");
inline const QString SincSeparados = QStringLiteral("Sincronizando Pedidos Separados.");
inline const QString SincNotas = QStringLiteral("Sincronizando Notas Fiscais.");
inline const QString SincEmbarque = QStringLiteral("Sincronizando Notas de Embarque.");
inline const QString DepositoEntrada =
    QStringLiteral("Depósito Inválido. Necessário informar o depósito de entrada para sincronizar o estoque.");

// Generation of the outbound files.
inline const QString NenhumRegistro = QStringLiteral("Nenhum registro encontrado para gerar o arquivo.");
inline const QString NenhumRegistroEncotrado = QStringLiteral("Nenhum registro encotrado para gerar o arquivo.");
inline const QString NenhumSelecionado = QStringLiteral("Nenhum registro selecionado.");
inline const QString Sucesso = QStringLiteral("Arquivo gerado com sucesso.");
inline const QString SucessoBranco = QStringLiteral("Arquivo gerado com sucesso ");
inline QString NomeInvalido(const QString& nome) {
  return QStringLiteral("O nome de arquivo ") + nome + QStringLiteral(" não é válido.");
}

// Files read with a bound (return and partner files).
inline QString ArquivoNaoComum(const QString& arquivo) {
  return QStringLiteral("O arquivo ") + arquivo +
         QStringLiteral(" não é um arquivo comum (pasta, FIFO ou dispositivo); não foi lido.");
}
inline QString ArquivoIlegivel(const QString& arquivo, const QString& erro) {
  return QStringLiteral("Não foi possível ler o arquivo ") + arquivo + QStringLiteral(" (") + erro +
         QStringLiteral(").");
}
inline QString ArquivoGrandeDemais(const QString& arquivo, qint64 tamanho, qint64 maximo) {
  return QStringLiteral(
             "O arquivo %1 tem %2 bytes, mais que o limite de %3 ([Armazem] TamanhoMaximoArquivo); "
             "não foi lido.")
      .arg(arquivo, QString::number(tamanho), QString::number(maximo));
}
// The cause of a download broken off at the bound (FalhaTransferencia puts the file before it).
inline QString DownloadGrandeDemais(qint64 maximo) {
  return QStringLiteral("o arquivo passa de %1 bytes ([Armazem] TamanhoMaximoArquivo); não foi baixado").arg(maximo);
}
// A local folder a run needs and cannot have.
inline QString PastaLocalInvalida(const QString& pasta, const QString& motivo) {
  return QStringLiteral("Não foi possível usar a pasta local ") + pasta + QStringLiteral(" (") + motivo +
         QStringLiteral("); nada foi lido nem enviado.");
}

// The one report of a transfer that failed on one file (download, upload,
// rename): the folder message the operator knows, then the file, the cause and
// the server's own reply when it sent one. The caller masks what the server sent.
inline QString FalhaTransferencia(const QString& arquivo, const QString& causa, const QString& resposta) {
  QString texto = QStringLiteral("Não foi possível achar a pasta no FTP, para a busca dos arquivos. Arquivo ") +
                  arquivo + QStringLiteral(": ") + causa;
  if (!resposta.isEmpty()) texto += QStringLiteral(". Resposta do servidor: ") + resposta;
  return texto + QLatin1Char('.');
}
}  // namespace ArmazemMsg
