// The exports of a record set built here, through the frame the grid and the
// command line share, read back byte for byte or with real readers.
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>

#include "AuxTeste.h"
#include "LeituraExportacao.h"
#include "NelExportacao.h"
#include "NelRecordSet.h"
#include "NelRelogio.h"
#include "NelTestSupport.h"

namespace {
// Builds small in-memory record sets, exports them through ExportaRecordSet and reads the files
// back, either as bytes or through the external readers. Each test queues the save dialog's answer
// in the temporary home before exporting; with no answer queued the dialog counts as cancelled. On
// success the TNelArquivoExp holds the final path, extension included, and the home has recorded
// the message shown. Failures differ by format: the text and XML tests expect ENelErro, the
// workbook test a false result and an error dialog.
void DuasPessoas(TNelRecordSet& rs) {
  rs.FieldDefs().Add("CODIGO", ftInteger);
  rs.FieldDefs().Add("NOME", ftString, 30);
  rs.CreateDataSet();
  rs.FieldByName("CODIGO").SetDisplayLabel("Código");
  for (const auto& [codigo, nome] : {std::pair{1, "ANA"}, std::pair{2, "BIA"}}) {
    rs.Append();
    rs.FieldByName("CODIGO").SetAsInteger(codigo);
    rs.FieldByName("NOME").SetAsString(nome);
    rs.Post();
  }
}

class Exportacao : public ::testing::Test {
 protected:
  void SetUp() override { DuasPessoas(rs); }
  // Exports with the dialog answering `nome`; the path written or "" when nothing was.
  QString Exporta(TNelFormatoExp formato, const QString& nome, const QList<TNelColunaExp>& colunas = {}) {
    // The answer must be queued before the export, which takes it when it opens the dialog.
    home.DialogoArquivo().Respostas << home.Caminho(nome);
    TNelArquivoExp dialogo;
    return ExportaRecordSet(&rs, formato, dialogo, colunas) ? dialogo.Nome : QString();
  }
  // Lists files only and leaves folders out, so a test can show that an export left nothing
  // behind, or nothing but the file that was there before.
  QStringList ArquivosDaPasta() const { return QDir(home.Caminho()).entryList(QDir::Files | QDir::NoDotAndDotDot); }

  TPastaTeste home;
  TNelClientDataSet rs;
};
}  // namespace

TEST_F(Exportacao, TextIsTheLabelsThenOneLinePerRecordInAnsiWithCrLf) {
  EXPECT_EQ(Exporta(TNelFormatoExp::Txt, "lista"), home.Caminho("lista.txt"));
  // The literal is split after \xF3, the ANSI byte for "ó", because a hex escape takes in as many
  // hex digits as follow and would swallow the "d" of "digo". Each line, the labels included, ends
  // with a separator before its CR LF.
  EXPECT_EQ(home.LeArquivo("lista.txt"), QByteArray("C\xF3"
                                                    "digo;NOME;\r\n1;ANA;\r\n2;BIA;\r\n"));
  EXPECT_EQ(home.Dialogos().Textos(),
            QStringList{"Exportação concluída com sucesso.\r\nArquivo: " + home.Caminho("lista.txt")});
  EXPECT_EQ(home.Dialogos().Registro.value(0).Titulo, "ZANDOR ERP");
  // The format's own filter comes first, then the one for all files.
  EXPECT_EQ(home.DialogoArquivo().Registro.value(0).Filtros, (QStringList{"Texto (*.txt)", "Todos os arquivos (*)"}));
}

