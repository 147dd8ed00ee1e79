// nel-edi armazem inspecionar ARQUIVO... [--campos]: each file against the
// operator's layout, without a database. Per file its kind, then each flagged
// spot (line, position, field, value, why) or "ok"; with --campos every
// record as name=value lines. Exit 1 when anything is flagged.
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "NelComandos.h"
#include "NelExcecao.h"
#include "TInspetorArquivo.h"
#include "TLeituraLimitada.h"
#include "untCorpEM.h"

namespace {
void Linha(const QString& texto) { std::printf("%s\n", texto.toLocal8Bit().constData()); }

void ImprimeCampos(const TInspecao& inspecao) {
  for (const TRegistroLido& r : inspecao.Registros) {
    if (!r.Registro) continue;
    Linha(QStringLiteral("  linha %1 (%2)").arg(r.Linha).arg(r.Registro->Nome));
    for (const TCampoLido& c : r.Campos) Linha(QStringLiteral("    %1=%2").arg(c.Campo->Nome, c.Valor));
  }
}

void ImprimeAchados(const TInspecao& inspecao) {
  for (const TAchado& a : inspecao.Achados) {
    const QString campo = a.Campo.isEmpty() ? QString() : QStringLiteral(", %1=\"%2\"").arg(a.Campo, a.Valor);
    Linha(QStringLiteral("  linha %1, posição %2%3: %4").arg(a.Linha).arg(a.Posicao).arg(campo, a.Motivo));
  }
}
}  // namespace

int ComandoInspecionar(const QStringList& args) {
  const bool campos = args.contains(QStringLiteral("--campos"));
  QStringList arquivos = args;
  arquivos.removeAll(QStringLiteral("--campos"));
  if (arquivos.isEmpty()) return ErroDeUso(QStringLiteral("uso: nel-edi armazem inspecionar ARQUIVO... [--campos]"));

  qint64 maximo = 0;
  try {
    maximo = TamanhoMaximoArquivo();
  } catch (const ENelErro& e) {
    std::fprintf(stderr, "%s\n", e.Mensagem().toLocal8Bit().constData());
    return 1;
  }
  bool tudoOk = true;
  for (const QString& caminho : arquivos) {
    // Only regular files, and only up to the bound: a FIFO or a device is never opened.
    QByteArray conteudo;
    try {
      conteudo = LeArquivoLimitado(caminho, maximo);
    } catch (const ENelErro& e) {
      Linha(QStringLiteral("%1: %2").arg(caminho, e.Mensagem()));
      tudoOk = false;
      continue;
    }
    const TInspecao inspecao = InspecionaArquivo(QFileInfo(caminho).fileName(), conteudo);
    if (!inspecao.Layout) {
      Linha(QStringLiteral("%1: layout desconhecido").arg(caminho));
      tudoOk = false;
      continue;
    }
    Linha(QStringLiteral("%1: %2%3")
              .arg(caminho, inspecao.Layout->Nome, inspecao.Ok() ? QStringLiteral(": ok") : QString()));
    if (campos) ImprimeCampos(inspecao);
    ImprimeAchados(inspecao);
    tudoOk = tudoOk && inspecao.Ok();
  }
  return tudoOk ? 0 : 1;
}
