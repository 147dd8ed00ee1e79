// nel-edi armazem gerar|consultar|enviar|sincronizar: the warehouse pages run
// unattended on a demo home, as the operator's scheduler runs them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include "NelDemo.h"
#include "NelFirebirdTeste.h"
#include "NelLeituraDeFora.h"
#include "NelTestSupport.h"
#include "SimuladorArmazem.h"

namespace {
// What one finished run left behind: its exit status, standard output cut into lines, and standard
// error as a single text. Results are expected in linhas, messages and progress in erro.
struct TSaida {
  int status;
  QStringList linhas;
  QString erro;
};

// Runs the real command as a separate process on a demo home made anew for each test. Runs in one
// test therefore share state through the files of that home, the database and the simulator's
// folders, and the order of the calls matters: gerar makes what enviar sends, and sincronizar
// reads the operator's answers.
class ComandoArmazem : public ::testing::Test {
 protected:
  void SetUp() override { CriaBaseDemo(home.Caminho()); }
  // Starting is kept apart from waiting so that two runs can be under way at once. Closing the
  // write channel gives the child an end of input, so a read from standard input cannot wait for
  // ever.
  void Inicia(QProcess& p, const QStringList& args) {
    p.start(NEL_EDI_EXE, QStringList{"--home", home.Caminho(), "armazem"} + args);
    p.closeWriteChannel();
  }
  // Waits up to 120000 ms, two minutes. Empty parts are skipped, so the final line break adds no
  // entry and the size checks in the tests count printed lines without blank ones.
  static TSaida Termina(QProcess& p) {
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
            QString::fromLocal8Bit(p.readAllStandardError())};
  }
  TSaida Executa(const QStringList& args) {
    QProcess p;
    Inicia(p, args);
    return Termina(p);
  }
  // The operator simulator, and EDI.ini pointed at it with a plain password.
  std::unique_ptr<TSimuladorArmazem> Simulador(const QStringList& falhas = {}) {
    auto sim = std::make_unique<TSimuladorArmazem>("armazem", "s3nha-do-teste", falhas);
    QString ini = QString::fromLatin1(home.LeArquivo("EDI.ini"));
    // The multiline option lets ^ match at the start of each line, and [^\r\n]* stops before the
    // line ending, so CR LF survives. The line must already be in the demo EDI.ini: replace
    // changes what it finds and adds nothing.
    ini.replace(QRegularExpression("^Porta=[^\r\n]*", QRegularExpression::MultilineOption),
                "Porta=" + QString::number(sim->Porta));
    ini.replace(QRegularExpression("^Senha=[^\r\n]*", QRegularExpression::MultilineOption), "Senha=s3nha-do-teste");
    // Latin-1 maps each byte to one character and back, so reading and writing the ini this way
    // leaves its other bytes as they were.
    home.EscreveArquivo("EDI.ini", ini.toLatin1());
    return sim;
  }
  // The value of a column in the printed row whose column NUMERO holds the order.
  static QString Coluna(const QStringList& linhas, const QString& pedido, const QString& coluna) {
    // Columns are found by their heading, so a test does not depend on their order. A missing
    // order gives "<sem linha>", which keeps a check for "" from passing when the row is absent.
    // The column asked for must be a printed heading: for an unknown one indexOf gives -1 and
    // value() returns "".
    const QStringList nomes = linhas.value(0).split(';');
    for (const QString& linha : linhas.mid(1)) {
      const QStringList valores = linha.split(';');
      if (valores.value(nomes.indexOf("NUMERO")) == pedido) return valores.value(nomes.indexOf(coluna));
    }
    return "<sem linha>";
  }
  TPastaTeste home;
};
}  // namespace

TEST_F(ComandoArmazem, GerarWritesTheSelectedOrdersAndReportsRefusedMarks) {
  // Of the three orders, 100008 is refused as already sent. The other two are still written, so
  // the run counts as a success, with the refusal on standard error and the written paths on
  // standard output.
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
  // The only order asked for cannot be selected, which leaves nothing to write. That is exit 1, a
  // run without result, as against exit 2 for a wrong command line.
  const TSaida s = Executa({"gerar", "cancelamentos", "--selecionar", "100008"});
  EXPECT_EQ(s.status, 1);
  EXPECT_TRUE(s.linhas.isEmpty());
  EXPECT_TRUE(s.erro.contains("Nenhum registro selecionado.")) << s.erro.toStdString();
}

