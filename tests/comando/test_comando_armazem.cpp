// nel-edi armazem gerar|consultar: the warehouse pages run unattended on a
// demo home, as the operator's scheduler runs them.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include "NelDemo.h"
#include "NelTestSupport.h"

namespace {
struct TSaida {
  int status;
  QStringList linhas;
  QString erro;
};

class ComandoArmazem : public ::testing::Test {
 protected:
  void SetUp() override { CriaBaseDemo(home.Caminho()); }
  TSaida Executa(const QStringList& args) {
    QProcess p;
    p.start(NEL_EDI_EXE, QStringList{"--home", home.Caminho(), "armazem"} + args);
    p.closeWriteChannel();
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
            QString::fromLocal8Bit(p.readAllStandardError())};
  }
  TPastaTeste home;
};
}  // namespace

TEST_F(ComandoArmazem, GerarWritesTheSelectedOrdersAndReportsRefusedMarks) {
  const TSaida s = Executa({"gerar", "pedidos", "--selecionar", "100001,100008,100015", "--de", "01/11/2026"});
  EXPECT_EQ(s.status, 0) << s.erro.toStdString();
  EXPECT_EQ(s.linhas,
            QStringList({home.Caminho("Gerados/Pedidos/100001.txt"), home.Caminho("Gerados/Pedidos/100015.txt")}));
  EXPECT_TRUE(s.erro.contains(QString::fromUtf8("Seleção recusada (já enviado): 100008"))) << s.erro.toStdString();
  EXPECT_TRUE(s.erro.contains("Arquivo gerado com sucesso."));
}

TEST_F(ComandoArmazem, OutboundInvoicesAreChosenByOrderNumber) {
  const TSaida s = Executa({"gerar", "notas-saida", "--selecionar", "100004"});
  EXPECT_EQ(s.status, 0) << s.erro.toStdString();
  EXPECT_EQ(s.linhas, QStringList{home.Caminho("Gerados/Notas/NF_100004.txt")});
}

TEST_F(ComandoArmazem, NothingSelectedExitsWithOne) {
  const TSaida s = Executa({"gerar", "cancelamentos", "--selecionar", "100008"});
  EXPECT_EQ(s.status, 1);
  EXPECT_TRUE(s.linhas.isEmpty());
  EXPECT_TRUE(s.erro.contains("Nenhum registro selecionado.")) << s.erro.toStdString();
}

TEST_F(ComandoArmazem, ConsultarPrintsTheListedRows) {
  const TSaida s = Executa({"consultar", "mercadorias", "--codigo", "1008"});
  EXPECT_EQ(s.status, 0) << s.erro.toStdString();
  ASSERT_EQ(s.linhas.size(), 3);
  EXPECT_EQ(s.linhas[0], "SELECIONAR;CODIGO;DESCRICAO;UNIDADE;DIVISOR;BARRA;COR;DESC_COR;");
  const TSaida itens = Executa({"consultar", "pedidos", "--pedido", "100015", "--itens"});
  ASSERT_EQ(itens.linhas.size(), 2) << itens.erro.toStdString();
  EXPECT_TRUE(itens.linhas[1].startsWith("N;100015;1001;"));
}

TEST_F(ComandoArmazem, UsageErrorsExitWithTwo) {
  EXPECT_EQ(Executa({"gerar", "estoque"}).status, 2);
  EXPECT_EQ(Executa({"consultar", "pedidos", "--de", "31/02/2026"}).status, 2);
  EXPECT_EQ(Executa({"gerar", "pedidos", "--desconhecida", "x"}).status, 2);
}

TEST_F(ComandoArmazem, SwitchedOffInterchangeRunsNothing) {
  QByteArray ini = home.LeArquivo("EDI.ini");
  ini.replace("Ativo=S", "Ativo=N");
  home.EscreveArquivo("EDI.ini", ini);
  const TSaida s = Executa({"gerar", "pedidos"});
  EXPECT_EQ(s.status, 1);
  EXPECT_FALSE(QFile::exists(home.Caminho("Gerados")));
}
