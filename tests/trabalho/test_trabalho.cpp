// A long run as a job: its body on a worker, its progress and questions on
// the thread that started it, its error handed back there, a stop request
// honoured at the next safe point, and no event loop of its own.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <functional>

#include "NelDialogos.h"
#include "NelExcecao.h"
#include "NelTrabalho.h"

namespace {
// Where and at which event-loop depth each report arrived.
struct TVisto {
  QString Oque;
  QThread* Onde;
  int Nivel;
};

class TProgressoAnotado : public INelProgresso {
 public:
  QList<TVisto> Vistos;
  void Texto(const QString& texto) override { Anota(QStringLiteral("texto ") + texto); }
  void Maximo(int maximo) override { Anota(QStringLiteral("maximo %1").arg(maximo)); }
  void Posicao(int posicao) override {
    Anota(QStringLiteral("posicao %1").arg(posicao));
    Posicoes << posicao;
  }
  QList<int> Posicoes;

 private:
  void Anota(const QString& oque) {
    Vistos.append({oque, QThread::currentThread(), QThread::currentThread()->loopLevel()});
  }
};

// A script of answers that also notes where each question was asked, and may
// request a stop while it answers.
class TDialogosAnotados : public TNelDialogosRoteiro {
 public:
  QList<TVisto> Onde;
  std::function<void(const TNelPedidoDialogo&)> AoPerguntar;
  int Mostra(const TNelPedidoDialogo& pedido) override {
    Onde.append({pedido.Texto, QThread::currentThread(), QThread::currentThread()->loopLevel()});
    if (AoPerguntar) AoPerguntar(pedido);
    return TNelDialogosRoteiro::Mostra(pedido);
  }
};

struct TDialogosDoTeste {
  std::shared_ptr<TDialogosAnotados> d = std::make_shared<TDialogosAnotados>();
  TDialogosDoTeste() { DefineDialogos(d); }
  ~TDialogosDoTeste() { DefineDialogos(nullptr); }
};
}  // namespace

// The starter runs its own loop (as the window's wait does): every report and
// the question arrive on its thread, in the order the body made them, inside
// that same loop (the job nests none), while the worker never waited for them.
TEST(Trabalho, ProgressAndQuestionsReachTheStarterInOrderInsideItsOwnLoop) {
  TDialogosDoTeste dialogos;
  dialogos.d->Respostas << mbNo;
  TProgressoAnotado progresso;
  int resposta = 0;
  QThread* corpo = nullptr;
  TNelTrabalho trabalho(
      [&](TNelControle& c) {
        corpo = QThread::currentThread();
        c.Maximo(3000);
        for (int documento = 1; documento <= 3; ++documento) {
          c.Texto(QStringLiteral("documento %1").arg(documento));
          for (int i = 1; i <= 1000; ++i) c.Posicao((documento - 1) * 1000 + i);
        }
        resposta = MessageDlg(QStringLiteral("Deseja Continuar?"), QStringLiteral("Zandor EDI"), TNelIcone::Pergunta,
                              mbYes | mbNo, mbYes);
        c.Texto(QStringLiteral("fim"));
      },
      &progresso);
  QEventLoop laco;
  QObject::connect(&trabalho, &TNelTrabalho::Terminou, &laco, &QEventLoop::quit);
  trabalho.Inicia();
  laco.exec();

  ASSERT_TRUE(trabalho.Terminado());
  EXPECT_FALSE(trabalho.Erro());
  EXPECT_NE(corpo, QThread::currentThread());
  EXPECT_EQ(resposta, mbNo) << "the starter's answer reached the body";
  ASSERT_EQ(dialogos.d->Onde.size(), 1);
  EXPECT_EQ(dialogos.d->Onde[0].Onde, QThread::currentThread());
  EXPECT_EQ(dialogos.d->Onde[0].Nivel, 1);

  QStringList textos;
  for (const TVisto& v : progresso.Vistos) {
    EXPECT_EQ(v.Onde, QThread::currentThread()) << v.Oque.toStdString();
    EXPECT_EQ(v.Nivel, 1) << v.Oque.toStdString();
    if (v.Oque.startsWith("texto ") || v.Oque.startsWith("maximo ")) textos << v.Oque;
  }
  EXPECT_EQ(textos,
            (QStringList{"maximo 3000", "texto documento 1", "texto documento 2", "texto documento 3", "texto fim"}));
  ASSERT_FALSE(progresso.Posicoes.isEmpty());
  EXPECT_TRUE(std::is_sorted(progresso.Posicoes.begin(), progresso.Posicoes.end()));
  EXPECT_EQ(progresso.Posicoes.last(), 3000);
  // The position each document ended on is told before the next document's text.
  const auto antesDe = [&](const QString& texto) {
    for (int i = 1; i < progresso.Vistos.size(); ++i)
      if (progresso.Vistos[i].Oque == texto) return progresso.Vistos[i - 1].Oque;
    return QString();
  };
  EXPECT_EQ(antesDe("texto documento 2"), "posicao 1000");
  EXPECT_EQ(antesDe("texto documento 3"), "posicao 2000");
}