TEST_F(ComandoArmazem, ConsultarPrintsTheListedRows) {
  const TSaida s = Executa({"consultar", "mercadorias", "--codigo", "1008"});
  EXPECT_EQ(s.status, 0) << s.erro.toStdString();
  // The heading and two rows.
  ASSERT_EQ(s.linhas.size(), 3);
  EXPECT_EQ(s.linhas[0], "SELECIONAR;CODIGO;DESCRICAO;UNIDADE;DIVISOR;BARRA;COR;DESC_COR;");
  const TSaida itens = Executa({"consultar", "pedidos", "--pedido", "100015", "--itens"});
  ASSERT_EQ(itens.linhas.size(), 2) << itens.erro.toStdString();
  EXPECT_TRUE(itens.linhas[1].startsWith("N;100015;1001;"));
}

TEST_F(ComandoArmazem, UsageErrorsExitWithTwo) {
  // Three ways to be wrong: a kind that gerar does not take, a date that is not in the calendar,
  // and an unknown option.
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
  // Not even the output folder may appear, which shows that the run stopped before it began any
  // writing.
  EXPECT_FALSE(QFile::exists(home.Caminho("Gerados")));
}

TEST_F(ComandoArmazem, EnviarSendsTheListedFilesAndReportsTheRefusedOne) {
  // The simulator comes before the runs because making it also writes its port and password into
  // EDI.ini, which enviar reads.
  const auto sim = Simulador({"--falha-envio", "100002.txt"});
  ASSERT_EQ(Executa({"gerar", "pedidos", "--selecionar", "100001,100002,100003"}).status, 0);
  const TSaida s = Executa({"enviar", "pedidos"});
  // One refused file turns the exit into 1 but does not stop the batch: 100003.txt, after the
  // refused one, is still sent.
  EXPECT_EQ(s.status, 1) << s.erro.toStdString();
  ASSERT_EQ(s.linhas.size(), 3) << s.erro.toStdString();
  EXPECT_EQ(s.linhas[0], "100001.txt;enviado;");
  EXPECT_TRUE(s.linhas[1].startsWith("100002.txt;falhou;")) << s.linhas[1].toStdString();
  // 550 is the FTP reply for a file action not taken; the server's answer must reach the printed
  // reason.
  EXPECT_TRUE(s.linhas[1].contains("550")) << s.linhas[1].toStdString();
  EXPECT_EQ(s.linhas[2], "100003.txt;enviado;");
  EXPECT_TRUE(s.erro.contains("Enviando 100002.txt (2 de 3)")) << s.erro.toStdString();  // progress
  // The status is read back from the database by another process. Only the two accepted orders are
  // ENVIADO; 100002 keeps an empty status, so it can be sent later.
  EXPECT_EQ(LeDeForaPorProcesso(NEL_EDI_EXE, home.Caminho(),
                                "SELECT NUMERO, STATUS FROM PEDIDO_001 WHERE NUMERO IN ('100001', '100002', "
                                "'100003') ORDER BY NUMERO"),
            "NUMERO;STATUS;\n100001;ENVIADO;\n100002;;\n100003;ENVIADO;\n");
  EXPECT_EQ(sim->Arquivos("envio/pedidos"), QStringList({"100001.txt", "100003.txt"}));
  EXPECT_FALSE(s.erro.contains("s3nha-do-teste"));

  // The refused file waits for the next run, alone.
  const TSaida denovo = Executa({"enviar", "pedidos", "--arquivos", "100002.txt"});
  EXPECT_EQ(denovo.status, 1) << "the simulator still refuses it";
  EXPECT_EQ(denovo.linhas.size(), 1);

  // A copy left beside it is reported as ignored, never sent; it is no failure.
  ASSERT_TRUE(QFile::copy(home.Caminho("Gerados/Pedidos/100002.txt"), home.Caminho("Gerados/Pedidos/100002.txt.bak")));
  // The new simulator rewrites the port in EDI.ini, so the runs from here on reach this one, which
  // refuses nothing, although the first is still alive.
  const auto aceita = Simulador();
  const TSaida terceira = Executa({"enviar", "pedidos"});
  EXPECT_EQ(terceira.status, 0) << terceira.erro.toStdString();
  EXPECT_EQ(terceira.linhas,
            QStringList({"100002.txt.bak;ignorado;nome que o sistema não gera", "100002.txt;enviado;"}));
  // This simulator started without the earlier uploads, so finding a single file shows that 100001
  // and 100003 were not sent again.
  EXPECT_EQ(aceita->Arquivos("envio/pedidos"), QStringList({"100002.txt"}));
}

