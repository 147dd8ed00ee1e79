// Uploads that never show a part of a file under its name: each travels as
// ".NOME.parcial" and is renamed once the server holds it whole; a server
// that stalls half-way or a process killed half-way leaves only a temporary,
// which the next send deletes. A send asked to stop ends between two files.
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include "EnvioTeste.h"
#include "MudaConfigArmazem.h"
#include "NelIniFile.h"
#include "NelTrabalho.h"

TEST_F(EnvioTeste, ServidorQueParaNoMeioDoEnvioNaoDeixaParteComONomeFinal) {
  const auto sim = Simulador({"--trava-envio", "100003.txt", "--trava-bytes", "10"});
  MudaConfig(*motor, [](TConfigArmazem& c) { c.FTPSemDadosSegundos = 2; });
  for (const char* n : {"100001.txt", "100003.txt"}) Gera("Gerados/Pedidos", n);
  motor->CarregarArquivos(lista, tpAPedidos);
  Marca(lista, "NOME", {"100001.txt", "100003.txt"});

  EXPECT_FALSE(TArmazemPaginas::EnviaMarcados(*motor, lista, tpAPedidos).Ok());

  const qint64 tamanho = QFileInfo(CaminhoNaHome("Enviados/Pedidos/100001.txt")).size();
  EXPECT_EQ(NoServidor(*sim, "envio/pedidos"),
            (QMap<QString, qint64>{{".100003.txt.parcial", 10}, {"100001.txt", tamanho}}));
  EXPECT_NE(Status("100003"), "ENVIADO");
  EXPECT_EQ(Locais("Gerados/Pedidos"), QStringList({"100003.txt"}));

  // The next send deletes the temporaries of this kind's names, and only those.
  for (const char* n : {".100009.txt.parcial", ".leiame.parcial", ".100010.txt.bak.parcial"}) {
    QFile f(sim->Raiz() + "/envio/pedidos/" + n);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  Gera("Gerados/Pedidos", "100002.txt");
  motor->CarregarArquivos(lista, tpAPedidos);
  Marca(lista, "NOME", {"100002.txt"});
  EXPECT_TRUE(TArmazemPaginas::EnviaMarcados(*motor, lista, tpAPedidos).Ok());
  EXPECT_EQ(QStringList(NoServidor(*sim, "envio/pedidos").keys()).join(' '),
            ".100010.txt.bak.parcial .leiame.parcial 100001.txt 100002.txt");
  EXPECT_TRUE(LinhasLog().contains(
      "Pedidos|I|Arquivo temporário .100003.txt.parcial de um envio interrompido apagado do FTP.|"));
}

TEST_F(EnvioTeste, ServidorQueRecusaRenomearRecebeComONomeFinalEDizQueRecusou) {
  const auto sim = Simulador({"--sem-renomear"});
  for (const char* n : {"100001.txt", "100002.txt"}) Gera("Gerados/Pedidos", n);
  Gera("Gerados/Mercadorias", "mercadorias.txt");
  motor->CarregarArquivos(lista, tpAPedidos);
  Marca(lista, "NOME", {"100001.txt", "100002.txt"});

  EXPECT_TRUE(TArmazemPaginas::EnviaMarcados(*motor, lista, tpAPedidos).Ok());
  const TEnviosArmazem mercadorias = motor->EnviaArquivos({}, tpAMercadoria);
  EXPECT_TRUE(mercadorias.Ok());

  EXPECT_EQ(NoServidor(*sim, "envio/pedidos").keys(), QStringList({"100001.txt", "100002.txt"}));
  EXPECT_EQ(NoServidor(*sim, "envio/mercadorias").keys(), QStringList({"mercadorias.txt"}));
  EXPECT_EQ(Status("100002"), "ENVIADO");
  int recusas = 0;
  for (const QString& linha : LinhasLog())
    if (linha.contains("recusou renomear")) ++recusas;
  EXPECT_EQ(recusas, 2);  // once per run: the run's later files go under the final name at once
  ASSERT_EQ(mercadorias.Arquivos.size(), 1);
  EXPECT_EQ(mercadorias.Arquivos[0].Tipo, TEnvioArmazem::Enviado);
  EXPECT_TRUE(mercadorias.Arquivos[0].Motivo.startsWith(
      "O servidor FTP recusou renomear o arquivo temporário do envio de mercadorias.txt ("))
      << mercadorias.Arquivos[0].Motivo.toStdString();
}

// The process is killed while the server holds a part of the second file:
// the server shows no part of it under its name, its order is not marked,
// and the next send completes both without a temporary left. Every run is a
// process of its own (the embedded database opens in one process at a time).
TEST(EnvioProcessoMorto, DuranteOEnvioNaoDeixaParteVisivelNemStatusSemArquivo) {
  TPastaTeste home;
  const auto filho = [&](const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(FILHO_ARMAZEM_EXE, QStringList{home.Caminho()} + args);
    EXPECT_TRUE(p.waitForFinished(120000));
    return QString::fromUtf8(p.readAllStandardOutput());
  };
  const auto status = [&](const char* pedido) {
    return filho({"valor", QStringLiteral("SELECT STATUS FROM PEDIDO_001 WHERE NUMERO = '%1'").arg(pedido)});
  };
  filho({"demo"});
  QDir().mkpath(home.Caminho("Gerados/Pedidos"));
  for (const char* n : {"100001.txt", "100002.txt"}) {
    QFile f(home.Caminho(QStringLiteral("Gerados/Pedidos/") + n));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(300, 'x') + "\r\n");
  }
  const TNelIniFile ini(home.Caminho("EDI.ini"));
  TSimuladorArmazem sim(ini.ReadString("FTP", "Usuario"), ini.ReadSegredo("FTP", "Senha"),
                        {"--trava-envio", "100002.txt"});
  const QString porta = QString::number(sim.Porta);
  const QString parcial = sim.Raiz() + "/envio/pedidos/.100002.txt.parcial";

  QProcess envio;
  envio.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  envio.start(FILHO_ARMAZEM_EXE, {home.Caminho(), porta, "envia"});
  // The server holds its 100 bytes of 100002 and waits for the rest, which never comes.
  const QDeadlineTimer limite(60000);
  while (QFileInfo(parcial).size() < 100 && !limite.hasExpired() && envio.state() != QProcess::NotRunning)
    QThread::msleep(20);
  ASSERT_EQ(QFileInfo(parcial).size(), 100);
  envio.kill();
  ASSERT_TRUE(envio.waitForFinished(30000));
  EXPECT_EQ(envio.exitStatus(), QProcess::CrashExit);

  EXPECT_FALSE(sim.Arquivos("envio/pedidos").contains("100002.txt"));
  EXPECT_NE(status("100002"), "ENVIADO");

  filho({porta, "envia"});
  EXPECT_EQ(NoServidor(sim, "envio/pedidos"), (QMap<QString, qint64>{{"100001.txt", 302}, {"100002.txt", 302}}));
  EXPECT_EQ(status("100001"), "ENVIADO");
  EXPECT_EQ(status("100002"), "ENVIADO");
  EXPECT_TRUE(QDir(home.Caminho("Gerados/Pedidos")).entryList(QDir::Files).isEmpty());
}

