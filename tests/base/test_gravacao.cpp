// Files a partner or a user receives: written whole or not at all, one by
// one or as a batch, and the "save as" path chosen through the file-dialog seam.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "NelExcecao.h"
#include "NelGravaArquivo.h"
#include "NelLoteArquivos.h"
#include "NelSegredo.h"
#include "NelTestSupport.h"

namespace {
QStringList Arquivos(const QString& pasta) { return QDir(pasta).entryList(QDir::Files | QDir::Hidden); }
}  // namespace

TEST(GravaArquivo, AFailedWriterLeavesTheOldFileAndNoTemporary) {
  TPastaTeste home;
  home.EscreveArquivo("Gerados/PED.TXT", "versao anterior\r\n");
  EXPECT_THROW(GravaArquivo(home.Caminho("Gerados/PED.TXT"),
                            [](QIODevice& d) {
                              d.write("linha 1 de 3\r\n");
                              throw ENelErro("falhou no meio");
                            }),
               ENelErro);
  EXPECT_EQ(home.LeArquivo("Gerados/PED.TXT"), "versao anterior\r\n");
  EXPECT_EQ(Arquivos(home.Caminho("Gerados")), QStringList{"PED.TXT"});
}

TEST(GravaArquivo, ANewFileAppearsOnlyComplete) {
  TPastaTeste home;
  const QString caminho = home.Caminho("Gerados/novo/MER.TXT");  // the folder is made
  {
    TNelGravaArquivo arquivo(caminho);
    arquivo.Grava("A");
    EXPECT_FALSE(QFile::exists(caminho)) << "visible before it is complete";
    arquivo.Grava("B");
    arquivo.Conclui();
  }
  EXPECT_EQ(home.LeArquivo("Gerados/novo/MER.TXT"), "AB");
  {
    TNelGravaArquivo abandonado(caminho);  // never concluded: the old content stays
    abandonado.Grava("C");
  }
  EXPECT_EQ(home.LeArquivo("Gerados/novo/MER.TXT"), "AB");
  EXPECT_EQ(Arquivos(home.Caminho("Gerados/novo")), QStringList{"MER.TXT"});
}

TEST(GravaArquivo, AnUnwritablePlaceIsAnErrorNamingThePath) {
  TPastaTeste home;
  home.EscreveArquivo("ocupado", "um arquivo onde devia haver uma pasta");
  try {
    GravaArquivo(home.Caminho("ocupado/EXP.TXT"), QByteArray("x"));
    FAIL() << "no error";
  } catch (const ENelErro& e) {
    EXPECT_TRUE(e.Mensagem().startsWith("Não foi possível gravar o arquivo ")) << e.Mensagem().toStdString();
    EXPECT_TRUE(e.Mensagem().contains("EXP.TXT"));
  }
}

TEST(GravaArquivo, TheProtectionKeyIsTheOwnersAlone) {
  TPastaTeste home;
  ProtegeSegredo("segredo");  // creates the key file named by NELEDI_CHAVE
  const QFileInfo chave(CaminhoChaveSegredo());
  ASSERT_TRUE(chave.exists());
  EXPECT_EQ(chave.size(), 32);
  EXPECT_EQ(chave.permissions() & ~(QFile::ReadUser | QFile::WriteUser),
            QFile::ReadOwner | QFile::WriteOwner);  // Qt reports owner and user alike
  EXPECT_EQ(Arquivos(chave.absolutePath()), QStringList{chave.fileName()});
}

TEST(LoteArquivos, NothingAppearsBeforeTheBatchEndsThenEachFileReplacesItsTarget) {
  TPastaTeste home;
  home.EscreveArquivo("Gerados/1.txt", "versao anterior\r\n");
  TNelLoteArquivos lote;
  lote.Grava(home.Caminho("Gerados/1.txt"), "um\r\n");
  lote.Grava(home.Caminho("Gerados/2.txt"), "dois\r\n");
  EXPECT_EQ(home.LeArquivo("Gerados/1.txt"), "versao anterior\r\n");
  EXPECT_FALSE(QFile::exists(home.Caminho("Gerados/2.txt"))) << "visible before the batch ends";
  lote.Conclui();
  EXPECT_EQ(lote.Colocados(), QStringList({home.Caminho("Gerados/1.txt"), home.Caminho("Gerados/2.txt")}));
  EXPECT_EQ(home.LeArquivo("Gerados/1.txt"), "um\r\n");
  EXPECT_EQ(home.LeArquivo("Gerados/2.txt"), "dois\r\n");
  EXPECT_EQ(Arquivos(home.Caminho("Gerados")), QStringList({"1.txt", "2.txt"}));
}

