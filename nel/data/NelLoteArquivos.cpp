#include "NelLoteArquivos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>

#include "NelExcecao.h"
#include "NelSincronizaDisco.h"

namespace {
// The folder of a target, without asking the file system (the targets of a
// batch are usually thousands of files in one folder).
QString Pasta(const QString& caminho) {
  const qsizetype barra = QDir::fromNativeSeparators(caminho).lastIndexOf(QLatin1Char('/'));
  return barra < 0 ? QStringLiteral(".") : caminho.left(qMax<qsizetype>(barra, 1));
}
}  // namespace

TNelLoteArquivos::~TNelLoteArquivos() {
  if (FPendentes.isEmpty()) return;
  try {
    Conclui();
  } catch (const ENelErro&) {
    // The caller is already reporting the error that stopped it.
  }
}

void TNelLoteArquivos::Grava(const QString& caminho, const QByteArray& conteudo) {
  // A name of this process and batch, created exclusively: a leftover of an
  // earlier crash or another instance is never overwritten.
  if (FMarca.isEmpty()) FMarca = QStringLiteral(".%1-").arg(QCoreApplication::applicationPid());
  QString temporario;
  QString motivo;
  TCriacaoArquivo criacao = TCriacaoArquivo::NomeOcupado;
  for (int tentativa = 0; tentativa < 100 && criacao == TCriacaoArquivo::NomeOcupado; ++tentativa) {
    temporario = caminho + FMarca + QString::number(++FSequencia);
    criacao = CriaArquivoNovo(temporario, conteudo, motivo);
  }
  // A failure here keeps the earlier files of the batch for Conclui.
  if (criacao != TCriacaoArquivo::Criado) Falha(caminho, motivo);
  FPendentes.append({temporario, caminho});
}

void TNelLoteArquivos::Conclui() {
  if (FPendentes.isEmpty()) return;
  QString erro;
  QStringList temporarios;
  for (const TPendente& p : std::as_const(FPendentes)) temporarios << p.Temporario;
  if (!SincronizaArquivos(temporarios, erro)) {
    const QString primeiro = FPendentes.first().Caminho;
    RemoveTemporarios();
    Falha(primeiro, erro);
  }
  QSet<QString> pastas;
  QString falhou;
  QString motivo;
  while (!FPendentes.isEmpty()) {
    const TPendente p = FPendentes.first();
    if (!SubstituiArquivo(p.Temporario, p.Caminho, motivo)) {
      falhou = p.Caminho;
      break;
    }
    FPendentes.removeFirst();
    pastas.insert(Pasta(p.Caminho));
    FColocados << p.Caminho;
  }
  // The renames themselves must reach the disk before the files count as written.
  for (const QString& pasta : std::as_const(pastas))
    if (!SincronizaPasta(pasta, erro) && falhou.isEmpty()) {
      falhou = pasta;
      motivo = erro;
    }
  RemoveTemporarios();  // those after a failed rename
  if (!falhou.isEmpty()) Falha(falhou, motivo);
}

void TNelLoteArquivos::Falha(const QString& caminho, const QString& motivo) {
  throw ENelErro(
      QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(QDir::toNativeSeparators(caminho), motivo));
}

void TNelLoteArquivos::RemoveTemporarios() {
  for (const TPendente& p : std::as_const(FPendentes)) QFile::remove(p.Temporario);
  FPendentes.clear();
}
