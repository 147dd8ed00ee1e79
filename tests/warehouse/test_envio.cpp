// Sending the generated files to a real FTP server (the operator simulator).
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTimeZone>
#include <utility>

#include "EnvioTeste.h"
#include "MudaConfigArmazem.h"
#include "NelDialogos.h"
#include "NelPastas.h"
#include "SimuladorArmazem.h"
#include "TNomeArquivoArmazem.h"
#include "untDMEDI.h"

// Covers a whole send: list the folder, mark rows, send, then check server, folders, order status,
// boxes and log. The failure sits in the middle, to show that the files after it still go.
TEST_F(EnvioTeste, TresPedidosOSegundoFalhaOsOutrosSaoEnviadosMarcadosEMovidos) {
  // The simulator refuses this one name and accepts the others.
  const auto sim = Simulador({"--falha-envio", "100002.txt"});
  for (const char* n : {"100001.txt", "100002.txt", "100003.txt"}) Gera("Gerados/Pedidos", n);
  motor->CarregarArquivos(lista, tpAPedidos);
  ASSERT_EQ(lista.RecordCount(), 3);
  // 24 bytes, with the workstation's decimal separator whatever the process's locale.
  EXPECT_EQ(lista.FieldByName("TAMANHO").AsString(), "0,02KB");
  Marca(lista, "NOME", {"100001.txt", "100002.txt", "100003.txt"});

  // Sends the marked rows and reloads the list afterwards, so lista must not be expected to hold
  // the old rows or marks.
  const TEnviosArmazem envios = TArmazemPaginas::EnviaMarcados(*motor, lista, tpAPedidos);
  EXPECT_TRUE(envios.Ok());  // the last file went: the answer of EnviarArquivos

  // A sent file shows in three places: on the server, in Enviados instead of Gerados, and as
  // ENVIADO on its order. The failed one shows in none of them.
  EXPECT_EQ(sim->Arquivos("envio/pedidos"), QStringList({"100001.txt", "100003.txt"}));
  EXPECT_EQ(Locais("Enviados/Pedidos"), QStringList({"100001.txt", "100003.txt"}));
  EXPECT_EQ(Locais("Gerados/Pedidos"), QStringList({"100002.txt"}));
  EXPECT_EQ(Status("100001"), "ENVIADO");
  EXPECT_NE(Status("100002"), "ENVIADO");
  EXPECT_EQ(Status("100003"), "ENVIADO");
  EXPECT_TRUE(dialogos->Textos().contains("Não foi possível enviar o arquivo 100002.txt para o FTP."));
  EXPECT_EQ(lista.RecordCount(), 1);  // the list was reloaded
  // One result per file, in the order of the list. The size is asserted first because the lines
  // below index into it.
  ASSERT_EQ(envios.Arquivos.size(), 3);
  EXPECT_EQ(envios.Arquivos[0].Tipo, TEnvioArmazem::Enviado);
  EXPECT_EQ(envios.Arquivos[0].Documento, "100001");
  EXPECT_TRUE(envios.Arquivos[1].Falhou());
  EXPECT_EQ(envios.Arquivos[1].Documento, "100002");
  // 550 is the FTP reply for a file action not taken. The server's answer has to reach the reason,
  // not just the general message.
  EXPECT_TRUE(envios.Arquivos[1].Motivo.contains("550")) << envios.Arquivos[1].Motivo.toStdString();
  const QStringList log = LinhasLog();
  EXPECT_TRUE(log.contains("Pedidos|I|Arquivo 100001.txt enviado para o FTP.|"));
  EXPECT_TRUE(log.contains("Pedidos|I|Arquivo 100003.txt movido para pasta enviados|"));
  EXPECT_TRUE(log.contains("Pedidos|E|Não foi possível enviar o arquivo 100002.txt para o FTP.|"));

  // Run again: the failed file alone goes, nothing is sent twice.
  const auto sim2 = Simulador();
  // The reload dropped the earlier marks, so the remaining file is marked anew.
  Marca(lista, "NOME", {"100002.txt"});
  EXPECT_TRUE(TArmazemPaginas::EnviaMarcados(*motor, lista, tpAPedidos).Ok());
  // The second simulator starts with empty folders, so what it holds was uploaded by this run
  // alone.
  EXPECT_EQ(sim2->Arquivos("envio/pedidos"), QStringList({"100002.txt"}));
  EXPECT_EQ(Status("100002"), "ENVIADO");
}

