#include "NelRegistroTelas.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPluginLoader>

#include "NelExcecao.h"

void TNelRegistroTelas::Registra(const QString& sClasse, TFabricaTela fabrica) {
  FFabricas.insert(sClasse.trimmed().toUpper(), std::move(fabrica));
}

TFabricaTela TNelRegistroTelas::Procura(const QString& sClasse) const {
  return FFabricas.value(sClasse.trimmed().toUpper());
}

QStringList TNelRegistroTelas::Classes() const { return FFabricas.keys(); }

namespace {
// The module's file: the ERP names Windows packages ("Cadastros.bpl"); here
// the same base name is a plugin (libCadastros.so), which QPluginLoader finds
// from the base name alone.
QStringList Candidatos(const QString& sModulo) {
  QString sBase = sModulo.trimmed();
  if (sBase.endsWith(QStringLiteral(".bpl"), Qt::CaseInsensitive)) sBase.chop(4);
  if (QFileInfo(sBase).isAbsolute()) return {sBase};
  return {QCoreApplication::applicationDirPath() + QLatin1Char('/') + sBase, sBase};
}
}  // namespace

void TNelRegistroTelas::CarregaModulo(const QString& sModulo) {
  const QString sChave = sModulo.trimmed().toUpper();
  if (FModulos.contains(sChave)) return;
  QString sErro;
  for (const QString& sArquivo : Candidatos(sModulo)) {
    QPluginLoader carregador(sArquivo);
    if (!carregador.load()) {
      if (sErro.isEmpty()) sErro = carregador.errorString();
      continue;
    }
    // The module stays loaded for the life of the process: its forms may be open.
    auto* modulo = qobject_cast<TNelModuloTelas*>(carregador.instance());
    if (!modulo) throw ENelErro(sModulo + QStringLiteral(": não é um módulo de telas."));
    modulo->RegistraTelas(*this);
    FModulos << sChave;
    return;
  }
  throw ENelErro(sErro);
}

TNelRegistroTelas& RegistroTelas() {
  static TNelRegistroTelas registro;
  return registro;
}