TEST_F(ComandoArmazem, SincronizarListsTheOrdersWithStatusAndRejection) {
  const auto sim = Simulador();
  const TSaida s = Executa({"sincronizar", "pedidos", "--pedido", "100008"});
  EXPECT_EQ(s.status, 0) << s.erro.toStdString();
  ASSERT_EQ(s.linhas.size(), 2) << s.erro.toStdString();
  EXPECT_TRUE(s.linhas[0].startsWith("SELECIONAR;STATUS;")) << s.linhas[0].toStdString();
  EXPECT_TRUE(s.linhas[0].endsWith(";REJEICAO;PENDENCIAS;")) << s.linhas[0].toStdString();
  // 100008 is already sent in the demo data, as its refusal by gerar shows, so this status needs
  // no upload in the test.
  EXPECT_EQ(Coluna(s.linhas, "100008", "STATUS"), "ENVIADO");
  EXPECT_EQ(Coluna(s.linhas, "100008", "REJEICAO"), "");
}

// A local folder the reading cannot use, and a port that does not exist: the
// run says which and exits 1, where it used to read nothing and exit 0.
TEST_F(ComandoArmazem, SincronizarSemPastaRetornoOuComPortaInvalidaSaiComUm) {
  const auto sim = Simulador();
  // A plain file under the name Retorno makes it impossible to create Retorno/Processado below it.
  home.EscreveArquivo("Retorno", "um arquivo no lugar da pasta");
  const TSaida s = Executa({"sincronizar", "pedidos", "--pedido", "100008"});
  EXPECT_EQ(s.status, 1);
  EXPECT_TRUE(s.erro.contains("Não foi possível usar a pasta local " + home.Caminho("Retorno/Processado/") +
                              " (há um arquivo no lugar de " + home.Caminho("Retorno") + ")"))
      << s.erro.toStdString();

  QString ini = QString::fromLatin1(home.LeArquivo("EDI.ini"));
  // 86537 is above 65535, the highest TCP port. Cut to 16 bits it would become 86537 - 65536 =
  // 21001, a valid port of some other service, so the value has to be refused as written. The file
  // at Retorno is still in place, and exit 1 alone would not tell the two causes apart; the
  // message does.
  ini.replace(QRegularExpression("^Porta=[^\r\n]*", QRegularExpression::MultilineOption), "Porta=86537");
  home.EscreveArquivo("EDI.ini", ini.toLatin1());
  const TSaida porta = Executa({"sincronizar", "pedidos", "--pedido", "100008"});
  EXPECT_EQ(porta.status, 1);
  EXPECT_TRUE(porta.erro.contains("Valor inválido em [FTP] Porta: \"86537\"")) << porta.erro.toStdString();
}

