// The Pier8 page's runs as the operator follows them in the status bar, and
// the log viewer on the lines a real run wrote.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include "JanelaArmazem.h"
#include "Pier8Servidores.h"
#include "TDetalheRegistro.h"
#include "TfrmRegistro.h"
#include "untCpoBusca.h"
#include "untCpoPesquisa.h"
#include "untFuncoes.h"

namespace {
// The demo's window, its EDI.ini pointed at the service at `url`, orders listed.
struct TJanelaRodada : TJanelaArmazem {
  TJanelaRodada(const QString& url, const QString& ca) : TJanelaArmazem(false) {
    ApontaPier8(home, url, ca);
    EXPECT_TRUE(janela->FormCreate());
    janela->resize(1280, 720);
    janela->show();
    QTest::mouseClick(Pagina()->btnPierCons, Qt::LeftButton);
  }
  TfrmPaginaPier8* Pagina() const { return janela->tabPier8; }
  QLabel* Linha() const { return janela->findChild<QLabel*>("lblRodada"); }
  void Marca(std::initializer_list<const char*> numeros) {
    for (const char* n : numeros) ClicaSel(Pagina()->NelDBGrid, Pagina()->Pagina().tbPierPed, "NUMERO", n);
  }
  bool EmVermelho() const { return Linha()->styleSheet().contains("#c00000"); }
  QLabel* Motivo() const { return janela->findChild<QLabel*>("lblMotivoRodada"); }
};

// The row of the log viewer's grid that holds a message starting with `inicio`.
int LinhaDaMensagem(TfrmRegistro* registro, const QString& inicio) {
  TNelRecordSet& linhas = registro->tbRegistro;
  const int mensagem = linhas.FieldByName("MENSAGEM").Index();
  for (int linha = 0; linha < linhas.RecordCount(); ++linha)
    if (linhas.Valor(linha, mensagem).toString().startsWith(inicio)) return linha;
  return -1;
}
}  // namespace

