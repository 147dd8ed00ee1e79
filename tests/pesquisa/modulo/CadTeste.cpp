// A module of registration forms, loaded by the tests as the ERP loads a
// PESQ_BPL package.
#include <QLabel>
#include <QObject>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <stdexcept>

#include "NelRegistroTelas.h"

class TfrmCadTeste : public QWidget {
 public:
  explicit TfrmCadTeste(QWidget* pai) : QWidget(pai) {
    setObjectName("frmCadTeste");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Código", this));
    auto* gravar = new QPushButton("Gravar", this);
    gravar->setObjectName("btnGravar");
    // QPushButton declares no Tag, so this becomes a dynamic property that other code can read by
    // name.
    gravar->setProperty("Tag", 2);
    auto* excluir = new QPushButton("Excluir", this);
    excluir->setObjectName("btnExcluir");
    excluir->setProperty("Tag", 3);
    layout->addWidget(gravar);
    layout->addWidget(excluir);
  }
};

// Q_PLUGIN_METADATA makes the class the root object of the plugin, and Q_INTERFACES lets
// qobject_cast find TNelModuloTelas in it.
class TModuloCadTeste : public QObject, public TNelModuloTelas {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID TNelModuloTelas_iid)
  Q_INTERFACES(TNelModuloTelas)
 public:
  void RegistraTelas(TNelRegistroTelasBase& registro) override {
    registro.Registra<TfrmCadTeste>("TfrmCadTeste");
    // Registering this succeeds; the exception comes only when the form is created, which gives
    // the tests a form that cannot open.
    registro.Registra("TfrmCadQuebrado", [](QWidget*) -> QWidget* { throw std::runtime_error("sem tabela"); });
  }
};

#include "CadTeste.moc"