// The save dialog opens where the operator saved last (the first time in the
// home's "Exportacoes"), offers the format's filter and a name made of the
// screen and the day; the success message names the file's whole path.
TEST_F(Exportacao, TheSaveDialogOpensInTheLastFolderWithTheFormatsFilterAndASuggestedName) {
  // A fixed clock makes the day in the suggested names predictable: 15 December 2026 gives
  // "15-12-2026".
  DefineRelogio([] { return QDateTime(QDate(2026, 12, 15), QTime(10, 30)); });
  QDir(home.Caminho()).mkpath("Exportacoes");
  QDir(home.Caminho()).mkpath("outra");
  TNelArquivoExp pedidos{QString(), "Pedidos"};
  home.DialogoArquivo().Respostas << "Pedidos 15-12-2026.txt";  // the suggestion, in the dialog's folder
  ASSERT_TRUE(ExportaRecordSet(&rs, TNelFormatoExp::Txt, pedidos));
  ASSERT_EQ(home.DialogoArquivo().Registro.size(), 1);
  // Copied and not held by reference, because the exports below append to this list and may move
  // its elements.
  const TNelPedidoArquivo primeiro = home.DialogoArquivo().Registro[0];
  EXPECT_EQ(primeiro.Pasta, home.Caminho("Exportacoes"));
  EXPECT_EQ(primeiro.Nome, "Pedidos 15-12-2026.txt");
  EXPECT_TRUE(QFile::exists(home.Caminho("Exportacoes/Pedidos 15-12-2026.txt")));

  // Typed without an extension, so the file becomes outra/lista.xlsx. This save also moves the
  // remembered folder, and the HTML dialog further down opens there although its format is
  // another.
  home.DialogoArquivo().Respostas << home.Caminho("outra/lista");
  TNelArquivoExp planilha{QString(), "Notas Fiscais de Compra"};
  ASSERT_TRUE(ExportaRecordSet(&rs, TNelFormatoExp::Xlsx, planilha));
  home.DialogoArquivo().Respostas << home.Caminho("outra/itens.htm");
  TNelArquivoExp itens{QString(), "Itens"};
  ASSERT_TRUE(ExportaRecordSet(&rs, TNelFormatoExp::Html, itens));
  const auto& pedidosDialogo = home.DialogoArquivo().Registro;
  ASSERT_EQ(pedidosDialogo.size(), 3);
  EXPECT_EQ(pedidosDialogo[1].Nome, "Notas Fiscais de Compra 15-12-2026.xlsx");
  EXPECT_EQ(pedidosDialogo[1].Filtros, (QStringList{"Planilha do Excel (*.xlsx)", "Todos os arquivos (*)"}));
  EXPECT_EQ(pedidosDialogo[2].Pasta, home.Caminho("outra")) << "the folder of the last save";
  EXPECT_EQ(pedidosDialogo[2].Filtros.value(0), "Página HTML (*.htm *.html)");
  EXPECT_EQ(home.Dialogos().Textos().value(1),
            "Exportação concluída com sucesso.\r\nArquivo: " + home.Caminho("outra/lista.xlsx"));
  // The clock is shared beyond this test, so the fixed one must not stay set for those that
  // follow.
  DefineRelogio(nullptr);
}

TEST(NomeExportacao, ExtensionIsAppendedOnlyWhenTheNameLacksIt) {
  struct Caso {
    const char* nome;
    TNelFormatoExp formato;
    const char* esperado;
  };
  // The name is searched for the extension anywhere and with case respected. "lista.txt.bak"
  // already holds ".txt" and stays, while "LISTA.TXT" does not and becomes "LISTA.TXT.txt". What
  // is searched for can be shorter than what is added: "pagina.html" holds ".htm", and
  // "planilha.xls" is kept for a workbook although a bare name gets ".xlsx".
  const Caso casos[] = {
      {"lista", TNelFormatoExp::Txt, "lista.txt"},
      {"lista.txt.bak", TNelFormatoExp::Txt, "lista.txt.bak"},
      {"LISTA.TXT", TNelFormatoExp::Txt, "LISTA.TXT.txt"},
      {"pagina.html", TNelFormatoExp::Html, "pagina.html"},
      {"dados.txt", TNelFormatoExp::Xml, "dados.txt.xml"},
      {"carta", TNelFormatoExp::Doc, "carta.doc"},
      {"carta.DOC", TNelFormatoExp::Doc, "carta.DOC.doc"},
      {"planilha", TNelFormatoExp::Xlsx, "planilha.xlsx"},
      {"planilha.xls", TNelFormatoExp::Xlsx, "planilha.xls"},
  };
  for (const Caso& c : casos) EXPECT_EQ(NomeComExtensao(c.nome, c.formato), c.esperado) << c.nome;
}