// The whole loop with the simulated operator: the order goes up, is confirmed
// and picked; the run books its stock exit once, however often it is repeated.
TEST_F(ComandoArmazem, SincronizarAppliesTheOperatorsAnswersAndBooksStockOnce) {
  const auto sim = Simulador();
  ASSERT_EQ(Executa({"gerar", "pedidos", "--selecionar", "100001"}).status, 0);
  ASSERT_EQ(Executa({"enviar", "pedidos"}).status, 0);
  // Counts the whole stock movement table in a separate process at each call. The printed text is
  // compared as it is, since the test needs to know whether the count changed, not by how much.
  const auto movimentos = [&] {
    return LeDeForaPorProcesso(NEL_EDI_EXE, home.Caminho(), "SELECT COUNT(*) AS N FROM PA_MOV_001");
  };
  const QString antes = movimentos();

  const TSaida s = Executa({"sincronizar", "pedidos", "--pedido", "100001"});
  EXPECT_EQ(s.status, 0) << s.erro.toStdString();
  // A single run takes the order from sent to picked, so the confirmation and the picking are both
  // applied in it.
  EXPECT_EQ(Coluna(s.linhas, "100001", "STATUS"), "SEPARADO");
  // REJEICAO shows the text of the operator's answer even when, as here, the order was not
  // rejected.
  EXPECT_EQ(Coluna(s.linhas, "100001", "REJEICAO"), "Separação Pedido");
  EXPECT_EQ(LeDeForaPorProcesso(NEL_EDI_EXE, home.Caminho(), "SELECT STATUS FROM PEDIDO_001 WHERE NUMERO = '100001'"),
            "STATUS;\nSEPARADO;\n");
  const QString depois = movimentos();
  EXPECT_NE(depois, antes) << "the picking books its stock exit";
  EXPECT_TRUE(QFile::exists(home.Caminho("Retorno/Pedidos/100001.txt")));

  const TSaida denovo = Executa({"sincronizar", "pedidos", "--pedido", "100001"});
  EXPECT_EQ(denovo.status, 0) << denovo.erro.toStdString();
  EXPECT_EQ(Coluna(denovo.linhas, "100001", "STATUS"), "SEPARADO");
  EXPECT_EQ(movimentos(), depois) << "nothing booked twice";
}

TEST_F(ComandoArmazem, SincronizarPurchaseInvoicesWantsTheEntryDepositForStock) {
  // The missing deposit is found by the run and gives exit 1 with nothing listed. The combinations
  // further down are wrong command lines and give 2: --sinc-estoque is refused for orders and for
  // consultar.
  const TSaida sem = Executa({"sincronizar", "notas-compra", "--sinc-estoque"});
  EXPECT_EQ(sem.status, 1);
  EXPECT_TRUE(sem.linhas.isEmpty());
  EXPECT_TRUE(
      sem.erro.contains("Depósito Inválido. Necessário informar o depósito de entrada para sincronizar o "
                        "estoque."))
      << sem.erro.toStdString();
  EXPECT_EQ(Executa({"sincronizar", "mercadorias"}).status, 2);
  EXPECT_EQ(Executa({"sincronizar", "pedidos", "--sinc-estoque"}).status, 2);
  EXPECT_EQ(Executa({"consultar", "notas-compra", "--sinc-estoque"}).status, 2);
}

TEST_F(ComandoArmazem, EstadoSaiComUmEnquantoUmParceiroEstaAtrasado) {
  const TSaida nunca = Executa({"estado"});
  EXPECT_EQ(nunca.status, 1) << nunca.erro.toStdString();
  // Each line is partner, last exchange and state. A partner with no exchange on record has an
  // empty middle field and counts as late.
  EXPECT_EQ(nunca.linhas, QStringList({"Pier8;;atrasado", "Armazem;;atrasado"}));

  const auto sim = Simulador();
  ASSERT_EQ(Executa({"sincronizar", "pedidos", "--pedido", "100008"}).status, 0);  // a good read
  const TSaida soPier8 = Executa({"estado"});
  EXPECT_EQ(soPier8.status, 1);
  EXPECT_EQ(soPier8.linhas.value(0), "Pier8;;atrasado");
  EXPECT_TRUE(soPier8.linhas.value(1).startsWith("Armazem;" + QDate::currentDate().toString("dd/MM/yyyy")))
      << soPier8.linhas.value(1).toStdString();
  EXPECT_TRUE(soPier8.linhas.value(1).endsWith(";em dia"));

  // A Pier8 transmission 25 hours ago, past the default of 24.
  QString trocas = QString::fromLatin1(home.LeArquivo("UltimasTrocas.ini"));
  // The good reading above has already created UltimasTrocas.ini; the appended line joins the last
  // section of that file. 25 * 3600 is 90000 seconds, one hour past the default limit.
  trocas += "Pier8=" + QDateTime::currentDateTime().addSecs(-25 * 3600).toString("yyyy-MM-ddTHH:mm:ss") + "\n";
  home.EscreveArquivo("UltimasTrocas.ini", trocas.toLatin1());
  EXPECT_EQ(Executa({"estado"}).status, 1);
  QString ini = QString::fromLatin1(home.LeArquivo("EDI.ini"));
  // Placed right after Ativo=S, the new key falls in the same section. With a limit of 48 hours
  // the 25-hour-old exchange is current again, and as both partners are now on time the exit is 0.
  home.EscreveArquivo("EDI.ini", ini.replace("Ativo=S", "Ativo=S\r\nAlertaHoras=48").toLatin1());
  EXPECT_EQ(Executa({"estado"}).status, 0);
  EXPECT_EQ(Executa({"estado", "demais"}).status, 2);
}

