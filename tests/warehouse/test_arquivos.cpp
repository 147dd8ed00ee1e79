// The five outbound files, byte for byte against the operator's layouts:
// Windows-1252, CR LF after every record, each field at its position.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include "ArmazemTeste.h"
#include "NelPastas.h"

namespace {
// Adds to the demo fixture the reading of generated files and folders and of the messages shown.
// The tests query a page, mark rows by key, write the files, and then compare bytes, file names,
// dialogs and log lines.
class Arquivos : public ArmazemTeste {
 protected:
  // A file that cannot be opened gives a marker instead of an empty array, so a missing file is
  // not mistaken for an empty one.
  QByteArray Le(const QString& relativo) const {
    QFile f(CaminhoNaHome(relativo));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
  }
  // Bytes shown as text when they differ.
  static std::string Texto(const QByteArray& bytes) { return QString::fromLatin1(bytes).toStdString(); }
  // Lists subfolders and hidden entries as well, so a leftover temporary file breaks the
  // comparison. The names come sorted, which says nothing about the order of writing; a folder
  // that does not exist gives an empty list.
  QStringList Pasta(const QString& relativo) const {
    return QDir(CaminhoNaHome(relativo)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  }
  QStringList Mensagens() { return home.Dialogos().Textos(); }
};
}  // namespace

TEST_F(Arquivos, GoodsFile) {
  paginas->ConsultarMercadorias({"1008", ""});
  // The query asks for code 1008 with no colour given; the mark on 007 is what narrows the file to
  // one record.
  Marca(paginas->CDSMercadorias, "COR", {"007"});
  const TGeracaoArquivos r = paginas->GravarMercadorias();
  EXPECT_FALSE(r.Erro);
  EXPECT_EQ(r.Arquivos, QStringList{CaminhoNaHome("Gerados/Mercadorias/mercadorias.txt")});
  // Latin-1 maps each byte to one character, so comparing the texts is still a comparison of
  // bytes. The expected text has to pass through Ansi because ê, ç and ã take two bytes each in
  // UTF-8 but one in the file, where the widths are counted.
  EXPECT_EQ(
      Texto(Le("Gerados/Mercadorias/mercadorias.txt")),
      Texto(Ansi("1008|007                      "  // code|colour, 30
                 "Camisa Polo Piquê|Açafrão                                                                           "
                 "UN                  "  // unit, 20
                 "0000000001"            // pack factor, 10
                 "7891234100153 "        // bar code, 14
                 "\r\n")));
  EXPECT_EQ(Mensagens(), QStringList{"Arquivo gerado com sucesso."});
  EXPECT_TRUE(LinhasLog().contains("Mercadoria|I|Gerado o arquivo de mercadorias.txt na pasta Gerados\\Mercadorias|"));
}

TEST_F(Arquivos, PurchaseInvoicesOneFilePerInvoiceAndSupplier) {
  ASSERT_TRUE(paginas->ConsultarNotasCompra({}, progresso, "Zandor EDI"));
  // One invoice number marks two rows here, one for each purchase order, and each row gives a file
  // of its own. The file name joins the invoice, the day of the fixed clock and the purchase
  // order, which keeps the two apart.
  Marca(paginas->CDSNotaFiscais, "NOTAFISCAL", {"000045871"});
  const TGeracaoArquivos r = paginas->GravarNotasCompra();
  EXPECT_FALSE(r.Erro);
  EXPECT_EQ(Pasta("Gerados/Nota_entra"),
            QStringList({"000045871_01122026_OC-2026-0101.txt", "000045871_01122026_OC-2026-0103.txt"}));
  // Each item is a full record that repeats the invoice's fields. The literals are split for line
  // length and not by field: the 0 that opens 01001|001 is the last digit of the number before it,
  // as the second file shows with 0000002375 directly before 1007|003.
  EXPECT_EQ(Texto(Le("Gerados/Nota_entra/000045871_01122026_OC-2026-0101.txt")),
            Texto(QByteArray("OC-2026-0101                  000045871 00128102026000000312"
                             "01001|001                      00000001200000000025\r\n"
                             "OC-2026-0101                  000045871 00128102026000000312"
                             "01001|002                      00000000600000000125\r\n"
                             "OC-2026-0101                  000045871 00128102026000000312"
                             "01004|006                      00000000400000000028\r\n")));
  EXPECT_EQ(Texto(Le("Gerados/Nota_entra/000045871_01122026_OC-2026-0103.txt")),
            Texto(QByteArray("OC-2026-0103                  000045871 001301020260000002375"
                             "1007|003                      00000000250000000095\r\n")));
  EXPECT_EQ(Mensagens(), QStringList{"Arquivo gerado com sucesso "});
  EXPECT_TRUE(LinhasLog().contains(
      "Nota Fiscal de Compra|I|Gerado arquivo 000045871_01122026_OC-2026-0101.txt na pasta Gerados\\Nota_entra|"));
}

TEST_F(Arquivos, OrderFileOfAnUninvoicedOrderWithLettersInItsCnpjs) {
  paginas->ConsultarPedidos({}, progresso);
  // Two orders are marked so that the item set has to move from one order's items to the next;
  // only the bytes of 100003 are compared.
  Marca(paginas->CDSPedidos, "NUMERO", {"100003", "100015"});
  const TGeracaoArquivos r = paginas->GravarPedidos(opPedidos);
  EXPECT_FALSE(r.Erro);
  EXPECT_EQ(Pasta("Gerados/Pedidos"), QStringList({"100003.txt", "100015.txt"}));
  // The first record starts with 1 and describes the order; one record starting with 2 follows for
  // each item. The lot is aligned right in 20 positions, so L2605C gets 14 blanks before it, while
  // the texts of the first record are aligned left. The price keeps its decimal comma and is
  // filled with zeros to 10, as in 00000069,9.
  EXPECT_EQ(Texto(Le("Gerados/Pedidos/100003.txt")),
            Texto(Ansi("1"                                                             // items in the statement's order
                       "         "                                                     // no invoice, 9
                       "  "                                                            // no series, 2
                       "01122026"                                                      // day of the query
                       "0         "                                                    // invoice value, 10
                       "100003                        "                                // order, 30
                       "Comercial Atacadista de Confecções e Acessórios Ir"            // customer, first 50
                       "12ABC34501DE35"                                                // CNPJ with its letters
                       "01310100"                                                      // CEP
                       "SP"                                                            //
                       "São Paulo                               "                      // city, 40
                       "Bela Vista                    "                                // district, 30
                       "Avenida Paulista                                            "  // address, 60
                       "2073      "                                                    // number, 10
                       "                                                  "            // blanks, 50
                       "Andar 12, Conjunto 1201                           "            // complement, 50
                       "AG7R9T2M000102"                                                // carrier CNPJ
                       "\r\n"
                       "2"
                       "1010|002                      "
                       "0000000004"  // 3.5 rounds to even
                       "00000069,9"
                       "              L2605C"
                       "\r\n"
                       "2"
                       "1008|003                      "
                       "0000000002"  // 2.5 rounds to even
                       "00000089,9"
                       "P-RESERVA-CLIENTE-07"  // the lot's last 20
                       "\r\n")));
  // The item set is left on the last order's items; the order set on all rows.
  EXPECT_EQ(paginas->CDSItensPedido.Filter(), "NUMERO = '100015'");
  // The order set must not stay narrowed to the marked rows, or the page would show fewer orders
  // after writing.
  EXPECT_FALSE(paginas->CDSPedidos.Filtered());
  EXPECT_EQ(Mensagens(), QStringList{"Arquivo gerado com sucesso."});
  EXPECT_TRUE(LinhasLog().contains("Pedidos|I|Arquivo 100003.txt gerado na pasta Gerados\\Pedidos|"));
}

TEST_F(Arquivos, ThreeCancellationsGiveThreeFiles) {
  paginas->ConsultarPedidos({}, progresso);
  Marca(paginas->CDSPedidos, "NUMERO", {"100001", "100002", "100003"});
  EXPECT_FALSE(paginas->GravarPedidos(opCancelamentos).Erro);
  EXPECT_EQ(Pasta("Gerados/Cancelados"), QStringList({"cancelamentopedido_100001.txt", "cancelamentopedido_100002.txt",
                                                      "cancelamentopedido_100003.txt"}));
  // The record is the order padded to 30, then the day and the time of the fixed clock: 01122026
  // and 140509.
  EXPECT_EQ(Texto(Le("Gerados/Cancelados/cancelamentopedido_100002.txt")),
            Texto(QByteArray("100002                        01122026140509\r\n")));
  EXPECT_EQ(Mensagens(), QStringList{"Arquivo gerado com sucesso "});
}

TEST_F(Arquivos, OutboundInvoiceFiles) {
  paginas->ConsultarPedidos({}, progresso);
  // The marks go on the invoice set and by invoice number, yet the files are named by the order:
  // invoice 0000101 gives NF_100004.txt.
  Marca(paginas->CDSNotasPedido, "FATURA", {"0000101", "0000106"});
  EXPECT_FALSE(paginas->GravarPedidos(opNotasSaida).Erro);
  EXPECT_EQ(Pasta("Gerados/Notas"), QStringList({"NF_100004.txt", "NF_100013.txt"}));
  // The leading 1 is followed directly by the order, so 1100004 reads as 1 and 100004. Further on,
  // 06112026 is a date unlike the clock's 01122026, and 239,2 is padded with blanks to 10.
  EXPECT_EQ(Texto(Le("Gerados/Notas/NF_100004.txt")),
            Texto(QByteArray("1100004                        0000101  0106112026239,2     454545450001060001\r\n")));
  EXPECT_EQ(Texto(Le("Gerados/Notas/NF_100013.txt")),
            Texto(QByteArray("1100013                        0000106  0117112026359,6     AG7R9T2M0001020001\r\n")));
  EXPECT_TRUE(LinhasLog().contains("NotaSaida|I|Arquivo 100013.txt gerado na pasta Gerados\\Notas|"));
}

TEST_F(Arquivos, NothingToWriteIsReportedAndWritesNothing) {
  // No goods query has run, so the goods set has no rows. The call for outbound invoices below
  // does have a queried set but no mark in it, and gets a different message.
  EXPECT_TRUE(paginas->GravarMercadorias().Erro);
  paginas->ConsultarPedidos({}, progresso);
  EXPECT_TRUE(paginas->GravarPedidos(opNotasSaida).Erro);
  // The messages add up over the test, so both are expected, in the order of the calls.
  EXPECT_EQ(Mensagens(),
            QStringList({"Nenhum registro encontrado para gerar o arquivo.", "Nenhum registro selecionado."}));
  EXPECT_TRUE(LinhasLog().contains("Mercadoria|E|Nenhum registro encontrado para gerar o arquivo.|"));
  EXPECT_TRUE(LinhasLog().contains("Notas de Saida|E|Nenhum registro selecionado.|"));
  EXPECT_TRUE(Pasta("Gerados/Notas").isEmpty());
}

// A failure half-way keeps the files already complete and leaves no partial one.
TEST_F(Arquivos, AFailureLeavesNoHalfWrittenFile) {
  paginas->ConsultarPedidos({}, progresso);
  Marca(paginas->CDSPedidos, "NUMERO", {"100001", "100002", "100003"});
  // A folder that already has the second file's name makes that write fail, while the first and
  // third names stay free.
  ASSERT_TRUE(QDir().mkpath(CaminhoNaHome("Gerados/Pedidos/100002.txt")));
  const TGeracaoArquivos r = paginas->GravarPedidos(opPedidos);
  EXPECT_TRUE(r.Erro);
  EXPECT_EQ(r.Arquivos, QStringList{CaminhoNaHome("Gerados/Pedidos/100001.txt")});
  // Here 100002.txt is the folder made above. The absence of 100003.txt shows that writing stops
  // at the first failure instead of going on to the next order.
  EXPECT_EQ(Pasta("Gerados/Pedidos"), QStringList({"100001.txt", "100002.txt"}));
  EXPECT_TRUE(Le("Gerados/Pedidos/100001.txt").endsWith("\r\n"));
  ASSERT_EQ(Mensagens().size(), 1);
  // Only the start is compared, because the reason that follows is not fixed by this test. The
  // size is asserted first so that index 0 exists.
  EXPECT_TRUE(Mensagens()[0].startsWith("Não foi possível gerar o arquivo dos pedidos. "))
      << Mensagens()[0].toStdString();
  // The closing line of the log belongs to a complete run and must not appear after a failure.
  EXPECT_FALSE(LinhasLog().contains("Pedidos|I|Fim da geração dos arquivos dos pedidos.|"));
}

// An order number from the ERP never leaves its folder as a file name.
TEST_F(Arquivos, ANumberThatWouldLeaveTheFolderIsRefused) {
  Executa("UPDATE PEDIDO_001 SET NUMERO = '../x' WHERE NUMERO = '100002'");
  paginas->ConsultarPedidos({}, progresso);
  Marca(paginas->CDSPedidos, "NUMERO", {"../x"});
  EXPECT_TRUE(paginas->GravarPedidos(opCancelamentos).Erro);
  // Seen from Gerados/Cancelados, a plain ../x.txt would be Gerados/x.txt. The next check covers
  // the same number with the prefix of the cancellation files in front.
  EXPECT_FALSE(QFile::exists(CaminhoNaHome("Gerados/x.txt")));
  EXPECT_FALSE(QFile::exists(CaminhoNaHome("Gerados/cancelamentopedido_../x.txt")));
  EXPECT_EQ(Mensagens(), QStringList{"Não foi possível gerar o arquivo de cancelamento do pedidoO nome de arquivo "
                                     "cancelamentopedido_../x.txt não é válido."});
}

// The same for every kind an order number names and for each way a key could
// climb out: nothing is written anywhere, and the message names the file.
struct TCasoNumeroFora {
  // Replaces the number of order 100002 in the ERP before the query.
  const char* numero;
  TOpcaoArquivoPedido opcao;
  const char* nome;  // the name the kind would give it
};
// Takes the helpers and the demo base from Arquivos and one row of the table below per run, so
// each case starts on a fresh home.
class NumeroForaDaPasta : public Arquivos, public ::testing::WithParamInterface<TCasoNumeroFora> {};

TEST_P(NumeroForaDaPasta, NothingIsWrittenAndTheNameIsRefused) {
  const TCasoNumeroFora& c = GetParam();
  Executa(QString("UPDATE PEDIDO_001 SET NUMERO = '%1' WHERE NUMERO = '100002'").arg(c.numero));
  paginas->ConsultarPedidos({}, progresso);
  // Marca also fails the test when the key is absent, so an update that changed no order would
  // show here and not pass as a refusal.
  Marca(paginas->CDSPedidos, "NUMERO", {c.numero});
  EXPECT_TRUE(paginas->GravarPedidos(c.opcao).Erro);
  QStringList escritos;
  // Searches the whole home and not just the target folder, since a bad name could land elsewhere.
  // The condition picks out anything under a Gerados path, hidden files included, and any .txt
  // file; the other files of the home, such as EDI.ini and the daily log, are passed over.
  for (QDirIterator it(CaminhoNaHome(QString()), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
       it.hasNext();)
    if (const QString f = it.next(); f.contains("Gerados") || f.endsWith(".txt")) escritos << f;
  EXPECT_EQ(escritos, QStringList()) << "a file was written";
  ASSERT_EQ(Mensagens().size(), 1);
  // The start of the message differs between orders and cancellations, so only the common ending
  // with the refused name is compared.
  EXPECT_TRUE(Mensagens()[0].endsWith(QString("O nome de arquivo %1 não é válido.").arg(c.nome)))
      << Mensagens()[0].toStdString();
}

// Both numbers are tried with both kinds. For orders, .. becomes ...txt, which has no slash and is
// refused all the same; a/../b becomes a/../b.txt, which would resolve to b.txt in the same folder
// and is refused too. Cancellations put their prefix before the number.
INSTANTIATE_TEST_SUITE_P(
    Tabela, NumeroForaDaPasta,
    ::testing::Values(TCasoNumeroFora{"..", opPedidos, "...txt"}, TCasoNumeroFora{"a/../b", opPedidos, "a/../b.txt"},
                      TCasoNumeroFora{"..", opCancelamentos, "cancelamentopedido_...txt"},
                      TCasoNumeroFora{"a/../b", opCancelamentos, "cancelamentopedido_a/../b.txt"}));

// The engine writes the rows it is handed through a cursor of its own and
// gathers into sets of its own: the page's sets (what the grids show) keep
// their rows, marks, position, filter and order.
TEST_F(Arquivos, TheEngineLeavesThePageSetsAsTheyAre) {
  paginas->ConsultarPedidos({}, progresso);
  TNelRecordSet& pedidos = paginas->CDSPedidos;
  Marca(pedidos, "NUMERO", {"100003", "100001"});
  // Descending order differs from ascending for the two marked orders, so the sequence of writing
  // can show which order the engine followed.
  pedidos.SetIndexFieldNames("NUMERO DESC");
  // Leaves the first row, so that a cursor sent back to the start would change RecNo.
  pedidos.Last();
  const int linha = pedidos.RecNo();
  const int total = pedidos.RecordCount();
  // Bookmarks identify the marked rows for the engine and serve again at the end to show that the
  // marks are unchanged.
  const QList<TNelBookmark> marcadas = TArmazemPaginas::LinhasMarcadas(pedidos);
  ASSERT_EQ(marcadas.size(), 2);

  // Runs a second query straight on the engine while the page still holds its own result; the new
  // rows must arrive in another set and leave the page's count as it was.
  const TPedidosConsultados outra = motor->BuscaPedidos(TFiltroPedidos{}, progresso);
  EXPECT_EQ(outra.Pedidos->RecordCount(), total);
  // Calls the engine directly with the page's set and bookmarks, so nothing in the page can
  // restore a position or filter that the engine disturbed.
  EXPECT_FALSE(motor->GeraArquivoPedidoCanc({pedidos, marcadas}).Erro);
  // Written in the order handed (the page's: number descending).
  EXPECT_EQ(Pasta("Gerados/Cancelados"),
            QStringList({"cancelamentopedido_100001.txt", "cancelamentopedido_100003.txt"}));
  // The sorted folder list cannot show the order of writing, so the log does: 100003 must come
  // before 100001. indexOf matches the expression against the whole line, hence the .* at both
  // ends.
  EXPECT_TRUE(LinhasLog().indexOf(QRegularExpression(".*cancelamentopedido_100003.txt.*")) <
              LinhasLog().indexOf(QRegularExpression(".*cancelamentopedido_100001.txt.*")));
  // From here on, each value taken before the engine ran is compared with the set's present state.
  EXPECT_EQ(pedidos.RecNo(), linha);
  EXPECT_EQ(pedidos.RecordCount(), total);
  EXPECT_FALSE(pedidos.Filtered());
  EXPECT_EQ(pedidos.IndexFieldNames(), "NUMERO DESC");
  EXPECT_EQ(TArmazemPaginas::LinhasMarcadas(pedidos), marcadas);
}