TEST_F(Exportacao, NothingHappensForAnEmptyRecordSetOrACancelledDialog) {
  // Removes the two records SetUp added but keeps the fields, so the export meets a record set
  // that is open and empty.
  rs.EmptyDataSet();
  EXPECT_EQ(Exporta(TNelFormatoExp::Txt, "vazio"), "");
  EXPECT_TRUE(home.DialogoArquivo().Registro.isEmpty()) << "no dialog for an empty record set";
  rs.Append();
  rs.FieldByName("CODIGO").SetAsInteger(1);
  rs.Post();
  // The export above never opened its dialog, so its answer is still queued. Left there, it would
  // answer the next dialog, and the cancellation would not be tested.
  home.DialogoArquivo().Respostas.clear();
  TNelArquivoExp dialogo;  // the script has no answer: the dialog is cancelled
  EXPECT_FALSE(ExportaRecordSet(&rs, TNelFormatoExp::Txt, dialogo));
  // Cancelling is silent: neither a success nor an error message appears.
  EXPECT_TRUE(home.Dialogos().Registro.isEmpty());
  EXPECT_TRUE(ArquivosDaPasta().isEmpty());
}

TEST_F(Exportacao, HtmlIsOneTableThatAParserReadsBack) {
  rs.Append();
  rs.FieldByName("CODIGO").SetAsInteger(3);
  // The tags and the ampersand must be escaped in the page, or the parser would read them as
  // markup and the cell would not come back as this text.
  rs.FieldByName("NOME").SetAsString("<b>Zé & Cia</b> €");
  rs.Post();
  const QString arquivo = Exporta(TNelFormatoExp::Html, "pagina");
  ASSERT_EQ(arquivo, home.Caminho("pagina.htm"));
  const QJsonArray linhas = LeExportacao("html", arquivo).toArray();
  // One row of labels and three records: the two from SetUp and the one added here.
  ASSERT_EQ(linhas.size(), 4);
  EXPECT_EQ(linhas[0].toArray(), (QJsonArray{"Código", "NOME"}));
  EXPECT_EQ(linhas[1].toArray(), (QJsonArray{"1", "ANA"}));
  EXPECT_EQ(linhas[3].toArray(), (QJsonArray{"3", "<b>Zé & Cia</b> €"}));
  // The parser does not show how the page is laid out, so the table's tag and its line end are
  // checked in the bytes.
  EXPECT_TRUE(home.LeArquivo("pagina.htm").contains("<table border=\"1\">\r\n"));
}

TEST_F(Exportacao, XmlIsDataSetWithOneRowPerRecordNamedByTheLabels) {
  // A label different from the field's name shows that the elements are named by labels. NOME has
  // none set and appears under its field name.
  rs.FieldByName("CODIGO").SetDisplayLabel("CodigoCliente");
  const QString arquivo = Exporta(TNelFormatoExp::Xml, "dados");
  ASSERT_EQ(arquivo, home.Caminho("dados.xml"));
  const QJsonObject xml = LeExportacao("xml", arquivo).toObject();
  EXPECT_EQ(xml["raiz"].toString(), "DataSet");
  const QJsonArray linhas = xml["linhas"].toArray();
  ASSERT_EQ(linhas.size(), 2);
  // Each record is read as pairs of element name and text, in field order.
  EXPECT_EQ(linhas[1].toArray(), (QJsonArray{QJsonArray{"CodigoCliente", "2"}, QJsonArray{"NOME", "BIA"}}));
}