// A picking line the layout refuses: nothing booked, the reason on standard
// error, exit 1, and "estado" not current until a reading goes clean.
TEST_F(ComandoArmazem, SincronizarExitsOneOnARefusedLineAndEstadoSaysWhy) {
  const auto sim = Simulador();
  const QString caminho = sim->Raiz() + "/separacao/separacao_100001.txt";
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The line has 1 + 30 + 40 + 1 = 72 characters: the type, the order number in positions 2 to 31,
  // a blank field and the final code. This first line is well formed; the second leaves the number
  // blank, which gives the "linha 2, posição 2" expected in the message.
  f.write("S" + QByteArray("100001").leftJustified(30, ' ') + QByteArray(40, ' ') + "1\r\n");
  f.write("S" + QByteArray(30, ' ') + QByteArray(40, ' ') + "1\r\n");
  f.close();

  const TSaida s = Executa({"sincronizar", "pedidos", "--pedido", "100001"});
  EXPECT_EQ(s.status, 1);
  EXPECT_TRUE(s.erro.contains(QString::fromUtf8(
      "O arquivo separacao_100001.txt foi recusado: linha 2, posição 2, NUMERO=\"\": campo obrigatório vazio.")))
      << s.erro.toStdString();
  EXPECT_EQ(Coluna(s.linhas, "100001", "STATUS"), "");
  const TSaida estado = Executa({"estado"});
  EXPECT_EQ(estado.status, 1);
  EXPECT_TRUE(estado.linhas.value(1).endsWith(";atrasado")) << estado.linhas.join('\n').toStdString();
  EXPECT_TRUE(estado.erro.contains(QString::fromUtf8("Armazem: a última leitura de separacao terminou com erros.")))
      << estado.erro.toStdString();

  // The operator mends the file (a cancelled picking, kept in its folder).
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Opening with WriteOnly empties the file first, so the bad second line is gone. The final code
  // is now 2 where it was 1.
  f.write("S" + QByteArray("100001").leftJustified(30, ' ') + QByteArray(40, ' ') + "2\r\n");
  f.close();
  EXPECT_EQ(Executa({"sincronizar", "pedidos", "--pedido", "100001"}).status, 0);
  // The exit status is not checked here, because Pier8 has no exchange on record and keeps it at
  // 1; the line of Armazem is what has to change.
  EXPECT_TRUE(Executa({"estado"}).linhas.value(1).endsWith(";em dia"));
}

