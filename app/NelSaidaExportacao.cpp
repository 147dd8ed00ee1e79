#include "NelSaidaExportacao.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <cstdio>
#include <map>

#include "NelDialogoArquivo.h"
#include "NelExcecao.h"
#include "NelRecordSet.h"
#include "NelSaidaTexto.h"
#include "untRelatorio.h"

namespace {
const std::map<QString, TSaidaComando> kFormatos = {
    {QStringLiteral("txt"), {TNelFormatoExp::Txt}},         {QStringLiteral("html"), {TNelFormatoExp::Html}},
    {QStringLiteral("xml"), {TNelFormatoExp::Xml}},         {QStringLiteral("doc"), {TNelFormatoExp::Doc}},
    {QStringLiteral("xlsx"), {TNelFormatoExp::Xlsx}},       {QStringLiteral("pdf"), {std::nullopt, false}},
    {QStringLiteral("pdf-paisagem"), {std::nullopt, true}},
};

// The value after an option, removed with it; empty when the option is absent.
std::optional<QString> Retira(QStringList& args, const QString& opcao) {
  const qsizetype i = args.indexOf(opcao);
  if (i < 0) return std::nullopt;
  if (i + 1 >= args.size()) throw ENelErro(opcao + QStringLiteral(": falta o valor."));
  const QString valor = args[i + 1];
  args.remove(i, 2);
  return valor;
}

// The report of a grid that shows every field at the width of its display
// size, under the window's caption.
TNelRelatorioPDF RelatorioDosCampos(const TNelRecordSet& dados, bool paisagem) {
  TNelRelatorioPDF relatorio;
  relatorio.Fonte = QGuiApplication::font();
  const QFontMetrics medida(relatorio.Fonte);
  QFont negrito = relatorio.Fonte;
  negrito.setBold(true);
  const QFontMetrics medidaTitulo(negrito);
  // Digits are wider than the average character: a date or a number of its display size reads whole.
  const int caractere = std::max(medida.averageCharWidth(), medida.horizontalAdvance(QLatin1Char('0')));
  for (const TNelColunaExp& c : ColunasDosCampos(dados)) {
    const int caracteres = std::min(dados.FindField(c.Campo)->DisplayWidth(), 40);
    relatorio.Colunas.append(
        {c.Campo, c.Titulo, std::max(caracteres * caractere, medidaTitulo.horizontalAdvance(c.Titulo)) + 4});
  }
  relatorio.Titulo = QStringLiteral("Zandor EDI");
  relatorio.Rodape = RodapeRelatorio();
  relatorio.Paisagem = paisagem;
  return relatorio;
}
}  // namespace

TSaidaComando RetiraOpcoesSaida(QStringList& args) {
  const std::optional<QString> formato = Retira(args, QStringLiteral("--formato"));
  const std::optional<QString> arquivo = Retira(args, QStringLiteral("--saida"));
  if (formato.has_value() != arquivo.has_value() || (arquivo && arquivo->isEmpty()))
    throw ENelErro(QStringLiteral("--formato e --saida andam juntos."));
  if (!formato) return {};
  const auto it = kFormatos.find(*formato);
  if (it == kFormatos.end())
    throw ENelErro(QStringLiteral("--formato: formato desconhecido \"%1\" (txt|html|xml|doc|xlsx|pdf|pdf-paisagem).")
                       .arg(*formato));
  TSaidaComando saida = it->second;
  saida.Arquivo = *arquivo;
  return saida;
}

bool PedePDF(const QStringList& args) {
  const qsizetype i = args.indexOf(QStringLiteral("--formato"));
  return i >= 0 && args.value(i + 1).startsWith(QLatin1String("pdf"));
}

int EntregaRecordSet(TNelRecordSet& dados, const TSaidaComando& saida) {
  if (!saida.EmArquivo()) {
    ImprimeRecordSet(dados);
    return 0;
  }
  if (dados.IsEmpty()) {
    std::fputs("Nenhum registro: nada foi exportado.\n", stderr);
    return 0;
  }
  // The save dialog answered with the file of --saida; a finished report is not opened.
  auto dialogo = std::make_shared<TNelDialogoArquivoRoteiro>();
  dialogo->Respostas << QFileInfo(saida.Arquivo).absoluteFilePath();
  DefineDialogoArquivo(dialogo);
  DefineAbreArquivo([](const QString&) { return true; });
  struct TRestaura {
    ~TRestaura() {
      DefineDialogoArquivo(nullptr);
      DefineAbreArquivo(nullptr);
    }
  } restaura;
  TNelArquivoExp arquivo;
  const bool feito = saida.PdfPaisagem ? ExportaPDF(&dados, RelatorioDosCampos(dados, *saida.PdfPaisagem), arquivo)
                                       : ExportaRecordSet(&dados, *saida.Formato, arquivo);
  return feito ? 0 : 1;
}