// A cancellation file sets the status of the order named after its prefix:
// cancelamentopedido_100004.txt marks order 100004.
TEST_F(EnvioTeste, CancelamentoMarcaOPedidoEArquivoIgualEmEnviadosESubstituido) {
  const auto sim = Simulador();
  Gera("Enviados/Cancelados", "cancelamentopedido_100004.txt");
  // Cutting the older file to one byte makes it distinguishable from the new one of the same name
  // once that is moved over it.
  QFile::resize(CaminhoNaHome("Enviados/Cancelados/cancelamentopedido_100004.txt"), 1);
  Gera("Gerados/Cancelados", "cancelamentopedido_100004.txt");
  motor->CarregarArquivos(lista, tpAPedidoCancelado);
  Marca(lista, "NOME", {"cancelamentopedido_100004.txt"});
  EXPECT_TRUE(TArmazemPaginas::EnviaMarcados(*motor, lista, tpAPedidoCancelado).Ok());
  EXPECT_EQ(sim->Arquivos("envio/pedidoscancelados"), QStringList({"cancelamentopedido_100004.txt"}));
  // More than one byte means the new file took the old one's place; a move that gave way to the
  // existing file would leave size 1.
  EXPECT_GT(QFileInfo(CaminhoNaHome("Enviados/Cancelados/cancelamentopedido_100004.txt")).size(), 1);
  EXPECT_EQ(Status("100004"), "ENVIADO");
}

// A sent invoice is booked on the engine's own connection: the window's data
// module plays no part (here there is none).
TEST_F(EnvioTeste, NotaEnviadaMarcadaNaConexaoDoMotor) {
  const auto sim = Simulador();
  Gera("Gerados/Notas", "NF_100004.txt");
  motor->CarregarArquivos(lista, tpANotas);
  Marca(lista, "NOME", {"NF_100004.txt"});
  // Clears the global data module and keeps the old pointer, so code that reached for it during
  // the send would find null.
  TDMEDI* janela = std::exchange(DMEDI, nullptr);
  // Restores the pointer on every way out of the test, so the fixture and later tests get their
  // data module back.
  const auto volta = qScopeGuard([&] { DMEDI = janela; });
  EXPECT_TRUE(TArmazemPaginas::EnviaMarcados(*motor, lista, tpANotas).Ok());
  EXPECT_EQ(sim->Arquivos("envio/notas"), QStringList({"NF_100004.txt"}));
  // The number in the file name is not the invoice key: NF_100004.txt leads to the row with FATURA
  // 0000101.
  EXPECT_EQ(LeConfirmado("SELECT STATUS FROM NOTA_001 WHERE FATURA = '0000101'"), "ENVIADO");
}

TEST_F(EnvioTeste, NadaMarcadoNaoConectaEListaVaziaFalha) {
  MudaConfig(*motor, [](TConfigArmazem& c) { c.FTPPorta = 1; });  // nothing listens: a connection attempt would fail
  Gera("Gerados/Notas", "NF_100001.txt");
  motor->CarregarArquivos(lista, tpANotas);
  // Nothing marked counts as success with a notice, and the unreachable port shows that no
  // connection was tried.
  EXPECT_TRUE(TArmazemPaginas::EnviaMarcados(*motor, lista, tpANotas).Ok());
  EXPECT_EQ(dialogos->Textos(), QStringList({"Nenhum registro selecionado."}));
  TNelClientDataSet vazia;
  motor->CarregarArquivos(vazia, tpANotaFiscalCompra);  // no such folder: empty, no message
  // An empty list, unlike an unmarked one, makes the send fail and has a message of its own.
  EXPECT_FALSE(TArmazemPaginas::EnviaMarcados(*motor, vazia, tpANotaFiscalCompra).Ok());
  // Only the last text is compared, because the box from the first half of the test is still
  // recorded.
  EXPECT_EQ(dialogos->Textos().last(), "Nenhum registro encontrado para gerar o arquivo.");
}