TEST_F(ComandoArmazem, InspecionarPassesGeneratedFilesAndFlagsADamagedOne) {
  ASSERT_EQ(Executa({"gerar", "pedidos", "--selecionar", "100001,100003"}).status, 0);
  const QString bom = home.Caminho("Gerados/Pedidos/100001.txt");
  const QString ruim = home.Caminho("Gerados/Pedidos/100003.txt");
  QByteArray danificado = home.LeArquivo("Gerados/Pedidos/100003.txt");
  // Offset 124 counts from zero and is position 125 in the report. Eight bytes replace eight,
  // seven digits and a blank, so the fields after the CEP keep their places and no other problem
  // is reported.
  danificado.replace(124, 8, "0131010 ");  // a CEP one digit short
  home.EscreveArquivo("Gerados/Pedidos/100003.txt", danificado);

  const TSaida limpo = Executa({"inspecionar", bom});
  EXPECT_EQ(limpo.status, 0);
  EXPECT_EQ(limpo.linhas, QStringList{bom + ": pedido: ok"});
  const TSaida s = Executa({"inspecionar", bom, ruim});
  EXPECT_EQ(s.status, 1);
  // The good file is still reported as ok beside the damaged one; a single problem is enough for
  // exit 1.
  EXPECT_EQ(s.linhas, QStringList({bom + ": pedido: ok", ruim + ": pedido",
                                   "  linha 1, posição 125, CEP=\"0131010\": CEP sem 8 dígitos"}));
  const TSaida campos = Executa({"inspecionar", "--campos", bom});
  EXPECT_TRUE(campos.linhas.contains("  linha 1 (cabeçalho)"));
  EXPECT_TRUE(campos.linhas.contains("    NUMERO=100001"));
  EXPECT_EQ(Executa({"inspecionar", home.Caminho("EDI.ini")}).status, 1);
}

// A FIFO would block the reading for ever and /dev/zero never end: only
// regular files are read, and only up to [Armazem] TamanhoMaximoArquivo.
TEST_F(ComandoArmazem, InspecionarReadsOnlyRegularFilesUpToTheBound) {
  const QString fifo = home.Caminho("retorno.fifo");
  // Nothing ever opens the other end of this FIFO, so a plain open for reading would hang until
  // the time limit of Termina.
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  QString ini = QString::fromLatin1(home.LeArquivo("EDI.ini"));
  home.EscreveArquivo("EDI.ini", ini.replace("Ativo=S", "Ativo=S\r\nTamanhoMaximoArquivo=100").toLatin1());
  // One byte over the limit of 100 set above.
  home.EscreveArquivo("grande.txt", QByteArray(101, 'x'));
  // All three are refused and reported in the order given, so one refusal does not end the
  // inspection of the rest.
  const TSaida s = Executa({"inspecionar", fifo, "/dev/zero", home.Caminho("grande.txt")});
  EXPECT_EQ(s.status, 1);
  EXPECT_EQ(
      s.linhas,
      QStringList({fifo + ": O arquivo " + fifo + " não é um arquivo comum (pasta, FIFO ou dispositivo); não foi lido.",
                   "/dev/zero: O arquivo /dev/zero não é um arquivo comum (pasta, FIFO ou dispositivo); não foi "
                   "lido.",
                   home.Caminho("grande.txt") + ": O arquivo " + home.Caminho("grande.txt") +
                       " tem 101 bytes, mais que o limite de 100 ([Armazem] TamanhoMaximoArquivo); não foi lido."}));
}

TEST_F(ComandoArmazem, GerarPedidosLeavesOrdersWithPendingItemsOutUnlessAsked) {
  const TSaida s = Executa({"gerar", "pedidos", "--selecionar", "100001,100012"});
  // Leaving out an order with pending items is no failure while another one is written; the
  // reasons go to standard error, joined by semicolons.
  EXPECT_EQ(s.status, 0) << s.erro.toStdString();
  EXPECT_EQ(s.linhas, QStringList{home.Caminho("Gerados/Pedidos/100001.txt")});
  EXPECT_TRUE(s.erro.contains(
      QString::fromUtf8("Pendências do pedido 100012: CEP não Informado; UF não Informada; Município não Informado")))
      << s.erro.toStdString();
  const TSaida todos = Executa({"gerar", "pedidos", "--selecionar", "100001,100012", "--com-pendencias", "sim"});
  EXPECT_EQ(todos.linhas,
            QStringList({home.Caminho("Gerados/Pedidos/100001.txt"), home.Caminho("Gerados/Pedidos/100012.txt")}));
  // A value that --com-pendencias does not know is a usage error, not taken as a no.
  EXPECT_EQ(Executa({"gerar", "pedidos", "--com-pendencias", "talvez"}).status, 2);
}

