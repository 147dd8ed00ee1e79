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
}  // namespace ArmazemMsg