// The names come from the caller: one the kind's rule does not write, or one
// that leaves Gerados, fails without a byte read or sent; the others go.
TEST_F(EnvioTeste, NomeQueORegraNaoEscreveOuQueSaiDaPastaFalhaSemSerLido) {
  const auto sim = Simulador();
  Gera("Gerados/Pedidos", "100001.txt");
  // The file really exists one level up, so ../100002.txt would resolve if the name were simply
  // joined to the folder. Its refusal must come from the name.
  Gera("Gerados", "100002.txt");
  // The names go straight to the engine here, without a list. The two bad ones come first, so the
  // valid one has to get past both failures.
  const TEnviosArmazem envios = motor->EnviaArquivos({"../100002.txt", "100001.bak", "100001.txt"}, tpAPedidos);
  ASSERT_EQ(envios.Arquivos.size(), 3);
  // Both bad names fail with the same message, which quotes the name as it was given.
  for (int i : {0, 1}) {
    EXPECT_TRUE(envios.Arquivos[i].Falhou());
    EXPECT_EQ(envios.Arquivos[i].Motivo, "O nome de arquivo " + envios.Arquivos[i].Nome + " não é válido.");
  }
  EXPECT_EQ(envios.Arquivos[2].Tipo, TEnvioArmazem::Enviado);
  EXPECT_EQ(sim->Arquivos("envio/pedidos"), QStringList({"100001.txt"}));
  EXPECT_TRUE(QFile::exists(CaminhoNaHome("Gerados/100002.txt")));
  // The number inside the refused path must not be taken as a document and marked.
  EXPECT_NE(Status("100002"), "ENVIADO");
}

TEST_F(EnvioTeste, LoginRecusadoNaoMostraNemRegistraASenha) {
  const auto sim = Simulador({"--recusa-login"});
  Gera("Gerados/Mercadorias", "mercadorias.txt");
  // Goods go in a single file with a fixed name, so the list of names can stay empty.
  EXPECT_FALSE(motor->EnviarArquivos({}, tpAMercadoria));
  ASSERT_EQ(dialogos->Textos().size(), 1);
  EXPECT_TRUE(dialogos->Textos()[0].startsWith("Não foi possível conectar no FTP. \r\n\r\n"));
  // The closing log line is written even when the login failed and nothing was sent.
  EXPECT_TRUE(LinhasLog().contains("Mercadoria|I|Fim do envio dos arquivos.|"));
  ASSERT_FALSE(motor->Config().FTPSenha.isEmpty());
  // Boxes and log are searched together, since the server's reply or the connection details could
  // carry the password into either.
  for (const QString& texto : dialogos->Textos() + LinhasLog()) EXPECT_FALSE(texto.contains(motor->Config().FTPSenha));
  EXPECT_EQ(Locais("Gerados/Mercadorias"), QStringList({"mercadorias.txt"}));
}

// The server accepts the work and then stops answering. The send has to end by its own time limit
// and leave file and order as they were.
TEST_F(EnvioTeste, ServidorParadoEncerraOEnvioNoLimiteSemMarcarNada) {
  const auto sim = Simulador({"--trava"});
  // Two seconds without data is enough to give up, which keeps the test short.
  MudaConfig(*motor, [](TConfigArmazem& c) { c.FTPSemDadosSegundos = 2; });
  Gera("Gerados/Pedidos", "100001.txt");
  motor->CarregarArquivos(lista, tpAPedidos);
  Marca(lista, "NOME", {"100001.txt"});
  EXPECT_FALSE(TArmazemPaginas::EnviaMarcados(*motor, lista, tpAPedidos).Ok());
  EXPECT_TRUE(dialogos->Textos().contains("Não foi possível enviar o arquivo 100001.txt para o FTP."));
  EXPECT_NE(Status("100001"), "ENVIADO");
  EXPECT_EQ(Locais("Gerados/Pedidos"), QStringList({"100001.txt"}));
  // Nothing was moved: the closing box that says so is not shown.
  EXPECT_FALSE(dialogos->Textos().contains("Arquivo(s) enviado(s) para o ftp e movido para pasta Enviados."));
}

