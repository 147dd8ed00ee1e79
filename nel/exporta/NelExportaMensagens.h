#pragma once
// The texts the operator sees around the exports and the import.
#include <QString>

namespace NelExpMsg {
inline const QString Titulo = QStringLiteral("ZANDOR ERP");
inline const QString Sucesso = QStringLiteral("Exportação concluída com sucesso.");
inline const QString SucessoPDF = QStringLiteral("PDF gerado com sucesso.");
inline const QString TituloImportacao = QStringLiteral("Importação de dados");
inline const QString PerguntaLimpar = QStringLiteral("Deseja limpar os dados antes de prosseguir com a importação?");
inline const QString TituloSalvar = QStringLiteral("Salvar como");
inline const QString TituloAbrir = QStringLiteral("Abrir");
// The save dialog's filters, one per format, then every file.
inline const QString FiltroTxt = QStringLiteral("Texto (*.txt)");
inline const QString FiltroHtml = QStringLiteral("Página HTML (*.htm *.html)");
inline const QString FiltroXml = QStringLiteral("XML (*.xml)");
inline const QString FiltroDoc = QStringLiteral("Documento do Word (*.doc)");
inline const QString FiltroXlsx = QStringLiteral("Planilha do Excel (*.xlsx)");
inline const QString FiltroPdf = QStringLiteral("PDF (*.pdf)");
inline const QString FiltroTodos = QStringLiteral("Todos os arquivos (*)");
// The name a first export suggests when no screen is known.
inline const QString TelaPadrao = QStringLiteral("Exportacao");
// A success message and, on its own line, the file's whole path.
inline QString SucessoEm(const QString& sucesso, const QString& caminho) {
  return sucesso + QStringLiteral("\r\nArquivo: ") + caminho;
}
// The report was written but no program on this desktop opens a PDF.
inline QString SemLeitorPDF(const QString& caminho) {
  return SucessoPDF + QStringLiteral("\r\nNenhum programa deste computador abre PDF; abra o arquivo pela pasta: ") +
         caminho;
}

inline QString FalhaPlanilha(const QString& motivo) {
  return QStringLiteral(
             "A exportação não pôde ser concluída.\rCertifique-se que o pacote \"Microsoft Office ou WPS Office\" "
             "está instalado na máquina.\r") +
         motivo;
}
inline QString FalhaDocumento(const QString& motivo) {
  return QStringLiteral(
             "A exportação não pôde ser concluída.\rCertifique-se que o pacote \"Microsoft Office\" está instalado na "
             "máquina.\r") +
         motivo;
}
inline QString CamposDocumento(int campos) {
  return QStringLiteral("A grade possui %1 colunas.\rÉ possível exportar no máximo 63 colunas para o Word.")
      .arg(campos);
}
inline QString RotuloXmlInvalido(const QString& rotulo) {
  return QStringLiteral("O rótulo \"%1\" não é um nome válido de elemento XML; a exportação para XML não foi feita.")
      .arg(rotulo);
}
inline QString LinhaImportacao(int linha, const QString& erro) {
  return QStringLiteral("Erro na linha %1 do arquivo: %2\rA importação foi desfeita.").arg(linha).arg(erro);
}
inline QString LeituraFalhou(const QString& caminho, const QString& erro) {
  return QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(caminho, erro);
}
}  // namespace NelExpMsg