// The send as a job asked to stop while the second file's turn is told: the
// upload already started behind it is finished with its status and move, no
// other starts, and each file is either on the server, marked and moved, or
// still in Gerados, unmarked and not on the server. The next send takes the rest.
TEST_F(EnvioTeste, ParadaPedidaTerminaOEnvioIniciadoENaoComecaOutro) {
  const auto sim = Simulador();
  const QStringList nomes{"100001.txt", "100002.txt", "100003.txt", "100004.txt", "100005.txt"};
  for (const QString& n : nomes) Gera("Gerados/Pedidos", n);
  class TParaNoSegundo : public TNelProgressoMudo {
   public:
    explicit TParaNoSegundo(TNelTrabalho*& trabalho) : FTrabalho(trabalho) {}
    void Posicao(int posicao) override {
      if (posicao == 2) FTrabalho->PedeParada();
    }

   private:
    TNelTrabalho*& FTrabalho;
  };
  TNelTrabalho* atual = nullptr;
  TParaNoSegundo para(atual);
  TEnviosArmazem envios;
  TNelTrabalho trabalho([&](TNelControle&) { envios = motor->EnviaArquivos(nomes, tpAPedidos, &para); });
  atual = &trabalho;
  trabalho.Espera();
  ASSERT_FALSE(trabalho.Erro());

  const QStringList enviados = sim->Arquivos("envio/pedidos");
  EXPECT_EQ(enviados, QStringList({"100001.txt", "100002.txt", "100003.txt"}));
  EXPECT_EQ(Locais("Enviados/Pedidos"), enviados);
  EXPECT_EQ(Locais("Gerados/Pedidos"), QStringList({"100004.txt", "100005.txt"}));
  for (const QString& n : nomes) EXPECT_EQ(Status(n.chopped(4)) == "ENVIADO", enviados.contains(n)) << n.toStdString();
  ASSERT_EQ(envios.Arquivos.size(), 3);
  for (const TEnvioArmazem& e : envios.Arquivos) EXPECT_EQ(e.Tipo, TEnvioArmazem::Enviado) << e.Nome.toStdString();
  EXPECT_TRUE(NoServidor(*sim, "envio/pedidos").keys() == enviados);  // no temporary left

  EXPECT_TRUE(motor->EnviarArquivos({"100004.txt", "100005.txt"}, tpAPedidos));
  EXPECT_EQ(sim->Arquivos("envio/pedidos"), nomes);
  EXPECT_TRUE(Locais("Gerados/Pedidos").isEmpty());
}
