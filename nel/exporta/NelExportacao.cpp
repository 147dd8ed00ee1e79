/*
 * Carries an export from the save dialog to the closing message, leaving the rows to the writer of
 * the chosen format. ExportaRecordSet and ExportaPDF check the record set, ask for a name and
 * remember its folder, then write through Roda, which uses the caller's runner or calls the
 * writing directly. Two function-local statics keep state for the whole process: the last export
 * folder of each home and the replaceable opener of finished reports.
 */
#include "NelExportacao.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QStandardPaths>
#include <QUrl>

#include "NelAguarde.h"
#include "NelDialogoArquivo.h"
#include "NelDialogos.h"
#include "NelExcecao.h"
#include "NelExportaDocumento.h"
#include "NelExportaMensagens.h"
#include "NelExportaTexto.h"
#include "NelGravaArquivo.h"
#include "NelPastas.h"
#include "NelRecordSet.h"
#include "NelRelogio.h"

namespace {
using TEscritor = void (*)(TNelRecordSet&, QIODevice&, INelProgresso*);

// What each format writes with, its file's extension and its save-dialog filter.
struct TFormatoArquivo {
  TEscritor Escritor;  // null for the spreadsheet, written by name
  QString Extensao, Filtro;
};

TFormatoArquivo Formato(TNelFormatoExp formato) {
  switch (formato) {
    case TNelFormatoExp::Html:
      return {EscreveHTML, QStringLiteral(".htm"), NelExpMsg::FiltroHtml};
    case TNelFormatoExp::Xml:
      return {EscreveXML, QStringLiteral(".xml"), NelExpMsg::FiltroXml};
    case TNelFormatoExp::Doc:
      return {EscreveDOC, QStringLiteral(".doc"), NelExpMsg::FiltroDoc};
    case TNelFormatoExp::Xlsx:
      return {nullptr, QStringLiteral(".xlsx"), NelExpMsg::FiltroXlsx};
    // Txt has no case of its own and is served here.
    default:
      return {EscreveTXT, QStringLiteral(".txt"), NelExpMsg::FiltroTxt};
  }
}

// Without a real display nothing is opened, yet the result is true, so ExportaPDF reports success
// and not a missing reader.
bool AbrePadrao(const QString& caminho) {
  const QString plataforma = QGuiApplication::platformName();
  if (!plataforma.isEmpty() && plataforma != QLatin1String("offscreen") && plataforma != QLatin1String("minimal"))
    return QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
  return true;
}

// The folder the last export of each home went to, for the next save dialog.
QHash<QString, QString>& UltimasPastas() {
  // Held in memory only, so the folders are forgotten when the program ends.
  static QHash<QString, QString> pastas;
  return pastas;
}

// A remembered folder counts only while it still exists; one removed since then falls through to
// the next choice. The user's home directory is the last resort, when the system names no
// documents folder.
QString PastaExportacao() {
  const QString ultima = UltimasPastas().value(CaminhoNaHome(QString()));
  if (!ultima.isEmpty() && QDir(ultima).exists()) return ultima;
  const QString daHome = CaminhoNaHome(QStringLiteral("Exportacoes"));
  if (QDir(daHome).exists()) return daHome;
  const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return documentos.isEmpty() ? QDir::homePath() : documentos;
}

// Uses the same key PastaExportacao looks up, so homes do not share their last folder.
void GuardaPasta(const QString& escolhido) {
  UltimasPastas().insert(CaminhoNaHome(QString()), QFileInfo(escolhido).absolutePath());
}

// The writings passed in capture their caller's locals by reference, so a runner must not return
// before the call to escrita has ended. An exception has to come back through the runner for the
// callers to see it.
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

TNelPedidoArquivo PedidoSalvarExportacao(const TNelArquivoExp& dialogo, const QString& extensao,
                                         const QString& filtro) {
  const QString tela = dialogo.Tela.trimmed().isEmpty() ? NelExpMsg::TelaPadrao : dialogo.Tela.trimmed();
  // Characters a file name cannot hold on one of the platforms become blanks.
  QString sugerido = tela + QLatin1Char(' ') + Agora().date().toString(QStringLiteral("dd-MM-yyyy"));
  // A screen called "Contas/Pagar" suggests "Contas Pagar 18-12-2026" on that day. The extension
  // is added afterwards, and a name chosen earlier is offered unchanged.
  for (const QChar c : QStringLiteral("\\/:*?\"<>|")) sugerido.replace(c, QLatin1Char(' '));
  return {NelExpMsg::TituloSalvar,
          PastaExportacao(),
          dialogo.Nome.isEmpty() ? sugerido + extensao : dialogo.Nome,
          {filtro, NelExpMsg::FiltroTodos}};
}

// For text, "lista.txt.bak" stays as it is, while "lista.TXT" becomes "lista.TXT.txt". For the
// spreadsheet, "dados.v2" already has a suffix and stays, while "dados" becomes "dados.xlsx".
QString NomeComExtensao(const QString& nome, TNelFormatoExp formato) {
  const QString extensao = Formato(formato).Extensao;
  if (formato == TNelFormatoExp::Xlsx) return QFileInfo(nome).suffix().isEmpty() ? nome + extensao : nome;
  return nome.contains(extensao, Qt::CaseSensitive) ? nome : nome + extensao;
}

bool ExportaRecordSet(TNelRecordSet* dados, TNelFormatoExp formato, TNelArquivoExp& dialogo,
                      const QList<TNelColunaExp>& colunas, const TNelRodaEscrita& roda) {
  if (!dados || !dados->Active() || dados->IsEmpty()) return false;
  // Tested before the dialog, so nobody picks a name for a document that will not be made.
  if (formato == TNelFormatoExp::Doc && dados->FieldCount() > kMaxCamposDocumento) {
    MessageDlg(NelExpMsg::CamposDocumento(dados->FieldCount()), NelExpMsg::Titulo);
    return false;
  }
  const QString escolhido =
      DialogoArquivo().SalvarComo(PedidoSalvarExportacao(dialogo, Formato(formato).Extensao, Formato(formato).Filtro));
  if (escolhido.isEmpty()) return false;
  // Folder and name are stored before the writing, so the next dialog offers them again even after
  // a failure.
  GuardaPasta(escolhido);
  // The spreadsheet keeps the chosen name in the dialog; its file gets ".xlsx" only without an extension.
  dialogo.Nome = formato == TNelFormatoExp::Xlsx ? escolhido : NomeComExtensao(escolhido, formato);
  // The wait object lives inside this lambda, so it is gone before a message box below opens, also
  // when the writing raises.
  auto escreve = [&] {
    TNelAguarde aguarde(*dados);
    const QList<TNelColunaExp> daPlanilha = colunas.isEmpty() ? ColunasDosCampos(*dados) : colunas;
    // A copy made before the runner starts, so the writing does not read the caller's dialog
    // object.
    const QString nome = dialogo.Nome;
    Roda(roda, [&](INelProgresso* progresso) {
      if (formato == TNelFormatoExp::Xlsx) {
        EscreveXLSX(*dados, daPlanilha, NomeComExtensao(escolhido, formato), NomeFolha(escolhido), progresso);
      } else {
        // The one format with a null writer was taken by the branch above, so the pointer can be
        // called without a test.
        const TEscritor escritor = Formato(formato).Escritor;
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
  // For the spreadsheet the dialog may hold "Vendas" while the file is "Vendas.xlsx"; the message
  // has to show the name on disk.
  const QString gravado = formato == TNelFormatoExp::Xlsx ? NomeComExtensao(escolhido, formato) : dialogo.Nome;
  MessageDlg(NelExpMsg::SucessoEm(NelExpMsg::Sucesso, QFileInfo(gravado).absoluteFilePath()), NelExpMsg::Titulo);
  return true;
}

bool ExportaPDF(TNelRecordSet* dados, const TNelRelatorioPDF& relatorio, TNelArquivoExp& dialogo,
                const TNelRodaEscrita& roda) {
  // An empty record set is let through here, unlike in ExportaRecordSet, since the report still
  // has a page to show.
  if (!dados || !dados->Active()) return false;
  QString escolhido =
      DialogoArquivo().SalvarComo(PedidoSalvarExportacao(dialogo, QStringLiteral(".pdf"), NelExpMsg::FiltroPdf));
  if (escolhido.isEmpty()) return false;
  GuardaPasta(escolhido);
  // The extension goes into escolhido itself, so the dialog, the writer and the opener share one
  // name.
  if (QFileInfo(escolhido).suffix().isEmpty()) escolhido += QStringLiteral(".pdf");
  dialogo.Nome = escolhido;
  {
    // The enclosing block ends the wait before the viewer starts and the message appears.
    TNelAguarde aguarde(*dados);
    Roda(roda, [&](INelProgresso* progresso) { EscrevePDF(*dados, relatorio, escolhido, progresso); });
  }
  const QString caminho = QFileInfo(escolhido).absoluteFilePath();
  // The file is handed on before the message is shown, because the result selects its text.
  MessageDlg(AbreArquivoNoDesktop(escolhido) ? NelExpMsg::SucessoEm(NelExpMsg::SucessoPDF, caminho)
                                             : NelExpMsg::SemLeitorPDF(caminho),
             NelExpMsg::Titulo);
  return true;
}

void DefineAbreArquivo(TNelAbreArquivo abre) { Abridor() = std::move(abre); }

// An empty std::function tests false, which is how DefineAbreArquivo(nullptr) leads back to
// AbrePadrao.
bool AbreArquivoNoDesktop(const QString& caminho) { return Abridor() ? Abridor()(caminho) : AbrePadrao(caminho); }