// Upload, status and move are separate steps. If only the move fails, the next send must finish
// the move without uploading again, unless the file's content has changed in the meantime.
TEST_F(EnvioTeste, ArquivoEnviadoQueNaoFoiMovidoNaoSobeDeNovoMasUmRegeradoSobe) {
  // Not const, because a fresh simulator is assigned to it for the second send.
  auto sim = Simulador();
  for (const char* n : {"100001.txt", "100003.txt"}) Gera("Gerados/Pedidos", n);
  // A folder where each sent file should go: the moves fail (the folder itself is usable).
  for (const char* n : {"100001.txt", "100003.txt"})
    ASSERT_TRUE(QDir().mkpath(CaminhoNaHome("Enviados/Pedidos/") + n + "/bloqueio"));
  motor->CarregarArquivos(lista, tpAPedidos);
  Marca(lista, "NOME", {"100001.txt", "100003.txt"});
  // Both files reached the server and both orders were marked, yet the send is not Ok: a file that
  // could not be moved counts as failed.
  EXPECT_FALSE(TArmazemPaginas::EnviaMarcados(*motor, lista, tpAPedidos).Ok());
  EXPECT_EQ(sim->Arquivos("envio/pedidos"), QStringList({"100001.txt", "100003.txt"}));
  EXPECT_EQ(Status("100001"), "ENVIADO");
  EXPECT_EQ(Locais("Gerados/Pedidos"), QStringList({"100001.txt", "100003.txt"}));

  // Takes the blocking folders away, so the moves can succeed this time.
  for (const char* n : {"100001.txt", "100003.txt"})
    ASSERT_TRUE(QDir(CaminhoNaHome("Enviados/Pedidos/") + n).removeRecursively());
  QFile regerado(CaminhoNaHome("Gerados/Pedidos/100003.txt"));  // "Gravar" again: a new file
  ASSERT_TRUE(regerado.open(QIODevice::WriteOnly));
  regerado.write("conteudo novo\r\n");
  // Closing writes out the buffered text before the send reads the file.
  regerado.close();
  sim = Simulador();
  motor->CarregarArquivos(lista, tpAPedidos);
  Marca(lista, "NOME", {"100001.txt", "100003.txt"});
  EXPECT_TRUE(TArmazemPaginas::EnviaMarcados(*motor, lista, tpAPedidos).Ok());
  // 100001.txt is unchanged since its upload and is skipped; 100003.txt has new content under the
  // same name, so it goes again. The new simulator began empty, so the list shows this run only.
  EXPECT_EQ(sim->Arquivos("envio/pedidos"), QStringList{"100003.txt"});  // 100001 not uploaded twice
  // The skipped file is moved like the uploaded one, which leaves Gerados empty.
  EXPECT_EQ(Locais("Enviados/Pedidos"), QStringList({"100001.txt", "100003.txt"}));
  EXPECT_TRUE(Locais("Gerados/Pedidos").isEmpty());
  EXPECT_TRUE(
      LinhasLog().contains("Pedidos|I|Arquivo 100001.txt já estava no FTP (enviado antes); não foi enviado de novo.|"));
}

