/*
 * Gives a test its own folder and scripted dialogs by replacing process-wide settings, and offers
 * file, path and locale helpers beside that. Since those settings are shared by the whole process,
 * only one TPastaTeste can be in force at a time.
 */
#include "NelTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <clocale>
#include <cstdio>

#include "NelEstacao.h"
#include "NelPastas.h"
#include "NelRelogio.h"

TPastaTeste::TPastaTeste()
    : FDialogos(std::make_shared<TNelDialogosRoteiro>()),
      FDialogoArquivo(std::make_shared<TNelDialogoArquivoRoteiro>()) {
  DefinePastaHome(FDir.path());
  Estacao() = TNelEstacao{};
  DefineRelogio({});
  DefineEspera({});
  DefineAgenda({});
  DefineDialogos(FDialogos);
  DefineDialogoArquivo(FDialogoArquivo);
  qputenv("NELEDI_CHAVE", QFile::encodeName(FDir.path() + QStringLiteral("/chave/segredo.key")));
}

TPastaTeste::~TPastaTeste() {
  // This body runs before FDir is destroyed, so the home no longer points at the folder when it is
  // deleted.
  DefinePastaHome(QString());
  DefineRelogio({});
  DefineEspera({});
  DefineAgenda({});
  DefineDialogos(nullptr);
  DefineDialogoArquivo(nullptr);
  Estacao() = TNelEstacao{};
}

QString TPastaTeste::Caminho(const QString& relativo) const { return FDir.path() + QLatin1Char('/') + relativo; }

void TPastaTeste::EscreveArquivo(const QString& relativo, const QByteArray& conteudo) const {
  const QString caminho = Caminho(relativo);
  QDir().mkpath(QFileInfo(caminho).absolutePath());
  QFile f(caminho);
  if (f.open(QIODevice::WriteOnly)) f.write(conteudo);
}

QByteArray TPastaTeste::LeArquivo(const QString& relativo) const {
  QFile f(Caminho(relativo));
  // A file that cannot be opened and an empty one give the same result.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString PastaFontes() { return qEnvironmentVariable("NEL_SOURCE_DIR", QStringLiteral(NEL_SOURCE_DIR_PADRAO)); }
QString PastaBuild() { return qEnvironmentVariable("NEL_BUILD_DIR", QStringLiteral(NEL_BUILD_DIR_PADRAO)); }

bool LocaleDoAmbienteAtivo() {
  const QByteArray pedido = qgetenv("LC_ALL");
  if (pedido.isEmpty()) return true;
  // A null locale only asks for the current name and changes nothing.
  const char* ativo = std::setlocale(LC_CTYPE, nullptr);
  // The names must match letter for letter: "pt_BR.utf8" does not equal "pt_BR.UTF-8".
  if (ativo && pedido == ativo) return true;
  std::fprintf(stderr, "LC_ALL=%s pedido, mas o locale ativo é %s: falta gerá-lo (scripts/setup).\n",
               pedido.constData(), ativo ? ativo : "(nenhum)");
  return false;
}