// The word-processor table as LibreOffice Writer reads it: field names (not
// labels) in row 1, the display texts below with what RTF must escape and
// what the code page lacks; a 63-field record set makes a 63-column table and
// a 64-field one is refused before the dialog.
TEST_F(Exportacao, DocumentIsATableThatWriterReadsBack) {
  rs.Append();
  rs.FieldByName("CODIGO").SetAsInteger(3);
  // Braces and the backslash are control characters in RTF, the omega is not in the Windows code
  // page though the euro sign is, and the line break lies inside the value. The row must still
  // come back as one cell, with the break read as a single \n.
  rs.FieldByName("NOME").SetAsString("São {Zé} \\ €\r\nΩ 2ª via");
  rs.Post();
  const QString documento = Exporta(TNelFormatoExp::Doc, "documento");
  ASSERT_EQ(documento, home.Caminho("documento.doc"));
  EXPECT_EQ(home.Dialogos().Textos(), QStringList{"Exportação concluída com sucesso.\r\nArquivo: " + documento});

  // Makes n integer fields, C1 to Cn, and one record in which each field holds its own number, so
  // the last cell of a 63-field table must read "63".
  auto campos = [](TNelRecordSet& largo, int n) {
    for (int c = 1; c <= n; ++c) largo.FieldDefs().Add(QString("C%1").arg(c), ftInteger);
    largo.CreateDataSet();
    largo.Append();
    for (int c = 0; c < n; ++c) largo.Fields()[c].SetAsInteger(c + 1);
    largo.Post();
  };
  TNelClientDataSet demais;
  campos(demais, 64);
  TNelArquivoExp dialogo;
  // One field over the limit: the export returns false after its message and leaves the dialog
  // unopened. The answer for the next export is therefore queued only afterwards.
  EXPECT_FALSE(ExportaRecordSet(&demais, TNelFormatoExp::Doc, dialogo));
  // Entry 0 is the success message of the first document, so the refusal is entry 1.
  EXPECT_EQ(home.Dialogos().Textos().value(1),
            "A grade possui 64 colunas.\rÉ possível exportar no máximo 63 colunas para o Word.");
  EXPECT_EQ(home.Dialogos().Registro.value(1).Icone, TNelIcone::Informacao);
  EXPECT_EQ(home.DialogoArquivo().Registro.size(), 1) << "no dialog for 64 fields";
  TNelClientDataSet largo;
  campos(largo, 63);
  home.DialogoArquivo().Respostas << home.Caminho("largo.doc.bak");
  ASSERT_TRUE(ExportaRecordSet(&largo, TNelFormatoExp::Doc, dialogo));
  EXPECT_EQ(dialogo.Nome, home.Caminho("largo.doc.bak")) << "the name holds \".doc\"";

  // Both documents go to the reader in one run, and the result is keyed by file name without the
  // folder.
  const QJsonObject lidos = LeExportacao("doc", {documento, dialogo.Nome}).toObject();
  const QJsonArray linhas = lidos["documento.doc"].toArray();
  ASSERT_EQ(linhas.size(), 4);
  EXPECT_EQ(linhas[0].toArray(), (QJsonArray{"CODIGO", "NOME"}));
  EXPECT_EQ(linhas[2].toArray(), (QJsonArray{"2", "BIA"}));
  EXPECT_EQ(linhas[3].toArray(), (QJsonArray{"3", "São {Zé} \\ €\nΩ 2ª via"}));
  const QJsonArray largas = lidos["largo.doc.bak"].toArray();
  ASSERT_EQ(largas.size(), 2);
  EXPECT_EQ(largas[0].toArray().size(), 63);
  EXPECT_EQ(largas[1].toArray()[62], "63");
}

// An XML element cannot be named "Valor R$": the export says which label,
// and a file already under the chosen name stays as it was.
TEST_F(Exportacao, AnInvalidXmlLabelFailsNamingItAndLeavesTheOldFile) {
  home.EscreveArquivo("dados.xml", "antigo");
  // The space and the dollar sign are not allowed in an XML element name.
  rs.FieldByName("NOME").SetDisplayLabel("Valor R$");
  // Caught by hand because the message must be compared too, as it has to name the offending
  // label.
  try {
    Exporta(TNelFormatoExp::Xml, "dados.xml");
    FAIL() << "no error";
  } catch (const ENelErro& e) {
    EXPECT_EQ(e.Mensagem(),
              "O rótulo \"Valor R$\" não é um nome válido de elemento XML; a exportação para XML não foi feita.");
  }
  EXPECT_EQ(home.LeArquivo("dados.xml"), "antigo");
  EXPECT_EQ(ArquivosDaPasta(), QStringList{"dados.xml"}) << "no temporary file left behind";
  EXPECT_TRUE(home.Dialogos().Registro.isEmpty()) << "no success message";
}

