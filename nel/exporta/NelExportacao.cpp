#include "NelExportacao.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>
#include <functional>

#include "NelAguarde.h"
#include "NelDialogoArquivo.h"
#include "NelDialogos.h"
#include "NelExcecao.h"
#include "NelExportaMensagens.h"
#include "NelExportaTexto.h"
#include "NelGravaArquivo.h"
#include "NelRecordSet.h"

namespace {
std::function<void(TNelRecordSet&, QIODevice&)> Escritor(TNelFormatoExp formato) {
  switch (formato) {
    case TNelFormatoExp::Html:
      return EscreveHTML;
    case TNelFormatoExp::Xml:
      return EscreveXML;
    default:
      return EscreveTXT;
  }
}

// The spreadsheet traps every failure into its own message.
bool ExportaPlanilha(TNelRecordSet& dados, const QString& escolhido, const QList<TNelColunaExp>& colunas) {
  try {
    TNelAguarde aguarde(dados);
    EscreveXLSX(dados, colunas.isEmpty() ? ColunasDosCampos(dados) : colunas,
                NomeComExtensao(escolhido, TNelFormatoExp::Xlsx), NomeFolha(escolhido));
  } catch (const ENelErro& e) {
    MessageDlg(NelExpMsg::FalhaPlanilha(e.Mensagem()), NelExpMsg::Titulo, TNelIcone::Erro);
    return false;
  }
  return true;
}
}  // namespace

QString NomeComExtensao(const QString& nome, TNelFormatoExp formato) {
  if (formato == TNelFormatoExp::Xlsx)
    return QFileInfo(nome).suffix().isEmpty() ? nome + QStringLiteral(".xlsx") : nome;
  const QString extensao = formato == TNelFormatoExp::Html  ? QStringLiteral(".htm")
                           : formato == TNelFormatoExp::Xml ? QStringLiteral(".xml")
                                                            : QStringLiteral(".txt");
  return nome.contains(extensao, Qt::CaseSensitive) ? nome : nome + extensao;
}

bool ExportaRecordSet(TNelRecordSet* dados, TNelFormatoExp formato, TNelArquivoExp& dialogo,
                      const QList<TNelColunaExp>& colunas) {
  if (!dados || !dados->Active() || dados->IsEmpty()) return false;
  const QString escolhido = DialogoArquivo().SalvarComo({NelExpMsg::TituloSalvar, {}, dialogo.Nome, {}});
  if (escolhido.isEmpty()) return false;
  if (formato == TNelFormatoExp::Xlsx) {
    dialogo.Nome = escolhido;
    if (!ExportaPlanilha(*dados, escolhido, colunas)) return false;
  } else {
    dialogo.Nome = NomeComExtensao(escolhido, formato);
    TNelAguarde aguarde(*dados);
    const auto escreve = Escritor(formato);
    GravaArquivo(dialogo.Nome, [&](QIODevice& saida) { escreve(*dados, saida); });
  }
  MessageDlg(NelExpMsg::Sucesso, NelExpMsg::Titulo);
  return true;
}

bool ExportaPDF(TNelRecordSet* dados, const TNelRelatorioPDF& relatorio, TNelArquivoExp& dialogo) {
  if (!dados || !dados->Active()) return false;
  QString escolhido = DialogoArquivo().SalvarComo({NelExpMsg::TituloSalvar, {}, dialogo.Nome, {}});
  if (escolhido.isEmpty()) return false;
  if (QFileInfo(escolhido).suffix().isEmpty()) escolhido += QStringLiteral(".pdf");
  dialogo.Nome = escolhido;
  {
    TNelAguarde aguarde(*dados);
    EscrevePDF(*dados, relatorio, escolhido);
  }
  // Printing is the user's choice from the viewer; without a display nothing opens.
  const QString plataforma = QGuiApplication::platformName();
  if (!plataforma.isEmpty() && plataforma != QLatin1String("offscreen") && plataforma != QLatin1String("minimal"))
    QDesktopServices::openUrl(QUrl::fromLocalFile(escolhido));
  MessageDlg(NelExpMsg::SucessoPDF, NelExpMsg::Titulo);
  return true;
}
