#pragma once
// The texts of the unattended service and of "nel-edi estado".
#include <QString>

namespace ServicoMsg {
inline QString ChaveInvalida(const QString& chave, const QString& valor, const QString& esperado) {
  if (valor.isEmpty()) return QStringLiteral("[Agenda] %1 do EDI.ini falta (%2).").arg(chave, esperado);
  return QStringLiteral("[Agenda] %1 do EDI.ini tem valor inválido \"%2\" (%3).").arg(chave, valor, esperado);
}
inline const QString NadaAFazer =
    QStringLiteral("[Agenda] do EDI.ini tem Pier8=N e Armazem=N: o serviço não teria nada a fazer.");
inline const QString ArmazemDesligado = QStringLiteral(
    "[Agenda] Armazem=S do EDI.ini, mas a integração com o armazém está desligada ([Armazem] Ativo=S a liga).");
inline QString OutroServico(qint64 processo) {
  return QStringLiteral("Outro serviço já atende esta pasta (processo %1).").arg(processo);
}
inline QString TravaImpossivel(const QString& arquivo) {
  return QStringLiteral("Não foi possível abrir o arquivo de trava %1.").arg(arquivo);
}
inline QString SegredoNaoAbre(const QString& erro, const QString& arquivoChave) {
  return erro + QStringLiteral(" O serviço não inicia: como a conta que o executa, faça o arquivo de chave ") +
         arquivoChave + QStringLiteral(" protegendo cada segredo de novo com \"nel-edi protege\".");
}
inline const QString Titulo = QStringLiteral("Serviço");
inline const QString Iniciado = QStringLiteral("Serviço iniciado.");
inline const QString Parado = QStringLiteral("Serviço parado a pedido (sinal).");
inline const QString Relido = QStringLiteral("EDI.ini lido de novo (SIGHUP).");
inline QString ReleituraRecusada(const QString& erro) {
  return QStringLiteral("EDI.ini lido de novo (SIGHUP) com erro; a agenda anterior continua: ") + erro;
}
inline const QString ForaDaJanela = QStringLiteral("fora da janela");
inline const QString NuncaExecutado = QStringLiteral("nunca executado");
}  // namespace ServicoMsg
