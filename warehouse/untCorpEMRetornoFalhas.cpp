#include "untCorpEMRetornoFalhas.h"

#include <QSettings>
#include <QUrl>

#include "NelPastas.h"
#include "TClienteFtp.h"
#include "untCorpEMMensagensRetorno.h"

namespace {
// QSettings writes the whole file under a temporary name and renames it into
// place (its atomic sync), so a run killed half-way leaves the old counts.
QString ArquivoDasFalhas() { return CaminhoNaHome(QStringLiteral("falhas-arquivos-ftp.ini")); }
QString Codifica(const QString& texto) { return QString::fromLatin1(QUrl::toPercentEncoding(texto)); }
}  // namespace

TFalhasArquivos::TFalhasArquivos(QString chave, QString pasta, int tentativas, const QList<TEntradaFtp>& listados)
    : FChave(Codifica(chave)), FPasta(std::move(pasta)), FTentativas(tentativas) {
  QSettings falhas(ArquivoDasFalhas(), QSettings::IniFormat);
  falhas.beginGroup(FChave);
  for (const TEntradaFtp& e : listados)
    if (const int n = falhas.value(Codifica(e.Nome), 0).toInt(); n > 0) FContagem.insert(e.Nome, n);
}

TFalhasArquivos::~TFalhasArquivos() {
  QSettings falhas(ArquivoDasFalhas(), QSettings::IniFormat);
  falhas.remove(FChave);
  falhas.beginGroup(FChave);
  for (auto i = FContagem.cbegin(); i != FContagem.cend(); ++i) falhas.setValue(Codifica(i.key()), i.value());
}

QString TFalhasArquivos::Falhou(const QString& nome) {
  const int n = ++FContagem[nome];
  return n >= FTentativas ? ArmazemRetornoMsg::ArquivoParado(nome, FPasta, n) : QString();
}

void TFalhasArquivos::Tratado(const QString& nome) { FContagem.remove(nome); }