namespace {
// The demo ERP served by a Firebird server on loopback, so that two runs of
// the command can work on it at once.
class ComandoArmazemServidor : public ComandoArmazem {
 protected:
  // The base SetUp has to run first: it makes the demo home, whose EDI.ini is then handed to the
  // server.
  void SetUp() override {
    ComandoArmazem::SetUp();
    servidor.AtendeEdiIni(home.Caminho("EDI.ini"));
  }
  // A reference to the shared server: the fixture does not own it, and destroying the fixture
  // leaves it running for later tests.
  TServidorFirebirdTeste& servidor = ServidorCompartilhado();
};
}  // namespace

TEST_F(ComandoArmazemServidor, TwoReadingsAtOnceBookEachPickingOnce) {
  const auto sim = Simulador();
  // The demo's orders whose stock covers their items.
  const TSaida gerados = Executa({"gerar", "pedidos", "--selecionar", "100001,100002,100005,100011,100013,100015"});
  ASSERT_EQ(gerados.status, 0) << gerados.erro.toStdString();
  ASSERT_EQ(gerados.linhas.size(), 6);
  ASSERT_EQ(Executa({"enviar", "pedidos"}).status, 0);
  // Stock exits per order and product: each picked order books its items once.
  const QString saidas =
      "SELECT NUM_DOCTO, CODIGO, COR, COUNT(*) AS N FROM PA_MOV_001 GROUP BY NUM_DOCTO, CODIGO, COR "
      "HAVING COUNT(*) > 1";
  // The query lists the order, product and colour groups that have more than one movement. The
  // demo data may hold some already, so the test compares with this starting text instead of
  // expecting none. As the count N is printed too, a group growing from 2 to 3 would also show.
  const QString repetidasAntes = LeDeForaPorProcesso(NEL_EDI_EXE, home.Caminho(), saidas);

  // Both processes are started before either is awaited; going through Executa would run them one
  // after the other and test nothing about two readings at once.
  QProcess a, b;
  Inicia(a, {"sincronizar", "pedidos"});
  Inicia(b, {"sincronizar", "pedidos"});
  const TSaida sa = Termina(a), sb = Termina(b);
  // Either may fail on a row the other holds (its log says so), never book it twice.
  EXPECT_LE(sa.status, 1) << sa.erro.toStdString();
  // Status 0 and 1 are both accepted, while a usage error, 2, still fails the test.
  EXPECT_LE(sb.status, 1) << sb.erro.toStdString();
  // A file the other run read and moved first is passed over, not taken for a lost folder.
  for (const TSaida* s : {&sa, &sb})
    EXPECT_FALSE(s->erro.contains(QString::fromUtf8("Não foi possível achar a pasta no FTP"))) << s->erro.toStdString();
  EXPECT_EQ(LeDeForaPorProcesso(NEL_EDI_EXE, home.Caminho(), saidas), repetidasAntes);

  // A run that met the other on an order left it for the next reading, which
  // picks it once. (Its exit may be 1: after two readings at once, the count of
  // files a reading left behind is off, and an emptied folder is reported.)
  Executa({"sincronizar", "pedidos"});
  EXPECT_EQ(LeDeForaPorProcesso(NEL_EDI_EXE, home.Caminho(), saidas), repetidasAntes);
  for (const QString& arquivo : gerados.linhas) {
    // The base name of the generated file is the order number: 100001.txt gives 100001. Every
    // generated order must end as SEPARADO, whichever of the three runs picked it, so avoiding a
    // double booking by skipping an order for good would fail here.
    const QString numero = QFileInfo(arquivo).completeBaseName();
    EXPECT_EQ(LeDeForaPorProcesso(NEL_EDI_EXE, home.Caminho(),
                                  "SELECT STATUS FROM PEDIDO_001 WHERE NUMERO = '" + numero + "'"),
              "STATUS;\nSEPARADO;\n")
        << numero.toStdString();
  }
}
