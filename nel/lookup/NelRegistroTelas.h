#pragma once
// Registration forms opened from the search ("Incluir novo"): form classes
// are looked up by class name in one registry. The application registers
// its own forms at start-up; a module named by PESQUISA.PESQ_BPL is a Qt
// plugin that registers its forms when it is loaded, and stays loaded.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QtPlugin>
#include <functional>

class QWidget;

// Creates one form; the parent is the window it should stay with (may be none).
using TFabricaTela = std::function<QWidget*(QWidget* pai)>;

// What a module sees of the registry. Only virtual calls cross into the
// module, so a plugin needs no symbol of the application.
class TNelRegistroTelasBase {
 public:
  virtual ~TNelRegistroTelasBase() = default;
  virtual void Registra(const QString& sClasse, TFabricaTela fabrica) = 0;
  // Shorthand for a form class whose constructor takes the parent.
  template <class TTela>
  void Registra(const QString& sClasse) {
    Registra(sClasse, [](QWidget* pai) -> QWidget* { return new TTela(pai); });
  }
};

// The root object of a module of registration forms.
class TNelModuloTelas {
 public:
  virtual ~TNelModuloTelas() = default;
  virtual void RegistraTelas(TNelRegistroTelasBase& registro) = 0;
};
#define TNelModuloTelas_iid "br.com.zandor.NelEDI.TNelModuloTelas/1.0"
Q_DECLARE_INTERFACE(TNelModuloTelas, TNelModuloTelas_iid)

class TNelRegistroTelas : public TNelRegistroTelasBase {
 public:
  using TNelRegistroTelasBase::Registra;
  // Class names compare without regard to case, like the ERP's.
  void Registra(const QString& sClasse, TFabricaTela fabrica) override;
  // The factory of a class; empty when none is registered.
  TFabricaTela Procura(const QString& sClasse) const;
  QStringList Classes() const;

  // Loads the module once (by file name, with or without the ".bpl" the ERP
  // writes, looked for beside the executable and in the library paths) and
  // lets it register its forms. Raises ENelErro when it cannot be loaded.
  void CarregaModulo(const QString& sModulo);

 private:
  QHash<QString, TFabricaTela> FFabricas;
  QStringList FModulos;
};

// The registry of the process.
TNelRegistroTelas& RegistroTelas();
