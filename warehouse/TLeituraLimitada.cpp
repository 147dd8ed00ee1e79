#include "TLeituraLimitada.h"

#include <QFile>
#include <QFileInfo>

#include "NelExcecao.h"
#include "untCorpEMMensagens.h"

QByteArray LeArquivoLimitado(const QString& caminho, qint64 maximo) {
  // Checked before opening: opening a FIFO already blocks until a writer comes.
  const QFileInfo info(caminho);
  if (info.exists() && !info.isFile()) throw ENelErro(ArmazemMsg::ArquivoNaoComum(caminho));
  QFile arquivo(caminho);
  if (!arquivo.open(QIODevice::ReadOnly)) throw ENelErro(ArmazemMsg::ArquivoIlegivel(caminho, arquivo.errorString()));
  if (arquivo.size() > maximo) throw ENelErro(ArmazemMsg::ArquivoGrandeDemais(caminho, arquivo.size(), maximo));
  // One byte past the bound tells a file that grew since its size was read.
  QByteArray conteudo = arquivo.read(maximo + 1);
  if (conteudo.size() > maximo) throw ENelErro(ArmazemMsg::ArquivoGrandeDemais(caminho, conteudo.size(), maximo));
  if (arquivo.error() != QFileDevice::NoError)
    throw ENelErro(ArmazemMsg::ArquivoIlegivel(caminho, arquivo.errorString()));
  return conteudo;
}
