// The engine's settings, table names, company parameter and document status.
#include "ArmazemTeste.h"
#include "MudaConfigArmazem.h"
#include "NelIniFile.h"
#include "NelSegredo.h"
#include "NelTestSupport.h"

namespace {
using Motor = ArmazemTeste;

// EDI.ini of the demo with one section replaced (or added).
void TrocaSecao(const TPastaTeste& home, const QString& secao, const QString& corpo) {
  // Latin-1 maps each byte to one character and back, so the rest of the file is rewritten
  // unchanged.
  QString ini = QString::fromLatin1(home.LeArquivo("EDI.ini"));
  const qsizetype inicio = ini.indexOf("[" + secao + "]");
  if (inicio >= 0) {
    // The section ends where the next line opens with a bracket. With the section at 100 and that
    // CR LF at 150, 152 - 100 = 52 characters go, up to the next bracket; the last section goes up
    // to the end of the file.
    qsizetype fim = ini.indexOf("\r\n[", inicio);
    ini.remove(inicio, (fim < 0 ? ini.size() : fim + 2) - inicio);
  }
  // The new section goes to the end of the file, and keys not repeated in the body are gone. A
  // body must end in CR LF, or the header added by a later call would not start on its own line.
  ini += "[" + secao + "]\r\n" + corpo;
  home.EscreveArquivo("EDI.ini", ini.toLatin1());
}
}  // namespace

TEST_F(Motor, SettingsComeFromEdiIniWithTheirDefaults) {
  EXPECT_EQ(motor->Config().CamEnvioPedidos, "envio/pedidos");
  EXPECT_EQ(motor->Config().ConfArmazenagem, "armazenagem");
  EXPECT_EQ(motor->Config().FTPServidor, "127.0.0.1");
  EXPECT_EQ(motor->Config().FTPPorta, 2121);
  EXPECT_EQ(motor->Config().DepositoPadrao, "01");
  EXPECT_EQ(motor->Config().ParamFAT70, "N");

  EXPECT_EQ(motor->Config().FTPConexaoSegundos, 90);
  EXPECT_EQ(motor->Config().FTPSemDadosSegundos, 60);
  EXPECT_EQ(motor->Config().TamanhoMaximoArquivo, 8 * 1024 * 1024);

  // 65535 is the highest port accepted. The password is stored in its protected form and must come
  // back as plain text in the settings.
  TrocaSecao(home, "FTP",
             "Servidor=ftp.example\r\nPorta=65535\r\nConexaoSegundos=2\r\nSemDadosSegundos=3\r\nSenha=" +
                 ProtegeSegredo("s3nh@") + "\r\n");
  // An empty section leaves the company suffix to its default, _001.
  TrocaSecao(home, "Empresa", "");
  // The engine holds the settings it read earlier, so the edited file counts only after this call.
  ASSERT_TRUE(motor->BuscaDadosINI());
  EXPECT_EQ(motor->Config().FTPPorta, 65535);
  EXPECT_EQ(motor->Config().FTPConexaoSegundos, 2);
  EXPECT_EQ(motor->Config().FTPSemDadosSegundos, 3);
  EXPECT_EQ(motor->ConfigFtp().Porta, 65535);
  EXPECT_EQ(motor->Config().FTPSenha, "s3nh@");
  EXPECT_EQ(motor->Config().EmpresaPat, "_001");
  EXPECT_TRUE(home.Dialogos().Registro.isEmpty());
}

namespace {
// The name becomes the suffix of the test's name, so GoogleTest requires it to be unique and made
// of letters, digits or underscores.
struct TCasoNumero {
  const char* nome;
  const char* secao;
  const char* corpo;  // the section's keys
  const char* texto;  // what the message says after "Não foi possível buscar os dados do INI."
};

class ValorNumerico : public ArmazemTeste, public ::testing::WithParamInterface<TCasoNumero> {};
}  // namespace

// A number out of its range is a settings error naming the key and the value,
// never wrapped into another port or taken as 0.
TEST_P(ValorNumerico, ForaDaFaixaEErroQueNomeiaAChave) {
  const TCasoNumero& caso = GetParam();
  // Only the file changes here; the engine still holds the settings of its first reading, which
  // the last two checks rely on.
  TrocaSecao(home, caso.secao, caso.corpo);
  EXPECT_FALSE(motor->BuscaDadosINI());
  ASSERT_EQ(home.Dialogos().Registro.size(), 1);
  EXPECT_EQ(home.Dialogos().Registro[0].Texto, QString("Não foi possível buscar os dados do INI. ") + caso.texto);
  // Nothing half read: the engine keeps the settings it had.
  EXPECT_EQ(motor->Config().FTPServidor, "127.0.0.1");
  // The replaced [FTP] sections carry no server and another port, so settings applied before the
  // error was found would show here.
  EXPECT_EQ(motor->Config().FTPPorta, 2121);
}

