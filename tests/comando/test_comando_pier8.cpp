// nel-edi pier8 transmitir: one line per order, the question "Deseja
// Continuar?" answered from --continuar, exit status 1 when an order failed.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>

#include "NelDemo.h"
#include "NelLeituraDeFora.h"
#include "NelTestSupport.h"
#include "Pier8Servidores.h"

namespace {
struct TSaida {
  int status;
  QStringList linhas;
  QString erro;
};

// A demo home whose EDI.ini points at the simulator.
class ComandoPier8 : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(simulador.Pronto());
    CriaBaseDemo(home.Caminho());
    QString ini = QString::fromUtf8(home.LeArquivo("EDI.ini"));
    ini.replace(QRegularExpression("URL=[^\r\n]*"), "URL=" + simulador.URL);
    ini.replace(QRegularExpression("CertificadoCA=[^\r\n]*"), "CertificadoCA=" + simulador.CertificadoCA);
    home.EscreveArquivo("EDI.ini", ini.toUtf8());
  }
  TSaida Transmite(const QStringList& opcoes) {
    QProcess p;
    p.start(NEL_EDI_EXE,
            QStringList{"--home", home.Caminho(), "pier8", "transmitir", "--pedidos", "pendentes"} + opcoes);
    p.closeWriteChannel();
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
            QString::fromLocal8Bit(p.readAllStandardError())};
  }
  // What a new process finds in the ERP: the orders at STATUS_EDI "1".
  QString AceitosNoErp() {
    return LeDeForaPorProcesso(NEL_EDI_EXE, home.Caminho(),
                               "SELECT NUMERO, STATUS_EDI FROM PEDIDO_001 WHERE STATUS_EDI = '1' ORDER BY NUMERO");
  }
  TSimuladorPier8 simulador;
  TPastaTeste home;
};

// The listing of AceitosNoErp for the orders reported "pedido inserido".
QString Aceitos(const QStringList& linhas) {
  QStringList numeros;
  for (const QString& linha : linhas)
    if (linha.endsWith(";pedido;pedido inserido;")) numeros << linha.section(';', 0, 0);
  numeros.sort();
  QString texto = "NUMERO;STATUS_EDI;\n";
  for (const QString& n : numeros) texto += n + ";1;\n";
  return texto;
}

const QString kRecusado = "100002;pedido;recusado;";
const QString kPergunta = QString::fromUtf8("Não foi possível enviar o pedido 100002. Deseja Continuar?");
}  // namespace

TEST_F(ComandoPier8, EveryOrderAcceptedEndsWithStatusZero) {
  simulador.DefineRegras("{}");
  const TSaida s = Transmite({});
  EXPECT_EQ(s.status, 0) << s.erro.toStdString();
  ASSERT_GT(s.linhas.size(), 2);
  for (const QString& linha : s.linhas) EXPECT_TRUE(linha.endsWith(";pedido;pedido inserido;")) << linha.toStdString();
  EXPECT_EQ(AceitosNoErp(), Aceitos(s.linhas));
}

TEST_F(ComandoPier8, RefusedOrderStopsTheRunWhenTheAnswerIsNo) {
  simulador.DefineRegras(R"({"100002": "recusar"})");
  const TSaida s = Transmite({});
  EXPECT_EQ(s.status, 1);
  ASSERT_FALSE(s.linhas.isEmpty());
  EXPECT_EQ(s.linhas.last(), kRecusado);  // nothing after the refused order
  EXPECT_EQ(s.erro.count(kPergunta), 1) << s.erro.toStdString();
  EXPECT_EQ(AceitosNoErp(), Aceitos(s.linhas));  // the orders accepted before it stay sent
}

TEST_F(ComandoPier8, RefusedOrderIsPassedOverWhenTheAnswerIsYes) {
  simulador.DefineRegras(R"({"100002": "recusar"})");
  const TSaida s = Transmite({"--continuar", "sim"});
  EXPECT_EQ(s.status, 1);  // the run went on, but an order failed
  const qsizetype recusado = s.linhas.indexOf(kRecusado);
  ASSERT_GE(recusado, 0) << s.linhas.join('\n').toStdString();
  ASSERT_LT(recusado, s.linhas.size() - 1);  // the orders after it were sent too
  for (qsizetype i = recusado + 1; i < s.linhas.size(); ++i)
    EXPECT_TRUE(s.linhas[i].endsWith(";pedido inserido;")) << s.linhas[i].toStdString();
  EXPECT_EQ(s.erro.count(kPergunta), 1) << s.erro.toStdString();
  const QString aceitos = AceitosNoErp();
  EXPECT_EQ(aceitos, Aceitos(s.linhas));
  EXPECT_FALSE(aceitos.contains("100002;"));
}