// The ERP refuses the status of 100002 (a trigger) after its file reached the
// server: the file fails, stays in Gerados, and the next send writes the
// status and moves it without uploading it again.
TEST_F(EnvioTeste, StatusRecusadoDepoisDoEnvioFalhaEONovoEnvioSoGravaOStatus) {
  // The exception and the sequence have to exist before the trigger that names them. The sequence
  // serves as a switch that can be turned without dropping the trigger.
  Executa("CREATE EXCEPTION E_STATUS_RECUSADO 'status recusado pelo ERP'");
  Executa("CREATE SEQUENCE G_RECUSA_STATUS");
  Executa("ALTER SEQUENCE G_RECUSA_STATUS RESTART WITH 1");
  // GEN_ID with step 0 reads the sequence without advancing it. The trigger raises only for order
  // 100002 and only while that reading is 1, so 100001 is booked normally.
  Executa(
      "CREATE TRIGGER T_RECUSA_STATUS FOR PEDIDO_001 BEFORE UPDATE AS BEGIN "
      "IF (NEW.NUMERO = '100002' AND GEN_ID(G_RECUSA_STATUS, 0) = 1) THEN EXCEPTION E_STATUS_RECUSADO; END");
  const auto sim = Simulador();
  for (const char* n : {"100001.txt", "100002.txt"}) Gera("Gerados/Pedidos", n);
  motor->CarregarArquivos(lista, tpAPedidos);
  Marca(lista, "NOME", {"100001.txt", "100002.txt"});

  const TEnviosArmazem envios = TArmazemPaginas::EnviaMarcados(*motor, lista, tpAPedidos);
  // The failing file is the last one, so the whole send answers false.
  EXPECT_FALSE(envios.Ok());

  // Both files are on the server: the refusal comes after the upload, which is what separates this
  // case from a failed transfer.
  EXPECT_EQ(sim->Arquivos("envio/pedidos"), QStringList({"100001.txt", "100002.txt"}));
  EXPECT_EQ(Status("100001"), "ENVIADO");
  EXPECT_NE(Status("100002"), "ENVIADO");
  EXPECT_EQ(Locais("Gerados/Pedidos"), QStringList({"100002.txt"}));
  EXPECT_EQ(Locais("Enviados/Pedidos"), QStringList({"100001.txt"}));
  // The same text goes to the log and opens the reason.
  const QString aviso =
      "Arquivo 100002.txt enviado para o FTP, porém não foi possível gravar o status do documento; o arquivo "
      "ficou em Gerados e o próximo envio só grava o status, sem enviá-lo de novo.";
  EXPECT_TRUE(LinhasLog().contains("Pedidos|E|" + aviso + "|"));
  ASSERT_EQ(envios.Arquivos.size(), 2);
  EXPECT_TRUE(envios.Arquivos[1].Falhou());
  // Only the start is compared, because the reason may go on after the notice.
  EXPECT_TRUE(envios.Arquivos[1].Motivo.startsWith(aviso));

  // The trigger no longer reads 1 and lets the status through.
  Executa("ALTER SEQUENCE G_RECUSA_STATUS RESTART WITH 0");
  const auto sim2 = Simulador();
  motor->CarregarArquivos(lista, tpAPedidos);
  Marca(lista, "NOME", {"100002.txt"});
  EXPECT_TRUE(TArmazemPaginas::EnviaMarcados(*motor, lista, tpAPedidos).Ok());
  // The new simulator stays empty while the order is marked and the file moved: the second send
  // did only the steps still open.
  EXPECT_TRUE(sim2->Arquivos("envio/pedidos").isEmpty());  // not uploaded a second time
  EXPECT_EQ(Status("100002"), "ENVIADO");
  EXPECT_EQ(Locais("Enviados/Pedidos"), QStringList({"100001.txt", "100002.txt"}));
  EXPECT_TRUE(
      LinhasLog().contains("Pedidos|I|Arquivo 100002.txt já estava no FTP (enviado antes); não foi enviado de novo.|"));
}