// Each bad value is one that a careless conversion would accept: cut to 16 bits, 86537 becomes
// 86537 - 65536 = 21001 and -1 becomes 65535, "21a" could be read as 21 and "muito" as 0. Since
// the whole section is replaced, the rows that test another key give Porta or Ativo again beside
// it.
INSTANTIATE_TEST_SUITE_P(
    Tabela, ValorNumerico,
    ::testing::Values(
        TCasoNumero{"PortaAcima", "FTP", "Porta=86537\r\n",
                    "Valor inválido em [FTP] Porta: \"86537\" (um número de 1 a 65535)."},
        TCasoNumero{"PortaNegativa", "FTP", "Porta=-1\r\n",
                    "Valor inválido em [FTP] Porta: \"-1\" (um número de 1 a 65535)."},
        TCasoNumero{"PortaZero", "FTP", "Porta=0\r\n",
                    "Valor inválido em [FTP] Porta: \"0\" (um número de 1 a 65535)."},
        TCasoNumero{"PortaComLetra", "FTP", "Porta=21a\r\n",
                    "Valor inválido em [FTP] Porta: \"21a\" (um número de 1 a 65535)."},
        TCasoNumero{"ConexaoZero", "FTP", "Porta=21\r\nConexaoSegundos=0\r\n",
                    "Valor inválido em [FTP] ConexaoSegundos: \"0\" (um número de 1 a 3600)."},
        TCasoNumero{"SemDadosTexto", "FTP", "Porta=21\r\nSemDadosSegundos=muito\r\n",
                    "Valor inválido em [FTP] SemDadosSegundos: \"muito\" (um número de 1 a 3600)."},
        TCasoNumero{"TamanhoNegativo", "Armazem", "Ativo=S\r\nTamanhoMaximoArquivo=-5\r\n",
                    "Valor inválido em [Armazem] TamanhoMaximoArquivo: \"-5\" (um número de 1 a 1099511627776)."}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(Motor, AnUnreadablePasswordFailsWithoutShowingIt) {
  // The stored value cannot be turned back into a password, so the reading must fail, and its
  // message must not quote the value.
  TrocaSecao(home, "FTP", "Senha=NELSEC1:AAAAsegredo-quebrado\r\n");
  EXPECT_FALSE(motor->BuscaDadosINI());
  ASSERT_EQ(home.Dialogos().Registro.size(), 1);
  const QString texto = home.Dialogos().Registro[0].Texto;
  EXPECT_TRUE(texto.startsWith("Não foi possível buscar os dados do INI.")) << texto.toStdString();
  EXPECT_FALSE(texto.contains("segredo-quebrado"));
  EXPECT_EQ(home.Dialogos().Registro[0].Titulo, "NelEDI");
  // The closing line is logged even when the reading fails.
  EXPECT_EQ(LinhasLog().last(), "DadosINI|I|Termino da busca dos dados do INI.|");
}

// An entry in ARQLOCAL for the root wins over the company suffix, and the suffix is used only when
// the root has no entry. The lookup ignores case, as "deposito" shows.
TEST_F(Motor, TableNamesFollowTheSuffixAndTheArqlocalIndex) {
  EXPECT_EQ(motor->DBLocal("PEDIDO"), "PEDIDO_001");
  MudaConfig(*motor, [](TConfigArmazem& c) { c.EmpresaPat = "_002"; });
  EXPECT_EQ(motor->DBLocal("PEDIDO"), "PEDIDO_002");
  EXPECT_EQ(motor->DBLocal("deposito"), "DEPOSITO_001");  // the demo shares its deposits
  Executa("INSERT INTO ARQLOCAL (ARQUIVO) VALUES ('PEDIDO_003')");
  Executa("INSERT INTO ARQLOCAL (ARQUIVO) VALUES ('PEDIDO_001')");
  // The engine works from its loaded index, so rows changed in the table count only after this
  // call. PEDIDO_003 was inserted first, yet PEDIDO_001 wins, so the sorting decides and not the
  // insertion.
  motor->CarregaArqLocal();
  EXPECT_EQ(motor->DBLocal("PEDIDO"), "PEDIDO_001");  // the first of the root in ARQUIVO order
  // With no suffix at all, both roots still have entries in the index, and those give the names.
  MudaConfig(*motor, [](TConfigArmazem& c) { c.EmpresaPat = ""; });
  EXPECT_EQ(motor->DBLocal("DEPOSITO"), "DEPOSITO_001");
  EXPECT_EQ(motor->DBLocal("PEDIDO"), "PEDIDO_001");
  Executa("DELETE FROM ARQLOCAL");
  MudaConfig(*motor, [](TConfigArmazem& c) { c.EmpresaPat = "_002"; });
  motor->CarregaArqLocal();
  // With the index empty, the deposits are no longer shared and follow the suffix like any other
  // table.
  EXPECT_EQ(motor->DBLocal("DEPOSITO"), "DEPOSITO_002");
}

TEST_F(Motor, CompanyParameterOfTheConfiguredCompany) {
  MudaConfig(*motor, [](TConfigArmazem& c) { c.EmpresaPat = "_002"; });
  EXPECT_EQ(motor->BuscaParametro("FAT", 70), "S");
  MudaConfig(*motor, [](TConfigArmazem& c) { c.EmpresaPat = ""; });
  EXPECT_EQ(motor->BuscaParametro("FAT", 70), "N");  // company 001
  EXPECT_TRUE(home.Dialogos().Registro.isEmpty());
  // A parameter that does not exist gives a single blank, not an empty string, together with one
  // warning.
  EXPECT_EQ(motor->BuscaParametro("FAT", 71), " ");
  ASSERT_EQ(home.Dialogos().Registro.size(), 1);
  const TNelPedidoDialogo& aviso = home.Dialogos().Registro[0];
  EXPECT_EQ(aviso.Texto.toStdString(),
            "ATENÇÃO!!!  Necessário fazer a conversão dos parâmetros de empresa!\r"
            "Parâmetro tipo: FAT número: 71 não existe.");
  EXPECT_EQ(aviso.Titulo, "Nel Corporativo");
  EXPECT_EQ(aviso.Icone, TNelIcone::Aviso);
}

// The document type picks the table and its key: an invoice is found by FATURA in NOTA_001, an
// order by NUMERO in PEDIDO_001. The number is turned into the stored word, 4 into RECEBIDO and 0
// into ENVIADO. LeConfirmado is used so that an uncommitted update does not count.
TEST_F(Motor, StatusIsWrittenAndCommittedForOrdersAndInvoices) {
  EXPECT_TRUE(motor->AtualizaStatus("0000101", tpANotas, 4));
  EXPECT_EQ(LeConfirmado("SELECT STATUS FROM NOTA_001 WHERE FATURA = '0000101'"), "RECEBIDO");
  EXPECT_TRUE(motor->AtualizaStatus("100001", tpAPedidoCancelado, 0));
  EXPECT_EQ(LeConfirmado("SELECT STATUS FROM PEDIDO_001 WHERE NUMERO = '100001'"), "ENVIADO");
  EXPECT_EQ(motor->BuscaStatus("100007", tpAPedidos), "PROCESSADO");
  // An unknown order gives an empty status and no error.
  EXPECT_EQ(motor->BuscaStatus("999999", tpAPedidos), "");
  EXPECT_EQ(motor->BuscaStatus("0000101", tpANotas), "RECEBIDO");
  EXPECT_TRUE(LinhasLog().contains("AtualizaStatus|I|Atualizado o status '0000101' para 'RECEBIDO'|"));
  // A quote in the document stays inside its literal.
  EXPECT_TRUE(motor->AtualizaStatus("1' OR '1'='1", tpAPedidos, 5));
  // If the quote had closed the literal, '1'='1' would have matched the orders and this count
  // would not be zero. The update that matched no row still returned true.
  EXPECT_EQ(LeConfirmado("SELECT COUNT(*) FROM PEDIDO_001 WHERE STATUS = 'EMBARCADO'"), "0");

  // Dropping the column makes the next update fail in the database. It comes last because invoice
  // statuses cannot be read after it.
  Executa("ALTER TABLE NOTA_001 DROP STATUS");
  EXPECT_FALSE(motor->AtualizaStatus("0000101", tpANotas, 4));
  ASSERT_EQ(home.Dialogos().Registro.size(), 1);
  EXPECT_EQ(home.Dialogos().Registro[0].Texto, "Erro na atualização do status 0000101");
  EXPECT_EQ(LinhasLog().last(), "AtualizaStatus|E|Erro na atualização do status 0000101|");
}

TEST_F(Motor, MissingDefaultDepositStopsTheGatheringsWithItsMessage) {
  TrocaSecao(home, "Padrao", "");
  // The reading itself succeeds without the deposit; its absence is reported only when a gathering
  // needs it.
  ASSERT_TRUE(motor->BuscaDadosINI());
  paginas->ConsultarPedidos({}, progresso);
  paginas->ConsultarNotasCompra({}, progresso, "Zandor EDI");
  EXPECT_TRUE(paginas->CDSPedidos.IsEmpty());
  EXPECT_TRUE(paginas->CDSNotaFiscais.IsEmpty());
  // Two messages, one for each query: the second gathering checks the deposit again for itself.
  ASSERT_EQ(home.Dialogos().Registro.size(), 2);
  EXPECT_EQ(home.Dialogos().Registro[0].Texto, "Necessário configurar depósito padrão no .INI");
  EXPECT_EQ(home.Dialogos().Registro[0].Titulo, "NelEDI");
}