// The command line's way: no loop at all, Espera serves the body. The body's
// error comes back to the starter as it was raised.
TEST(Trabalho, AnErrorOfTheBodyIsRaisedAgainOnTheStarter) {
  TProgressoAnotado progresso;
  TNelTrabalho trabalho(
      [](TNelControle& c) {
        c.Texto(QStringLiteral("enviando"));
        throw ENelErro(QStringLiteral("426 Transfer aborted."));
      },
      &progresso);
  trabalho.Espera();
  ASSERT_TRUE(trabalho.Terminado());
  ASSERT_TRUE(trabalho.Erro());
  try {
    trabalho.RelancaErro();
    ADD_FAILURE() << "the error was lost";
  } catch (const ENelErro& e) {
    EXPECT_EQ(e.Mensagem(), QStringLiteral("426 Transfer aborted."));
  }
  ASSERT_EQ(progresso.Vistos.size(), 1);
  EXPECT_EQ(progresso.Vistos[0].Oque, "texto enviando");
  EXPECT_EQ(progresso.Vistos[0].Onde, QThread::currentThread());
  EXPECT_EQ(progresso.Vistos[0].Nivel, 0) << "Espera runs no event loop";
}

// A stop requested while document 2 is under way (the operator's answer to
// its question asks for it) ends the run before document 3: document 2 is
// finished, booking and status together, and nothing after it starts.
TEST(Trabalho, AStopIsHonouredAtTheNextSafePointOnly) {
  TDialogosDoTeste dialogos;
  TNelTrabalho* emCurso = nullptr;
  dialogos.d->AoPerguntar = [&](const TNelPedidoDialogo& pedido) {
    if (pedido.Texto == "documento 2") emCurso->PedeParada();
  };
  QStringList feito;
  TNelTrabalho trabalho([&](TNelControle& c) {
    for (int documento = 1; documento <= 4; ++documento) {
      if (c.ParadaPedida()) return;  // between documents
      feito << QStringLiteral("reserva %1").arg(documento);
      MessageDlg(QStringLiteral("documento %1").arg(documento), QStringLiteral("Zandor EDI"));
      feito << QStringLiteral("status %1").arg(documento);
    }
  });
  emCurso = &trabalho;
  trabalho.Espera();
  EXPECT_TRUE(trabalho.ParadaPedida());
  EXPECT_EQ(feito, (QStringList{"reserva 1", "status 1", "reserva 2", "status 2"}));
  EXPECT_EQ(dialogos.d->Textos(), (QStringList{"documento 1", "documento 2"}));
}

// A job dropped while its body runs asks it to stop and waits for it,
// answering its questions on the way: nothing is left running behind.
TEST(Trabalho, AJobDroppedWhileRunningStopsAndWaitsForItsBody) {
  TDialogosDoTeste dialogos;
  bool acabou = false;
  {
    TNelTrabalho trabalho([&](TNelControle& c) {
      while (!c.ParadaPedida()) {
        MessageDlg(QStringLiteral("documento"), QStringLiteral("Zandor EDI"));
      }
      acabou = true;
    });
    trabalho.Inicia();
  }
  EXPECT_TRUE(acabou);
}

// The command line's shorthand hands back what the body returned, or its error.
TEST(Trabalho, RodaTrabalhoAnswersTheBodysValueOrRaisesItsError) {
  QThread* onde = nullptr;
  EXPECT_EQ(RodaTrabalho([&](TNelControle&) {
              onde = QThread::currentThread();
              return QStringList{"100001.txt"};
            }),
            QStringList{"100001.txt"});
  EXPECT_NE(onde, QThread::currentThread());
  EXPECT_THROW(RodaTrabalho([](TNelControle&) { throw ENelErro(QStringLiteral("sem conexão")); }), ENelErro);
}
