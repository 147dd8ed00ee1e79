#pragma once
// The texts the operator sees in the search and in the opening of a
// registration form, in one place for the code and the tests.
#include <QString>

namespace NelPesquisaMsg {
inline const QString Titulo = QStringLiteral("Pesquisa Padrão");
inline const QString ConsultaFalhou = QStringLiteral("A Consulta não pode ser executada.");
inline const QString ChaveNaoEncontrada = QStringLiteral("Chave não encontrada na pesquisa!");
inline const QString ClasseNaoEncontrada = QStringLiteral("Não foi possível encontrar a classe da Tela!");
inline const QString TelaNaoCarregada = QStringLiteral("Não foi possível carregar Tela!");
inline const QString TituloErro = QStringLiteral("Erro");

// The failed-search box: the message twice, as the ERP's own search shows it.
inline QString TextoConsultaFalhou(const QString& sErro) {
  return ConsultaFalhou + QStringLiteral("\r\r") + sErro + QStringLiteral("\n") + sErro;
}
inline QString TextoTelaNaoCarregada(const QString& sErro) { return TelaNaoCarregada + QStringLiteral("\n") + sErro; }
}  // namespace NelPesquisaMsg
