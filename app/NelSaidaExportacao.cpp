#include "NelSaidaExportacao.h"

#include <QFileInfo>
#include <cstdio>
#include <map>

#include "NelDialogoArquivo.h"
#include "NelExcecao.h"
#include "NelRecordSet.h"
#include "NelSaidaTexto.h"

namespace {
const std::map<QString, TNelFormatoExp> kFormatos = {{QStringLiteral("txt"), TNelFormatoExp::Txt},
                                                     {QStringLiteral("html"), TNelFormatoExp::Html},
                                                     {QStringLiteral("xml"), TNelFormatoExp::Xml},
                                                     {QStringLiteral("xlsx"), TNelFormatoExp::Xlsx}};

// The value after an option, removed with it; empty when the option is absent.
std::optional<QString> Retira(QStringList& args, const QString& opcao) {
  const qsizetype i = args.indexOf(opcao);
  if (i < 0) return std::nullopt;
  if (i + 1 >= args.size()) throw ENelErro(opcao + QStringLiteral(": falta o valor."));
  const QString valor = args[i + 1];
  args.remove(i, 2);
  return valor;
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
    throw ENelErro(QStringLiteral("--formato: formato desconhecido \"%1\" (txt|html|xml|xlsx).").arg(*formato));
  return {it->second, *arquivo};
}

int EntregaRecordSet(TNelRecordSet& dados, const TSaidaComando& saida) {
  if (!saida.Formato) {
    ImprimeRecordSet(dados);
    return 0;
  }
  if (dados.IsEmpty()) {
    std::fputs("Nenhum registro: nada foi exportado.\n", stderr);
    return 0;
  }
  // The save dialog answered with the file of --saida.
  auto dialogo = std::make_shared<TNelDialogoArquivoRoteiro>();
  dialogo->Respostas << QFileInfo(saida.Arquivo).absoluteFilePath();
  DefineDialogoArquivo(dialogo);
  struct TRestaura {
    ~TRestaura() { DefineDialogoArquivo(nullptr); }
  } restaura;
  TNelArquivoExp arquivo;
  return ExportaRecordSet(&dados, *saida.Formato, arquivo) ? 0 : 1;
}
