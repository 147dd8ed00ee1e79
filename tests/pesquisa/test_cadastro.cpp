// Registration forms opened from the search: the registry by class name, the
// module loaded as a plugin, the house style and the two error texts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <stdexcept>

#include "NelAbreCadastro.h"
#include "NelFormataTela.h"
#include "NelRegistroTelas.h"
#include "NelTestSupport.h"

namespace {
// A form with one child of each kind the checks need: a label, a button with a "Tag" property, one
// without it and a small tool button.
class TfrmCadLocal : public QWidget {
 public:
  explicit TfrmCadLocal(QWidget* pai) : QWidget(pai) {
    titulo = new QLabel("Cliente", this);
    novo = new QPushButton("Novo", this);
    novo->setProperty("Tag", 1);
    semTag = new QPushButton("Sem tag", this);
    rapido = new QToolButton(this);
    rapido->setProperty("Tag", 11);
    rapido->resize(24, 24);
  }
  QLabel* titulo;
  QPushButton* novo;
  QPushButton* semTag;
  QToolButton* rapido;
};

// A visible search window at a known place and size, so the opened form's geometry has something
// definite to match.
struct Busca {
  QDialog janela;
  Busca() {
    janela.setGeometry(100, 80, 980, 550);
    janela.show();
  }
};

TEST(AbreCadastro, FormaRegistradaAbreSobreAPesquisaNoEstiloDaCasa) {
  TPastaTeste pasta;
  RegistroTelas().Registra<TfrmCadLocal>("TfrmCadLocal");
  Busca busca;
  // The empty first argument names no module, so the class must come from the registry. It was
  // registered in mixed case and is asked for in lower case: the lookup ignores case. The cast
  // gives null both for a missing form and for one of another class.
  auto* tela = dynamic_cast<TfrmCadLocal*>(AbreCadastro("", "tfrmcadlocal", &busca.janela));
  ASSERT_NE(tela, nullptr);
  EXPECT_TRUE(pasta.Dialogos().Registro.isEmpty());
  EXPECT_TRUE(tela->isVisible());
  // A QWidget made with a parent is a window only if it has the window flag, so this holds even
  // for a form embedded by its constructor.
  EXPECT_TRUE(tela->isWindow());
  EXPECT_TRUE(tela->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(tela->geometry(), busca.janela.geometry());
  EXPECT_EQ(tela->palette().color(QPalette::Window), QColor(Qt::white));
  EXPECT_EQ(tela->titulo->font().family(), "Tahoma");
  EXPECT_EQ(tela->titulo->palette().color(QPalette::WindowText), QColor(64, 64, 64));
  // Only the tags the search allows stay enabled; an untagged button is disabled.
  EXPECT_TRUE(tela->novo->isEnabled());
  EXPECT_FALSE(tela->semTag->isEnabled());
  EXPECT_TRUE(tela->rapido->isEnabled());
  EXPECT_TRUE(tela->rapido->autoRaise());
  EXPECT_FALSE(tela->novo->icon().isNull());
  // The caller owns the returned form; it is deleted while the search window still exists.
  delete tela;
}

TEST(AbreCadastro, ClasseAusenteOuQueFalha) {
  TPastaTeste pasta;
  // The text of the exception becomes the second line of the message checked below.
  RegistroTelas().Registra("TfrmCadFalha", [](QWidget*) -> QWidget* { throw std::runtime_error("tabela ausente"); });
  Busca busca;
  EXPECT_EQ(AbreCadastro("", "TfrmNinguem", &busca.janela), nullptr);
  EXPECT_EQ(AbreCadastro("", "TfrmCadFalha", &busca.janela), nullptr);
  const auto& registro = pasta.Dialogos().Registro;
  // Fatal on purpose, because the entries are indexed next. They stand in call order: first the
  // unknown class, then the failing creation.
  ASSERT_EQ(registro.size(), 2);
  EXPECT_EQ(registro[0].Texto, "Não foi possível encontrar a classe da Tela!");
  EXPECT_EQ(registro[0].Titulo, "Erro");
  EXPECT_EQ(registro[0].Icone, TNelIcone::Erro);
  EXPECT_EQ(registro[1].Texto, "Não foi possível carregar Tela!\ntabela ausente");
  EXPECT_EQ(registro[1].Titulo, "Erro");
}

TEST(AbreCadastro, ModuloCarregadoComoPluginRegistraSuasTelas) {
  TPastaTeste pasta;
  Busca busca;
  // The ERP names the package with its Windows extension.
  QWidget* tela = AbreCadastro("CadTeste.bpl", "TfrmCadTeste", &busca.janela);
  // On failure the recorded dialog texts are printed, since a load error would be reported there.
  ASSERT_NE(tela, nullptr) << pasta.Dialogos().Textos().join(" | ").toStdString();
  EXPECT_EQ(tela->objectName(), "frmCadTeste");
  EXPECT_TRUE(tela->findChild<QPushButton*>("btnGravar")->isEnabled());
  EXPECT_FALSE(tela->findChild<QPushButton*>("btnExcluir")->isEnabled());
  delete tela;
  // Loaded once: a second opening finds the class without loading again.
  tela = AbreCadastro("CadTeste.bpl", "TfrmCadTeste", &busca.janela);
  ASSERT_NE(tela, nullptr);
  delete tela;
  // A form of the module that fails in its creation.
  EXPECT_EQ(AbreCadastro("CadTeste", "TfrmCadQuebrado", &busca.janela), nullptr);
  // Comparing the whole list also proves that the two successful openings showed no dialog. The
  // last call left out ".bpl" and still reached the module.
  EXPECT_EQ(pasta.Dialogos().Textos(), QStringList{"Não foi possível carregar Tela!\nsem tabela"});
}

TEST(AbreCadastro, ModuloInexistenteMostraOErroENaoAbre) {
  TPastaTeste pasta;
  Busca busca;
  EXPECT_EQ(AbreCadastro("NaoExiste.bpl", "TfrmCadTeste", &busca.janela), nullptr);
  // Exactly one entry: the failed load ends the opening, with no second message about the class.
  ASSERT_EQ(pasta.Dialogos().Registro.size(), 1);
  EXPECT_EQ(pasta.Dialogos().Registro[0].Titulo, "Erro");
  EXPECT_FALSE(pasta.Dialogos().Registro[0].Texto.isEmpty());
}
}  // namespace
