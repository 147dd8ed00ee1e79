#include "TPastasLocais.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include "NelDialogos.h"
#include "NelExcecao.h"
#include "untCorpEMMensagens.h"
#include "untFuncoes.h"

namespace {
// The first part of the path that exists and is not a folder, if any.
QString ArquivoNoCaminho(const QString& pasta) {
  QString caminho = QDir::cleanPath(pasta);
  QStringList partes;
  for (QFileInfo info(caminho); !caminho.isEmpty(); info = QFileInfo(caminho)) {
    if (info.exists()) return info.isDir() ? QString() : caminho;
    const QString acima = info.path();
    if (acima == caminho) break;
    caminho = acima;
  }
  return QString();
}

void GarantePastaLocal(const QString& pasta) {
  if (!QDir().mkpath(pasta)) {
    const QString arquivo = ArquivoNoCaminho(pasta);
    throw ENelErro(ArmazemMsg::PastaLocalInvalida(pasta, arquivo.isEmpty()
                                                             ? QStringLiteral("não foi possível criá-la")
                                                             : QStringLiteral("há um arquivo no lugar de ") + arquivo));
  }
  // A byte written and flushed: a full disk or a folder without permission fails here, not half-way.
  QTemporaryFile prova(QDir(pasta).filePath(QStringLiteral(".prova-XXXXXX")));
  if (!prova.open() || prova.write("0", 1) != 1 || !prova.flush())
    throw ENelErro(ArmazemMsg::PastaLocalInvalida(pasta, prova.errorString()));
}
}  // namespace

void GarantePastasLocais(const QStringList& pastas) {
  for (const QString& pasta : pastas) GarantePastaLocal(pasta);
}

bool PastasLocaisProntas(const QStringList& pastas, const QString& titulo) {
  try {
    GarantePastasLocais(pastas);
    return true;
  } catch (const ENelErro& e) {
    RegistraLog(e.Mensagem(), titulo, QStringLiteral("E"));
    MessageDlg(e.Mensagem(), ArmazemMsg::TituloCaixa);
    return false;
  }
}
