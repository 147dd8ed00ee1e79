#include "NelExportacao.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

#include "NelAguarde.h"
#include "NelDialogoArquivo.h"
#include "NelDialogos.h"
#include "NelExcecao.h"
#include "NelExportaDocumento.h"
#include "NelExportaMensagens.h"
#include "NelExportaTexto.h"
#include "NelGravaArquivo.h"
#include "NelRecordSet.h"

namespace {
using TEscritor = void (*)(TNelRecordSet&, QIODevice&, INelProgresso*);

TEscritor Escritor(TNelFormatoExp formato) {
  switch (formato) {
    case TNelFormatoExp::Html:
      return EscreveHTML;
    case TNelFormatoExp::Xml:
      return EscreveXML;
    case TNelFormatoExp::Doc:
      return EscreveDOC;
    default:
      return EscreveTXT;
  }
}

void AbrePadrao(const QString& caminho) {
  const QString plataforma = QGuiApplication::platformName();
  if (!plataforma.isEmpty() && plataforma != QLatin1String("offscreen") && plataforma != QLatin1String("minimal"))
    QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
}

void Roda(const TNelRodaEscrita& roda, const TNelEscrita& escrita) {
  if (roda)
    roda(escrita);
  else
    escrita(nullptr);
}

TNelAbreArquivo& Abridor() {
  static TNelAbreArquivo abre;
  return abre;
}
}  // namespace

QString NomeComExtensao(const QString& nome, TNelFormatoExp formato) {
  if (formato == TNelFormatoExp::Xlsx)
    return QFileInfo(nome).suffix().isEmpty() ? nome + QStringLiteral(".xlsx") : nome;
  const QString extensao = formato == TNelFormatoExp::Html  ? QStringLiteral(".htm")
                           : formato == TNelFormatoExp::Xml ? QStringLiteral(".xml")
                           : formato == TNelFormatoExp::Doc ? QStringLiteral(".doc")
                                                            : QStringLiteral(".txt");
  return nome.contains(extensao, Qt::CaseSensitive) ? nome : nome + extensao;
}

bool ExportaRecordSet(TNelRecordSet* dados, TNelFormatoExp formato, TNelArquivoExp& dialogo,
                      const QList<TNelColunaExp>& colunas, const TNelRodaEscrita& roda) {
  if (!dados || !dados->Active() || dados->IsEmpty()) return false;
  if (formato == TNelFormatoExp::Doc && dados->FieldCount() > kMaxCamposDocumento) {
    MessageDlg(NelExpMsg::CamposDocumento(dados->FieldCount()), NelExpMsg::Titulo);
    return false;
  }
  const QString escolhido = DialogoArquivo().SalvarComo({NelExpMsg::TituloSalvar, {}, dialogo.Nome, {}});
  if (escolhido.isEmpty()) return false;
  // The spreadsheet keeps the chosen name in the dialog; its file gets ".xlsx" only without an extension.
  dialogo.Nome = formato == TNelFormatoExp::Xlsx ? escolhido : NomeComExtensao(escolhido, formato);
  auto escreve = [&] {
    TNelAguarde aguarde(*dados);
    const QList<TNelColunaExp> daPlanilha = colunas.isEmpty() ? ColunasDosCampos(*dados) : colunas;
    const QString nome = dialogo.Nome;
    Roda(roda, [&](INelProgresso* progresso) {
      if (formato == TNelFormatoExp::Xlsx) {
        EscreveXLSX(*dados, daPlanilha, NomeComExtensao(escolhido, formato), NomeFolha(escolhido), progresso);
      } else {
        const TEscritor escritor = Escritor(formato);
        GravaArquivo(nome, [&](QIODevice& saida) { escritor(*dados, saida, progresso); });
      }
    });
  };
  if (formato == TNelFormatoExp::Xlsx || formato == TNelFormatoExp::Doc) {
    // These two trap every failure into their own message, followed by its cause.
    try {
      escreve();
    } catch (const ENelErro& e) {
      const QString texto = formato == TNelFormatoExp::Xlsx ? NelExpMsg::FalhaPlanilha(e.Mensagem())
                                                            : NelExpMsg::FalhaDocumento(e.Mensagem());
      MessageDlg(texto, NelExpMsg::Titulo, TNelIcone::Erro);
      return false;
    }
  } else {
    escreve();
  }
  MessageDlg(NelExpMsg::Sucesso, NelExpMsg::Titulo);
  return true;
}

bool ExportaPDF(TNelRecordSet* dados, const TNelRelatorioPDF& relatorio, TNelArquivoExp& dialogo,
                const TNelRodaEscrita& roda) {
  if (!dados || !dados->Active()) return false;
  QString escolhido = DialogoArquivo().SalvarComo({NelExpMsg::TituloSalvar, {}, dialogo.Nome, {}});
  if (escolhido.isEmpty()) return false;
  if (QFileInfo(escolhido).suffix().isEmpty()) escolhido += QStringLiteral(".pdf");
  dialogo.Nome = escolhido;
  {
    TNelAguarde aguarde(*dados);
    Roda(roda, [&](INelProgresso* progresso) { EscrevePDF(*dados, relatorio, escolhido, progresso); });
  }
  AbreArquivoNoDesktop(escolhido);
  MessageDlg(NelExpMsg::SucessoPDF, NelExpMsg::Titulo);
  return true;
}

void DefineAbreArquivo(TNelAbreArquivo abre) { Abridor() = std::move(abre); }

void AbreArquivoNoDesktop(const QString& caminho) {
  if (Abridor())
    Abridor()(caminho);
  else
    AbrePadrao(caminho);
}