TEST(JanelaRodada, ARunWithOneRefusalEndsInARedSummaryAndItsLogLines) {
  TSimuladorPier8 simulador({"--recusar", "100002"});
  ASSERT_TRUE(simulador.Pronto());
  TJanelaRodada t(simulador.URL, simulador.CertificadoCA);
  const QString antes = QString::fromUtf8("Linha do mesmo dia, antes da rodada");
  RegistraLog(antes, "Teste", "I");
  EXPECT_TRUE(t.Linha()->text().endsWith(" pedidos listados")) << t.Linha()->text().toStdString();
  EXPECT_FALSE(t.EmVermelho());
  QCoreApplication::processEvents();  // the status bar's layout, as the window's loop runs it
  EXPECT_GE(t.Linha()->width(), t.Linha()->fontMetrics().horizontalAdvance(t.Linha()->text()));
  QDir().mkpath(PastaBuild() + "/artefatos");
  t.janela->grab().save(PastaBuild() + "/artefatos/janela-consultar.png");
  t.Marca({"100001", "100002", "100003"});
  t.home.Dialogos().Respostas << mbYes;  // "Deseja Continuar?" after the refusal
  QTest::mouseClick(t.Pagina()->btnPierTrans, Qt::LeftButton);

  EXPECT_EQ(t.Linha()->text(), "2 enviados, 1 recusado, 0 com falha");
  EXPECT_TRUE(t.EmVermelho());
  // The first failure's reason beside the summary, whole in its tooltip.
  EXPECT_TRUE(t.Motivo()->isVisible());
  EXPECT_TRUE(t.Motivo()->text().startsWith("Pedido 100002: ")) << t.Motivo()->text().toStdString();
  EXPECT_GT(t.Motivo()->text().size(), QString("Pedido 100002: ").size());
  EXPECT_EQ(t.Motivo()->toolTip(), t.Motivo()->text());
  // The last good exchange with Pier8 is the run's, at once.
  EXPECT_FALSE(t.janela->findChild<QLabel*>("lblTrocaPier8")->text().contains("nenhuma"));
  EXPECT_FALSE(t.janela->findChild<QProgressBar*>("pbRodada")->isVisible());
  auto* verRegistro = t.janela->findChild<QPushButton*>("btnRegistroRodada");
  ASSERT_TRUE(verRegistro->isVisible());
  QCoreApplication::processEvents();
  t.janela->grab().save(PastaBuild() + "/artefatos/janela-recusa.png");

  // "Ver registro": the run's lines only, newest first; the order's history on demand.
  QTest::mouseClick(verRegistro, Qt::LeftButton);
  auto* registro = t.janela->findChild<TfrmRegistro*>();
  ASSERT_NE(registro, nullptr);
  TNelRecordSet& linhas = registro->tbRegistro;
  EXPECT_EQ(linhas.RecordCount(), 5);  // 2 accepted, 2 statuses written, 1 refusal
  registro->edtRegistroPedido->setFocus();
  QTest::keyClicks(registro->edtRegistroPedido, "100002");
  ASSERT_EQ(linhas.RecordCount(), 1);
  EXPECT_EQ(linhas.FieldByName("TIPO").AsString(), "E");
  EXPECT_TRUE(linhas.FieldByName("MENSAGEM")
                  .AsString()
                  .startsWith(QString::fromUtf8("Não foi possível enviar o pedido 100002 Retorno ")));
  QTest::keyClick(registro->edtRegistroPedido, Qt::Key_Backspace);
  QTest::keyClicks(registro->edtRegistroPedido, "1");
  EXPECT_EQ(linhas.RecordCount(), 2);  // 100001: sent, then its status written
  EXPECT_EQ(linhas.FieldByName("TITULO").AsString(), "AtualizaStatusPedido");
  registro->grab().save(PastaBuild() + "/artefatos/registro-pedido.png");

  // The refusal in full: red in the grid, on hover, and in a box whose text can be copied.
  QTest::keyClick(registro->edtRegistroPedido, Qt::Key_Backspace);
  QTest::keyClicks(registro->edtRegistroPedido, "2");
  const QString recusa = linhas.FieldByName("MENSAGEM").AsString();
  TNelDBGrid* grade = registro->NelDBGridRegistro;
  TNelCelula celula{};
  celula.Linha = 0;
  grade->OnDrawColumnCell(grade, {}, 4, grade->Column(4), celula);
  EXPECT_EQ(celula.Texto, QColor(0xc0, 0, 0));
  const QRect mensagem = grade->visualRect(grade->model()->index(0, 4));
  QHelpEvent dica(QEvent::ToolTip, mensagem.center(), grade->viewport()->mapToGlobal(mensagem.center()));
  QCoreApplication::sendEvent(grade->viewport(), &dica);
  EXPECT_EQ(QToolTip::text(), recusa);
  QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, mensagem.center());
  auto* detalhe = registro->findChild<TDetalheRegistro*>();
  ASSERT_NE(detalhe, nullptr);
  EXPECT_EQ(detalhe->Texto()->toPlainText(), recusa);
  EXPECT_TRUE(detalhe->Texto()->isReadOnly());
  QTest::mouseClick(detalhe->BotaoCopiar(), Qt::LeftButton);
  EXPECT_TRUE(QApplication::clipboard()->text().endsWith("\n" + recusa));
  EXPECT_TRUE(QApplication::clipboard()->text().contains("Erro"));
  detalhe->close();

  // The kind filter by name; "Atualizar" leaves the run for the whole day.
  QTest::keyClick(registro->edtRegistroPedido, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(registro->edtRegistroPedido, Qt::Key_Backspace);
  EXPECT_EQ(registro->cbRegistroTipo->itemText(1), QString::fromUtf8("Informação"));
  EXPECT_EQ(registro->cbRegistroTipo->itemText(2), "Erro");
  registro->cbRegistroTipo->setCurrentIndex(2);
  EXPECT_EQ(linhas.RecordCount(), 1);
  registro->cbRegistroTipo->setCurrentIndex(0);
  EXPECT_EQ(LinhaDaMensagem(registro, antes), -1);
  QTest::mouseClick(registro->btnRegistroAtualizar, Qt::LeftButton);
  EXPECT_GT(linhas.RecordCount(), 5);
  EXPECT_GE(LinhaDaMensagem(registro, antes), 0);
  registro->close();
}

// A service that cannot be reached: the summary says so in red, no order is sent.
TEST(JanelaRodada, AServiceDownIsShownAsFailures) {
  TJanelaRodada t("https://127.0.0.1:1", QString());
  t.Marca({"100001", "100003"});
  QTest::mouseClick(t.Pagina()->btnPierTrans, Qt::LeftButton);
  EXPECT_EQ(t.Linha()->text(), "0 enviados, 0 recusados, 2 com falha");
  EXPECT_TRUE(t.EmVermelho());
  EXPECT_TRUE(t.Motivo()->text().startsWith("Pedido 100001: ")) << t.Motivo()->text().toStdString();
  EXPECT_GT(t.Motivo()->text().size(), QString("Pedido 100001: ").size());
  EXPECT_TRUE(t.home.Dialogos().Registro.isEmpty());
  // "Consultar" again: the run's reason goes with its summary.
  QTest::mouseClick(t.Pagina()->btnPierCons, Qt::LeftButton);
  EXPECT_FALSE(t.Motivo()->isVisible());
}