// Wherever a failure stops a batch, the files before it are in place and
// complete, nothing after it appears, and no temporary is left.
TEST(LoteArquivos, AFailureKeepsTheEarlierFilesAndLeavesNoPartialOrTemporary) {
  struct Caso {
    const char* descricao;
    const char* terceiro;  // the third target
    bool pastaNoTerceiro;  // a folder already holds the third's name
    bool chamadorFalha;    // the caller stops after the second file
  };
  const Caso casos[] = {
      {"the caller fails after two files", "Gerados/3.txt", false, true},
      {"the third's folder is missing", "Gerados/falta/3.txt", false, false},
      {"a folder holds the third's name", "Gerados/3.txt", true, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.descricao);
    TPastaTeste home;
    ASSERT_TRUE(QDir().mkpath(home.Caminho("Gerados")));
    if (c.pastaNoTerceiro) ASSERT_TRUE(QDir().mkpath(home.Caminho(c.terceiro)));
    try {
      TNelLoteArquivos lote;
      lote.Grava(home.Caminho("Gerados/1.txt"), "um\r\n");
      lote.Grava(home.Caminho("Gerados/2.txt"), "dois\r\n");
      if (c.chamadorFalha) throw ENelErro("falhou no meio");
      lote.Grava(home.Caminho(c.terceiro), "tres\r\n");
      lote.Grava(home.Caminho("Gerados/4.txt"), "quatro\r\n");
      lote.Conclui();
      ADD_FAILURE() << "no error";
    } catch (const ENelErro&) {
    }
    EXPECT_EQ(home.LeArquivo("Gerados/1.txt"), "um\r\n");
    EXPECT_EQ(home.LeArquivo("Gerados/2.txt"), "dois\r\n");
    EXPECT_EQ(Arquivos(home.Caminho("Gerados")), QStringList({"1.txt", "2.txt"}));
  }
}

// The temporaries are written behind the caller, a bounded number ahead: a
// failure deep in a long batch still keeps exactly the files before it, in
// order, and stops the caller at its next file or at the end.
TEST(LoteArquivos, AFailureDeepInALongBatchKeepsExactlyTheFilesBeforeIt) {
  TPastaTeste home;
  ASSERT_TRUE(QDir().mkpath(home.Caminho("Gerados")));
  const int total = 1000, falha = 700;  // the queue holds fewer
  QStringList esperados;
  QString erro;
  try {
    TNelLoteArquivos lote;
    for (int i = 1; i <= total; ++i) {
      const QString nome = QString::number(i) + ".txt";
      lote.Grava(home.Caminho(i == falha ? "Gerados/falta/" + nome : "Gerados/" + nome), QByteArray::number(i));
      if (i < falha) esperados << nome;
    }
    lote.Conclui();
  } catch (const ENelErro& e) {
    erro = e.Mensagem();
  }
  EXPECT_TRUE(erro.startsWith("Não foi possível gravar o arquivo " + home.Caminho("Gerados/falta/700.txt") + ": "))
      << erro.toStdString();
  QStringList presentes = Arquivos(home.Caminho("Gerados"));
  presentes.sort();
  esperados.sort();
  EXPECT_EQ(presentes, esperados);
  EXPECT_EQ(home.LeArquivo("Gerados/699.txt"), "699");
}

TEST(DialogoArquivo, TheScriptAnswersSaveAsInTheDialogsFolderThenCancels) {
  TPastaTeste home;
  home.DialogoArquivo().Respostas << "exportado.txt" << home.Caminho("outra/abs.txt");
  const TNelPedidoArquivo pedido{"Salvar como", home.Caminho("Exporta"), "grade.txt", {"Texto (*.txt)"}};

  const QString escolhido = DialogoArquivo().SalvarComo(pedido);
  EXPECT_EQ(escolhido, home.Caminho("Exporta/exportado.txt"));
  GravaArquivo(escolhido, QByteArray("CODIGO;\r\n"));
  EXPECT_EQ(home.LeArquivo("Exporta/exportado.txt"), "CODIGO;\r\n");

  EXPECT_EQ(DialogoArquivo().SalvarComo(pedido), home.Caminho("outra/abs.txt"));
  EXPECT_EQ(DialogoArquivo().Abrir(pedido), QString()) << "an exhausted script cancels";
  ASSERT_EQ(home.DialogoArquivo().Registro.size(), 3);
  EXPECT_EQ(home.DialogoArquivo().Registro[0].Nome, "grade.txt");
}