TEST_F(Exportacao, AFileThatCannotBeWrittenRaisesAndWritesNothing) {
  // "ocupado" is a plain file, so no path below it can be created. That makes the write fail
  // whatever rights the test runs with.
  home.EscreveArquivo("ocupado", "um arquivo, não uma pasta");
  EXPECT_THROW(Exporta(TNelFormatoExp::Txt, "ocupado/lista"), ENelErro);
  EXPECT_EQ(ArquivosDaPasta(), QStringList{"ocupado"});
}

TEST(Planilha, CellsKeepTheirKindsFormatsAndPlaces) {
  TPastaTeste home;
  TNelClientDataSet rs;
  rs.FieldDefs().Add("CODIGO", ftInteger);
  rs.FieldDefs().Add("NOME", ftString, 30);
  rs.FieldDefs().Add("VALOR", ftFloat);
  rs.FieldDefs().Add("COD", ftString, 10);
  rs.FieldDefs().Add("DATA", ftDate);
  rs.FieldDefs().Add("OBS", ftMemo);
  rs.CreateDataSet();
  rs.Append();
  rs.FieldByName("CODIGO").SetAsInteger(7);
  rs.FieldByName("NOME").SetAsString("oculto");
  // Has one decimal more than the workbook keeps: the cell is expected to read 1234.56789.
  rs.FieldByName("VALOR").SetAsFloat(1234.567891);
  // The leading zeros survive only if the cell is text; as a number it would read 123. That is why
  // C2 must have the text format "@".
  rs.FieldByName("COD").SetAsString("00123");
  rs.FieldByName("DATA").SetAsDate(QDate(2021, 3, 5));
  rs.FieldByName("OBS").SetAsString("12A");
  rs.Post();
  rs.Append();
  // VALOR, COD and DATA are left unset in this record, which supplies the NULL cells checked in
  // row 3.
  rs.FieldByName("CODIGO").SetAsInteger(8);
  rs.FieldByName("OBS").SetAsString("12");
  rs.Post();
  // NOME is hidden in the grid: it leaves no gap.
  const QList<TNelColunaExp> colunas = {
      {"CODIGO", "Código"}, {"VALOR", "Valor"}, {"COD", "Cód. interno"}, {"DATA", "Data"}, {"OBS", "Obs"}};
  home.DialogoArquivo().Respostas << home.Caminho("Relatório de vendas de março de 2021.xls");
  TNelArquivoExp dialogo;
  ASSERT_TRUE(ExportaRecordSet(&rs, TNelFormatoExp::Xlsx, dialogo, colunas));
  EXPECT_EQ(dialogo.Nome, home.Caminho("Relatório de vendas de março de 2021.xls")) << "another extension is kept";

  const QJsonObject xlsx = LeExportacao("xlsx", dialogo.Nome).toObject();
  // The sheet is named after the file, without folder or extension, and cut to the 31 characters
  // Excel allows: "Relatório de vendas de março de" is exactly 31 long.
  EXPECT_EQ(xlsx["folhas"].toArray(), QJsonArray{"Relatório de vendas de março de"});
  const QJsonObject c = xlsx["celulas"].toObject();
  auto celula = [&](const char* ref) { return c[ref].toObject(); };
  EXPECT_EQ(celula("A1")["valor"], "Código");
  EXPECT_EQ(celula("B1")["valor"], "Valor");
  EXPECT_FALSE(c.contains("F1")) << "the hidden column leaves no gap";
  EXPECT_EQ(celula("A2")["valor"].toDouble(), 7);
  EXPECT_EQ(celula("B2")["valor"].toDouble(), 1234.56789);
  EXPECT_EQ(celula("B2")["tipo"], "n");
  EXPECT_EQ(celula("C2")["valor"], "00123");
  EXPECT_EQ(celula("C2")["formato"], "@");
  EXPECT_EQ(celula("D2")["valor"], "05/03/2021");
  EXPECT_TRUE(celula("D2")["data"].toBool());
  EXPECT_EQ(celula("D2")["formato"], "dd/mm/yyyy") << "Excel's code, shown dd/mm/aaaa by a Portuguese Excel";
  // Both values of this memo column are judged one by one: "12A" stays text, while "12" in the
  // next row becomes a number.
  EXPECT_EQ(celula("E2")["valor"], "12A");
  EXPECT_EQ(celula("B3")["valor"], QJsonValue::Null) << "a NULL number is an empty cell, never 0";
  EXPECT_EQ(celula("D3")["valor"], QJsonValue::Null) << "a blank date is an empty text cell";
  EXPECT_EQ(celula("D3")["formato"], "@");
  EXPECT_EQ(celula("E3")["valor"].toDouble(), 12) << "a memo that reads as a number is a number";
  // The heading has 12 characters and the value "00123" only 5, so the width must follow the
  // heading as well as the data.
  EXPECT_GE(xlsx["larguras"].toObject()["C"].toDouble(), QString("Cód. interno").size());
  EXPECT_EQ(home.Dialogos().Textos().size(), 1);
  EXPECT_TRUE(home.Dialogos().Textos().value(0).startsWith("Exportação concluída com sucesso.\r\nArquivo: /"));
}