// Only the names the generator writes are listed and sent; the others are
// reported as ignored and stay where they are, marking no order.
TEST_F(EnvioTeste, ArquivosComNomesQueOSistemaNaoGeraSaoIgnorados) {
  const auto sim = Simulador();
  // In turn: no extension, an extra suffix, a hidden partial file, and the one valid name. The
  // first two hold order numbers that must not be marked.
  for (const char* n : {"100009", "100010.txt.bak", ".100003.txt.parcial", "100011.txt"}) Gera("Gerados/Pedidos", n);
  Gera("Gerados/Cancelados", "cancelamentopedido_.txt");
  Gera("Gerados/Cancelados", "cancelamentopedido_100004.txt");
  motor->CarregarArquivos(lista, tpAPedidos);
  ASSERT_EQ(lista.RecordCount(), 1);
  EXPECT_EQ(lista.FieldByName("NOME").AsString(), "100011.txt");
  Marca(lista, "NOME", {"100011.txt"});

  const TEnviosArmazem envios = TArmazemPaginas::EnviaMarcados(*motor, lista, tpAPedidos);
  // Ignored files do not spoil the answer; the valid one was sent.
  EXPECT_TRUE(envios.Ok());

  EXPECT_EQ(NoServidor(*sim, "envio/pedidos").keys(), QStringList({"100011.txt"}));
  EXPECT_NE(Status("100009"), "ENVIADO");
  EXPECT_NE(Status("100010"), "ENVIADO");
  // Names starting with a dot are hidden on Unix, so QDir::Hidden is needed to see that the
  // partial file is still there.
  EXPECT_EQ(QDir(CaminhoNaHome("Gerados/Pedidos")).entryList(QDir::Files | QDir::Hidden, QDir::Name),
            QStringList({".100003.txt.parcial", "100009", "100010.txt.bak"}));
  // Hidden files are left out of the listing altogether.
  ASSERT_EQ(envios.Arquivos.size(), 3);
  QStringList ignorados;
  // Joins name, document and reason. The document is empty for an ignored file, hence the two
  // semicolons in a row below.
  for (const TEnvioArmazem& a : envios.Arquivos)
    if (a.Tipo == TEnvioArmazem::Ignorado) ignorados << a.Nome + ";" + a.Documento + ";" + a.Motivo;
  EXPECT_EQ(ignorados,
            QStringList({"100009;;nome que o sistema não gera", "100010.txt.bak;;nome que o sistema não gera"}));
  EXPECT_TRUE(
      LinhasLog().contains("Pedidos|E|Arquivo 100010.txt.bak ignorado: o nome não é o de um arquivo gerado pelo "
                           "sistema; não foi enviado.|"));

  motor->CarregarArquivos(lista, tpAPedidoCancelado);
  // cancelamentopedido_.txt has the prefix and extension but no number between them, so it is not
  // listed.
  ASSERT_EQ(lista.RecordCount(), 1);
  EXPECT_EQ(lista.FieldByName("NOME").AsString(), "cancelamentopedido_100004.txt");
}

namespace {
// The server keeps half of 100002.txt; its size is read by SIZE, or from the listing where SIZE is refused.
class EnvioCortado : public EnvioTeste, public ::testing::WithParamInterface<bool> {};
}  // namespace

// Runs twice. A transfer that ends without an error is still not enough: the remote size has to
// match before the order is marked and the file moved.
TEST_P(EnvioCortado, NaoEMarcadoNemMovidoEOOperadorVe) {
  QStringList opcoes{"--trunca-envio", "100002.txt"};
  // With SIZE refused, the engine has to find the size in the folder listing and reach the same
  // verdict.
  if (GetParam()) opcoes << "--sem-size";
  const auto sim = Simulador(opcoes);
  for (const char* n : {"100001.txt", "100002.txt"}) Gera("Gerados/Pedidos", n);
  motor->CarregarArquivos(lista, tpAPedidos);
  Marca(lista, "NOME", {"100001.txt", "100002.txt"});

  const TEnviosArmazem envios = TArmazemPaginas::EnviaMarcados(*motor, lista, tpAPedidos);
  EXPECT_FALSE(envios.Ok());

  EXPECT_EQ(Status("100001"), "ENVIADO");
  EXPECT_NE(Status("100002"), "ENVIADO");
  EXPECT_EQ(Locais("Gerados/Pedidos"), QStringList({"100002.txt"}));
  EXPECT_EQ(Locais("Enviados/Pedidos"), QStringList({"100001.txt"}));
  const QString aviso = "Não foi possível confirmar o envio do arquivo 100002.txt (tamanho remoto diferente).";
  EXPECT_TRUE(dialogos->Textos().contains(aviso));
  const QStringList log = LinhasLog();
  EXPECT_TRUE(log.contains("Pedidos|E|" + aviso + "|"));
  // The line that reports a sent file must wait for the size check, or the log would claim a
  // success that the next line denies.
  EXPECT_FALSE(log.contains("Pedidos|I|Arquivo 100002.txt enviado para o FTP.|"));
  ASSERT_EQ(envios.Arquivos.size(), 2);
  EXPECT_EQ(envios.Arquivos[1].Motivo, aviso);
}

