// Reading the daily event logs back, as the viewer "Registro" does.
#include <gtest/gtest.h>

#include <QFile>

#include "NelTestSupport.h"
#include "untLeituraRegistro.h"

namespace {
// Two days as RegistraLog leaves them: Windows-1252, CR LF, a "|" inside a
// message, an order number that is the start of another one.
struct TDoisDias : ::testing::Test {
  TPastaTeste home;
  QList<TLinhaRegistro> linhas;
  void SetUp() override {
    home.EscreveArquivo(
        "Log/NelEDI_240301.log",
        "09:00:00|EnviarPedidosPendentes|I|Pedido Inserido 1001 Retorno {\"status\":\"pedido inserido\"}|\r\n"
        "09:00:01|AtualizaStatusPedido|I|Atualizado o status de envio do pedido 1001 para 1|\r\n");
    home.EscreveArquivo(
        "Log/NelEDI_240302.log",
        "08:00:00|SincronizandoDados|I|Arquivo PED1001.TXT movido para pasta enviados|\r\n"
        "08:00:00|AtualizaStatus|I|Atualizado o status '1001' para 'ENVIADO'|\r\n"
        "10:30:00|EnviarPedidosPendentes|E|N\xe3o foi poss\xedvel enviar o pedido 10010 Retorno a|b|\r\n");
    home.EscreveArquivo("Log/outro.log", "00:00:00|X|I|not a daily log|\r\n");
    linhas = LeRegistro(home.Caminho("Log"));
  }
  QStringList Mensagens(const TFiltroRegistro& f) const {
    QStringList m;
    for (const TLinhaRegistro& l : FiltraRegistro(linhas, f)) m << l.Mensagem;
    return m;
  }
};
}  // namespace

TEST_F(TDoisDias, NewestFirstDecodedAndSplitAtTheFirstBars) {
  ASSERT_EQ(linhas.size(), 5);
  EXPECT_EQ(linhas[0].Momento, QDateTime(QDate(2024, 3, 2), QTime(10, 30)));
  EXPECT_EQ(linhas[0].Tipo, "E");
  EXPECT_EQ(linhas[0].Mensagem, QString::fromUtf8("Não foi possível enviar o pedido 10010 Retorno a|b"));
  // Lines of one second: the later line of the file comes first.
  EXPECT_EQ(linhas[1].Titulo, "AtualizaStatus");
  EXPECT_EQ(linhas[2].Titulo, "SincronizandoDados");
  EXPECT_EQ(linhas[4].Momento, QDateTime(QDate(2024, 3, 1), QTime(9, 0)));
  // Only the days asked for are read.
  EXPECT_EQ(LeRegistro(home.Caminho("Log"), QDate(2024, 3, 2), QDate(2024, 3, 2)).size(), 3);
}

TEST_F(TDoisDias, FiltersNarrowTheLines) {
  struct Caso {
    const char* nome;
    TFiltroRegistro filtro;
    int linhas;
  };
  const QList<Caso> casos = {
      {"sem filtro", {}, 5},
      {"um pedido nos dois parceiros, sem o 10010", {.Pedido = "1001"}, 4},
      {"outro pedido", {.Pedido = " 10010 "}, 1},
      {"so erros", {.Tipo = "E"}, 1},
      {"titulo inteiro, sem caixa", {.Titulo = "atualizastatus"}, 1},
      {"texto livre no titulo ou na mensagem", {.Texto = "ENVIADOS"}, 1},
      {"texto com acento", {.Texto = QString::fromUtf8("possível")}, 1},
      {"de um momento a outro",
       {.De = QDateTime(QDate(2024, 3, 1), QTime(9, 0, 1)), .Ate = QDateTime(QDate(2024, 3, 2), QTime(8, 0))},
       3},
      // A run's lines: from the mark before it (the second line of the first day)
      // to the mark after it (the start of the last line), whatever the seconds.
      {"entre duas marcas", {.Desde = linhas[3].Marca, .Antes = linhas[0].Marca}, 3},
  };
  for (const Caso& c : casos) EXPECT_EQ(Mensagens(c.filtro).size(), c.linhas) << c.nome;
}

// The viewer reads what a writer still holds open and leaves it writable.
TEST_F(TDoisDias, ReadsAFileHeldOpenByItsWriter) {
  QFile escritor(home.Caminho("Log/NelEDI_240302.log"));
  ASSERT_TRUE(escritor.open(QIODevice::WriteOnly | QIODevice::Append));
  escritor.write("11:00:00|X|I|mais uma|\r\n");
  escritor.flush();
  EXPECT_EQ(LeRegistro(home.Caminho("Log")).size(), 6);
  EXPECT_GT(escritor.write("11:00:01|X|I|e outra|\r\n"), 0);
}