// Under the office's locale (the test's pt_BR run) the C library would write
// "1234,5" in cells and widths; the workbook's XML keeps the decimal point.
TEST(Planilha, NumbersInTheWorkbooksXmlHaveADecimalPointWhateverTheLocale) {
  TPastaTeste home;
  TNelClientDataSet rs;
  rs.FieldDefs().Add("VALOR", ftFloat);
  rs.FieldDefs().Add("DESCRICAO", ftString, 40);
  rs.CreateDataSet();
  // A plain fraction, a negative one and a very small value. The last may be written with an
  // exponent, which the number check accepts.
  for (const double valor : {1234.5, -0.25, 1e-7}) {
    rs.Append();
    rs.FieldByName("VALOR").SetAsFloat(valor);
    rs.FieldByName("DESCRICAO").SetAsString("uma descrição de largura própria");
    rs.Post();
  }
  home.DialogoArquivo().Respostas << home.Caminho("valores.xlsx");
  TNelArquivoExp dialogo;
  ASSERT_TRUE(ExportaRecordSet(&rs, TNelFormatoExp::Xlsx, dialogo, {{"VALOR", "Valor"}, {"DESCRICAO", "Descrição"}}));

  // The sheet's XML is taken raw from the package, because the check is on the characters written
  // and not on what a reader makes of them.
  const QByteArray folha = ParteDoPacote(dialogo.Nome, "xl/worksheets/sheet1.xml");
  int vistos = 0, comPonto = 0;
  EXPECT_EQ(NumerosForaDoPadrao(folha, &vistos, &comPonto), QStringList()) << folha.toStdString();
  // Keeps the check above from passing on nothing: its list would also be empty if no number had
  // been found. At least three must carry a decimal point.
  EXPECT_GE(comPonto, 3) << "fractional values and widths were written: " << folha.toStdString();
  EXPECT_TRUE(folha.contains("<v>1234.5</v>")) << folha.toStdString();
  // The same cell through a real reader, which shows the number is understood as well as correctly
  // spelled.
  EXPECT_EQ(LeExportacao("xlsx", dialogo.Nome).toObject()["celulas"].toObject()["A2"].toObject()["valor"].toDouble(),
            1234.5);
}

TEST(Planilha, AFailureShowsTheFailureMessageAndWritesNothing) {
  TPastaTeste home;
  TNelClientDataSet rs;
  DuasPessoas(rs);
  home.EscreveArquivo("ocupado", "x");
  home.DialogoArquivo().Respostas << home.Caminho("ocupado/planilha");
  TNelArquivoExp dialogo;
  // Unlike the text export, which raises ENelErro on the same kind of path, the workbook export
  // handles the failure itself: it returns false and shows one error dialog.
  EXPECT_FALSE(ExportaRecordSet(&rs, TNelFormatoExp::Xlsx, dialogo));
  ASSERT_EQ(home.Dialogos().Registro.size(), 1);
  // Only the beginning is compared, as more text may follow the last line break.
  EXPECT_TRUE(home.Dialogos().Textos()[0].startsWith(
      "A exportação não pôde ser concluída.\rCertifique-se que o pacote \"Microsoft Office ou WPS Office\" está "
      "instalado na máquina.\r"));
  EXPECT_EQ(home.Dialogos().Registro[0].Icone, TNelIcone::Erro);
}