// The second argument names the two runs, so a failure shows which way of reading the size broke.
INSTANTIATE_TEST_SUITE_P(TamanhoRemoto, EnvioCortado, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "PelaListagem" : "PeloSize"); });

TEST_F(EnvioTeste, MercadoriasCortadasFicamEmGerados) {
  const auto sim = Simulador({"--trunca-envio", "mercadorias.txt"});
  Gera("Gerados/Mercadorias", "mercadorias.txt");
  // This kind has no order status to check; the file staying in Gerados and the single box are the
  // signs of failure.
  EXPECT_FALSE(motor->EnviarArquivos({}, tpAMercadoria));
  EXPECT_EQ(Locais("Gerados/Mercadorias"), QStringList({"mercadorias.txt"}));
  EXPECT_EQ(dialogos->Textos(),
            QStringList({"Não foi possível confirmar o envio do arquivo mercadorias.txt (tamanho remoto diferente)."}));
}

// The names each kind writes read back as their document; any other name stands for none.
TEST(NomeArquivoArmazem, CadaTipoLeDeVoltaSoOsNomesQueEscreve) {
  // Matching is exact and case-sensitive, so .TXT fails. A purchase invoice name holds number,
  // date as ddMMyyyy and order: 01122026 is accepted, 31132026 fails on month 13, and 0112202 is a
  // digit short. The order part may be empty.
  const struct {
    TTipoArquivo Tipo;
    const char* Nome;
    const char* Documento;  // nullptr: not a name of the kind
  } casos[] = {
      {tpAPedidos, "100003.txt", "100003"},
      {tpAPedidos, "100009", nullptr},
      {tpAPedidos, "100010.txt.bak", nullptr},
      {tpAPedidos, "100010.bak.txt", nullptr},
      {tpAPedidos, ".txt", nullptr},
      {tpAPedidos, ".100003.txt.parcial", nullptr},
      {tpAPedidos, "100003.TXT", nullptr},
      {tpAPedidoCancelado, "cancelamentopedido_100004.txt", "100004"},
      {tpAPedidoCancelado, "cancelamentopedido_.txt", nullptr},
      {tpAPedidoCancelado, "100004.txt", nullptr},
      {tpANotas, "NF_100004.txt", "100004"},
      {tpANotas, "NF_100004.txt~", nullptr},
      {tpANotaFiscalCompra, "000045871_01122026_OC-2026-0101.txt", "000045871"},
      {tpANotaFiscalCompra, "000045871_01122026_.txt", "000045871"},
      {tpANotaFiscalCompra, "000045871_31132026_OC1.txt", nullptr},
      {tpANotaFiscalCompra, "000045871_0112202_OC1.txt", nullptr},
      {tpAMercadoria, "mercadorias.txt", "mercadorias.txt"},
      {tpAMercadoria, "mercadorias.txt.old", nullptr},
  };
  for (const auto& c : casos) {
    const std::optional<QString> documento = NomeArquivoArmazem::DocumentoDoNome(c.Tipo, c.Nome);
    // Absence is turned into a visible text, so a wrongly accepted name and a wrongly rejected one
    // both print clearly.
    EXPECT_EQ(documento.value_or("<nenhum>"), c.Documento ? QString(c.Documento) : QString("<nenhum>")) << c.Nome;
    // Purchase invoices are left out of the way back: the number alone does not hold the date and
    // order that their file name also needs.
    if (documento && c.Tipo != tpANotaFiscalCompra)
      EXPECT_EQ(NomeArquivoArmazem::NomeDoDocumento(c.Tipo, *documento), c.Nome);
  }
  EXPECT_EQ(NomeArquivoArmazem::Parcial("100003.txt"), ".100003.txt.parcial");
  EXPECT_EQ(NomeArquivoArmazem::NomeDoParcial(".100003.txt.parcial"), "100003.txt");
  // Both the leading dot and the suffix are required. Without the dot the answer is an empty
  // optional.
  EXPECT_FALSE(NomeArquivoArmazem::NomeDoParcial("100003.txt.parcial"));
}