// While a slow answer is awaited the window keeps serving its events: the
// status bar shows the order on its way, n of m. The run works on a copy of
// the list: the grid's record set neither moves nor changes until the run
// ends, and then shows what the run did.
TEST(JanelaRodada, TheWindowPaintsTheProgressDuringASlowPost) {
  TSimuladorPier8 simulador({"--lento", "100003", "--atraso-lento", "1.5"});
  ASSERT_TRUE(simulador.Pronto());
  TJanelaRodada t(simulador.URL, simulador.CertificadoCA);
  t.Marca({"100001", "100003"});
  TNelRecordSet& lista = t.Pagina()->Pagina().tbPierPed;
  const int atual = lista.RecNo();
  auto statusNaLista = [&lista](const char* numero) {
    const TNelField& n = lista.FieldByName("NUMERO");
    for (int linha = 0; linha < lista.RecordCount(); ++linha)
      if (lista.Valor(linha, n.Index()).toString() == numero)
        return lista.Valor(linha, lista.FieldByName("STATUS_EDI").Index()).toString();
    return QString("?");
  };
  QString visto, statusDurante;
  int valor = -1, registroDurante = -1;
  QTimer amostra;
  QObject::connect(&amostra, &QTimer::timeout, [&] {
    if (!visto.isEmpty()) return;
    if (t.Linha()->text().contains("100003")) {
      visto = t.Linha()->text();
      valor = t.janela->findChild<QProgressBar*>("pbRodada")->value();
      registroDurante = lista.RecNo();
      statusDurante = statusNaLista("100001");  // accepted already, on the copy
      // A click meanwhile is dropped: no second run starts.
      QTest::mouseClick(t.Pagina()->btnPierTrans, Qt::LeftButton);
    }
  });
  amostra.start(100);
  QTest::mouseClick(t.Pagina()->btnPierTrans, Qt::LeftButton);
  EXPECT_EQ(visto, "Enviando o pedido 100003 (2 de 2)");
  EXPECT_EQ(valor, 1);
  EXPECT_EQ(t.Linha()->text(), "2 enviados, 0 recusados, 0 com falha");
  EXPECT_EQ(simulador.Requisicoes().size(), 2);
  EXPECT_EQ(registroDurante, atual);
  EXPECT_EQ(statusDurante, "");
  EXPECT_EQ(statusNaLista("100001"), "1");
  EXPECT_EQ(statusNaLista("100003"), "1");
}

// The client search of the Pier8 page: every name reads whole (the longest is
// over 50 characters), the last column runs to the form's right edge.
TEST(JanelaRodada, TheClientSearchShowsWholeNames) {
  TJanelaArmazem t(false);
  ASSERT_TRUE(t.janela->FormCreate());
  t.janela->show();
  int largura = 0, texto = 0, borda = -1, fim = 0;
  QTimer::singleShot(0, [&] {
    ASSERT_TRUE(frmCpoBusca);
    TNelDBGrid* grade = frmCpoBusca->DBGrid1;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmCpoBusca));
    TNelRecordSet& linhas = *grade->DataSet();
    for (linhas.First(); !linhas.Eof(); linhas.Next())
      texto = qMax(texto, grade->fontMetrics().horizontalAdvance(linhas.FieldByName("NOME").AsString()));
    const int nome = grade->GetColumn("NOME") ? grade->Columns().indexOf(grade->GetColumn("NOME")) : -1;
    largura = grade->columnWidth(nome);
    const int ultima = grade->ColumnCount() - 1;
    fim = grade->columnViewportPosition(ultima) + grade->columnWidth(ultima);
    borda = grade->viewport()->width();
    frmCpoBusca->grab().save(PastaBuild() + "/artefatos/pesquisa-cliente.png");
    QTest::keyClick(frmCpoBusca, Qt::Key_Escape);
  });
  QTest::mouseClick(t.janela->tabPier8->pqClientePier, Qt::LeftButton);
  EXPECT_GT(texto, 0);
  EXPECT_GE(largura, texto);
  EXPECT_EQ(fim, borda);
}