TEST(ListagemFtp, NomesDosFormatosUnixEWindowsSemPastas) {
  // Mixes both listing styles in one answer, each with a folder, plus a name with a blank and the
  // total line, which is no file.
  const QByteArray listagem =
      "drwxr-xr-x   2 root root 4096 Dec 15 22:57 Lidos\r\n"
      "-rw-r--r--   1 root root    3 Dec 15 22:57 SEP 100001.txt\r\n"
      "-rw-r--r--   1 root root    3 Jan  1  2026 ../fora.txt\r\n"
      "12-15-26  10:00PM       <DIR>          Lidos\r\n"
      "12-15-26  10:00PM                  120 CONF_100002.TXT\r\n"
      "total 8\r\n";
  // The parser hands names on as the server wrote them, ../fora.txt included, so code that builds
  // a local path from them has to check the name itself.
  EXPECT_EQ(NomesDaListagem(listagem), QStringList({"SEP 100001.txt", "../fora.txt", "CONF_100002.TXT"}));
}

TEST(ListagemFtp, TamanhoHoraELinhasIlegiveis) {
  const TListagemFtp lista = LeListagem(
      "-rw-r--r--   1 root root  388 Jan  2  2026 separacao_1.txt\r\n"
      "12-15-26  10:05PM                  120 CONF_2.TXT\r\n"
      "?rw estranho separacao_3.txt\r\n"
      "total 8\r\n");
  ASSERT_EQ(lista.Arquivos.size(), 2);
  EXPECT_EQ(lista.Arquivos[0].Tamanho, 388);
  // This Unix line gives a year instead of a time, so the hour is taken as midnight.
  EXPECT_EQ(lista.Arquivos[0].Modificado, QDateTime(QDate(2026, 1, 2), QTime(0, 0)));
  EXPECT_EQ(lista.Arquivos[1].Tamanho, 120);
  // Twelve-hour time is converted: 10:05PM becomes 22:05.
  EXPECT_EQ(lista.Arquivos[1].Modificado, QDateTime(QDate(2026, 12, 15), QTime(22, 5)));
  // A line that fits neither format is kept for reporting; the total line is dropped without being
  // counted as unreadable.
  EXPECT_EQ(lista.Ilegiveis, QStringList({"?rw estranho separacao_3.txt"}));

  // MLSD gives facts separated by semicolons, then a blank and the name. Entries of type cdir and
  // dir are skipped, and a file without a size counts as unreadable.
  const TListagemFtp mlsd = LeListagemMlsd(
      "type=cdir;modify=20261201000000; .\r\n"
      "type=dir;modify=20261201000000; Lidos\r\n"
      "type=file;size=72;modify=20261201140509; sep 1.txt\r\n"
      "type=file;modify=20261201140509; sem_tamanho.txt\r\n");
  ASSERT_EQ(mlsd.Arquivos.size(), 1);
  EXPECT_EQ(mlsd.Arquivos[0].Nome, "sep 1.txt");
  EXPECT_EQ(mlsd.Arquivos[0].Tamanho, 72);
  // MLSD times are in UTC, so the zone is part of the comparison: 20261201140509 is 14:05:09 UTC
  // on 1 December 2026.
  EXPECT_EQ(mlsd.Arquivos[0].Modificado, QDateTime(QDate(2026, 12, 1), QTime(14, 5, 9), QTimeZone::utc()));
  EXPECT_EQ(mlsd.Ilegiveis, QStringList({"type=file;modify=20261201140509; sem_tamanho.txt"}));
}
