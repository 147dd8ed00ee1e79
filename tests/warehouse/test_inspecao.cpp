// The inspector of the operator's files: field checks, every file the
// generator writes passing clean, and hand-damaged copies flagged at the
// line, position and field of the damage.
#include <QDir>
#include <QFile>
#include <stdexcept>

#include "ArmazemTeste.h"
#include "NelPastas.h"
#include "TInspetorArquivo.h"
#include "TPendenciasPedido.h"
#include "TVerificaCampo.h"

namespace {
// Only the format and the options vary from case to case. The value is passed to MotivoDoFormato
// apart from the field, so one dummy field serves the whole table.
TCampoLayout CampoDe(TFormatoCampo formato, const QString& opcoes = QString()) {
  return {QStringLiteral("X"), 1, 14, formato, TExigencia::Livre, opcoes};
}

// Motivo is compared whole, not as a prefix, and is decoded as UTF-8 because the reasons carry
// accents.
struct CasoCampo {
  TFormatoCampo Formato;
  const char* Valor;
  const char* Motivo;  // empty: passes
};

// A length or character that is right in one format may be wrong in another. Documento takes 11
// digits as a CPF or 14 characters as a CNPJ, while Cnpj refuses the same 11 digits by size. The
// punctuated CNPJ is 18 characters long, yet the reason names the character, so that check wins
// over the length. "01310-10" has eight characters but only seven digits, so counting characters
// would let it pass as a CEP.
TEST(VerificaCampo, EachFormatAcceptsWhatTheOperatorReadsAndNamesWhatItRefuses) {
  // The CPF 11111111111 satisfies the modulo 11 arithmetic: its weighted sums are 54 and 65, both
  // leave 10, and both give check digit 1. Only a separate rule against repeated digits can refuse
  // it. In 12ABC34501DE35 a letter counts as its ASCII code minus 48 (A is 17): the sums 459 and
  // 424 leave 8 and 6, which gives the digits 3 and 5.
  const CasoCampo casos[] = {
      {TFormatoCampo::Documento, "11222333000181", ""},
      {TFormatoCampo::Documento, "11222333000182", "CNPJ com dígito verificador errado"},
      {TFormatoCampo::Documento, "11111111111111", "CNPJ com dígito verificador errado"},
      {TFormatoCampo::Documento, "12ABC34501DE35", ""},
      {TFormatoCampo::Documento, "52998224725", ""},
      {TFormatoCampo::Documento, "52998224726", "CPF com dígito verificador errado"},
      {TFormatoCampo::Documento, "11111111111", "CPF com dígito verificador errado"},
      {TFormatoCampo::Documento, "1122233300018", "CNPJ/CPF com tamanho errado"},
      {TFormatoCampo::Documento, "11.222.333/0001-81", "caractere fora de dígitos e letras"},
      {TFormatoCampo::Cnpj, "52998224725", "CNPJ com tamanho errado"},
      {TFormatoCampo::Cep, "01310100", ""},
      {TFormatoCampo::Cep, "0131010", "CEP sem 8 dígitos"},
      {TFormatoCampo::Cep, "01310-10", "CEP sem 8 dígitos"},
      {TFormatoCampo::Uf, "SP", ""},
      {TFormatoCampo::Uf, "TO", ""},
      {TFormatoCampo::Uf, "XX", "UF inexistente"},
      {TFormatoCampo::Uf, "sp", "UF inexistente"},
      {TFormatoCampo::Data, "29022024", ""},
      {TFormatoCampo::Data, "29022026", "data inexistente ou fora de DDMMAAAA"},
      {TFormatoCampo::Data, "31042026", "data inexistente ou fora de DDMMAAAA"},
      {TFormatoCampo::Data, "1/1/2026", "data inexistente ou fora de DDMMAAAA"},
      {TFormatoCampo::Hora, "235959", ""},
      {TFormatoCampo::Hora, "240000", "hora inexistente ou fora de HHMMSS"},
      {TFormatoCampo::Valor, "00000012,5", ""},
      {TFormatoCampo::Valor, "239,2", ""},
      {TFormatoCampo::Valor, "12.5", "valor fora da forma 1234,56"},
      {TFormatoCampo::Valor, "1,2,3", "valor fora da forma 1234,56"},
      {TFormatoCampo::Digitos, "0000000001", ""},
      {TFormatoCampo::Digitos, "00000-0001", "não numérico"},
  };
  // The checks do not stop at the first failure, so one run shows every row that broke, each
  // identified by its value.
  for (const CasoCampo& c : casos)
    EXPECT_EQ(MotivoDoFormato(CampoDe(c.Formato), QString::fromUtf8(c.Valor)), QString::fromUtf8(c.Motivo)) << c.Valor;
  // For Opcao each character of the options is one accepted code, and the reason quotes the set
  // back to the operator.
  EXPECT_EQ(MotivoDoFormato(CampoDe(TFormatoCampo::Opcao, "0123"), "b"), "código fora da tabela do operador (0123)");
}

// The rows with an empty first record prove that the name alone is enough. CONFIRMACAONF begins
// with the letters of confirmacao, so a loose prefix match would give it the wrong layout; its
// capitals also show that case does not count. A purely numeric name or an unrelated one such as
// copia.txt leaves the decision to the record.
TEST(ReconheceLayout, ByTheNamesOfBothSidesThenByTheFirstRecord) {
  const struct {
    const char* Nome;
    // The first record without its line end. A full order header has 388 characters (1 + 387); the
    // row with 381 is seven short and must still be taken for an order, so that the damage can be
    // reported against that layout.
    QByteArray Linha;
    const char* Layout;
  } casos[] = {
      {"mercadorias.txt", "", "mercadorias"},
      {"000045871_01122026_OC-2026-0101.txt", "", "nota-compra"},
      {"cancelamentopedido_100002.txt", "", "cancelamento"},
      {"NF_100004.txt", "", "nota-saida"},
      {".NF_100004.txt.parcial", "", "nota-saida"},  // an upload's temporary, read as its final name
      {"CONFIRMACAONF_100004.TXT", "", "confirmacaonf"},
      {"confirmacao_100003.txt", "", "confirmacao"},
      {"separacao_1.txt", "", "separacao"},
      {"expedicao_1.txt", "", "expedicao"},
      {"000045871_001_armazenagem.txt", "", "armazenagem"},
      {"100003.txt", "1" + QByteArray(387, ' '), "pedido"},
      {"100003.txt", "1" + QByteArray(380, ' '), "pedido"},  // a damaged header is still an order
      {"copia.txt", QByteArray(44, ' '), "cancelamento"},
  };
  for (const auto& c : casos) {
    const TLayoutArquivo* layout = ReconheceLayout(QString::fromLatin1(c.Nome), c.Linha);
    // A null layout means the file was not recognised, and the next line dereferences it, so the
    // test has to stop here.
    ASSERT_TRUE(layout) << c.Nome;
    EXPECT_EQ(layout->Nome, QString::fromLatin1(c.Layout)) << c.Nome;
  }
  // Neither the name nor the record fits a layout, and the answer is null rather than a nearest
  // guess.
  EXPECT_FALSE(ReconheceLayout("leiame.txt", "Olá"));
}

TEST(InspecionaArquivo, ReturnFilesAgainstTheReadersPositionsAndCodeTables) {
  // The order number fills 30 characters, positions 3 to 32 of a confirmation header and 2 to 31
  // of a picking record. The padding keeps whatever follows it in its column.
  const QByteArray numero = QByteArray("100003").leftJustified(30, ' ');
  // Processing confirmation: header code at 2, order at 3; item code at 2.
  EXPECT_TRUE(InspecionaArquivo("confirmacao_100003.txt",
                                "10" + numero + "\r\n21" + QByteArray("1010|002").leftJustified(20, ' ') + "\r\n")
                  .Ok());
  // The header code Z is outside its table, and the item has 2 + 8 = 10 characters where the
  // reader goes up to 22. The lines end in a bare LF, which adds no finding of its own in a return
  // file.
  TInspecao ruim = InspecionaArquivo("confirmacao_100003.txt", "1Z" + numero + "\n27" + QByteArray("1010|002") + "\n");
  // The findings are indexed next, so a different count has to end the test. They come in file
  // order, the header's before the item's.
  ASSERT_EQ(ruim.Achados.size(), 3);
  EXPECT_EQ(ruim.Achados[0].Motivo, "código fora da tabela do operador (0123456789ABCDEFGHI)");
  EXPECT_EQ(ruim.Achados[1].Motivo, "registro de 10 caracteres, o leitor vai até a posição 22");
  EXPECT_EQ(ruim.Achados[2].Campo, "CODIGO");
  // Picking: the code at 72, and a line that stops before it.
  EXPECT_TRUE(InspecionaArquivo("separacao_1.txt", "1" + numero + QByteArray(40, '9') + "1\r\n").Ok());
  // The record has 1 + 30 + 20 = 51 characters, so nothing exists at position 72. The missing code
  // is reported as an empty required field at the position where it should be, besides the
  // record's first finding.
  ruim = InspecionaArquivo("separacao_1.txt", "1" + numero + QByteArray(20, '9') + "\r\n");
  ASSERT_EQ(ruim.Achados.size(), 2);
  EXPECT_EQ(ruim.Achados[1].Motivo, "campo obrigatório vazio");
  EXPECT_EQ(ruim.Achados[1].Campo, "SEPARACAO");
  EXPECT_EQ(ruim.Achados[1].Posicao, 72);
}
}  // namespace

// Files written by the generator, on the demo ERP.
class InspecaoGerados : public ArmazemTeste {
 protected:
  // Each dataset is queried, its rows are ticked by key, and only then is it written, because the
  // writing takes the ticked rows. The ASSERT macros need a void function and leave only this one
  // when they fail, so a caller goes on and must check the files it depends on.
  void GeraTudo() {
    paginas->ConsultarMercadorias({"", ""});
    Marca(paginas->CDSMercadorias, "CODIGO", {"1008", "1010"});
    ASSERT_FALSE(paginas->GravarMercadorias().Erro);
    ASSERT_TRUE(paginas->ConsultarNotasCompra({}, progresso, "Zandor EDI"));
    Marca(paginas->CDSNotaFiscais, "NOTAFISCAL", {"000045871"});
    ASSERT_FALSE(paginas->GravarNotasCompra().Erro);
    paginas->ConsultarPedidos({}, progresso);
    Marca(paginas->CDSPedidos, "NUMERO", {"100003", "100004", "100015"});
    ASSERT_FALSE(paginas->GravarPedidos(opPedidos).Erro);
    // The same ticked orders are written a second time, now as cancellations, with no new query in
    // between.
    ASSERT_FALSE(paginas->GravarPedidos(opCancelamentos).Erro);
    // The invoices have a dataset and ticks of their own, keyed by FATURA, but no separate query:
    // the rows are there after ConsultarPedidos.
    Marca(paginas->CDSNotasPedido, "FATURA", {"0000101", "0000106"});
    ASSERT_FALSE(paginas->GravarPedidos(opNotasSaida).Erro);
  }
  // Opened without text translation, so CR LF stays two bytes and offsets into the result match
  // the file. A file that cannot be opened gives the same empty array as an empty one.
  QByteArray Le(const QString& relativo) const {
    QFile f(CaminhoNaHome(relativo));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

TEST_F(InspecaoGerados, EveryGeneratedFilePassesClean) {
  GeraTudo();
  QStringList vistos;
  for (const QString& pasta : {"Mercadorias", "Nota_entra", "Pedidos", "Cancelados", "Notas"}) {
    const QDir dir(CaminhoNaHome("Gerados/" + pasta));
    for (const QString& nome : dir.entryList(QDir::Files)) {
      // The inspector gets the bare file name, without the folder, because the name takes part in
      // choosing the layout.
      const TInspecao inspecao = InspecionaArquivo(nome, Le("Gerados/" + pasta + "/" + nome));
      ASSERT_TRUE(inspecao.Layout) << nome.toStdString();
      vistos << inspecao.Layout->Nome;
      // Each finding becomes its own failure with line, position and field, which tells more than
      // a false Ok().
      for (const TAchado& a : inspecao.Achados)
        ADD_FAILURE() << nome.toStdString() << " linha " << a.Linha << " posição " << a.Posicao << " "
                      << a.Campo.toStdString() << ": " << a.Motivo.toStdString();
    }
  }
  vistos.removeDuplicates();
  // Five folders must yield five different layouts. Without this count, a folder left empty would
  // pass unnoticed, since the inner loop would simply not run.
  EXPECT_EQ(vistos.size(), 5) << vistos.join(',').toStdString();
}

TEST_F(InspecaoGerados, EachDamageIsFlaggedWhereItIs) {
  GeraTudo();
  const QByteArray pedido = Le("Gerados/Pedidos/100003.txt");
  // The offsets below are applied to these bytes, so an unreadable file must stop the test here.
  ASSERT_FALSE(pedido.isEmpty());
  const qsizetype item = pedido.indexOf("\r\n") + 2;  // first byte of line 2
  const struct {
    const char* Dano;
    qsizetype Onde, Quantos;
    QByteArray Por;
    int Linha, Posicao;
    const char* Campo;
    const char* Motivo;
  } casos[] = {
      {"CNPJ check digit", 110 + 12, 2, "99", 1, 111, "CNPJ", "CNPJ com dígito verificador errado"},
      {"CEP short", 124, 8, "0131010 ", 1, 125, "CEP", "CEP sem 8 dígitos"},
      {"no state", 132, 2, "  ", 1, 133, "COD_EST", "UF não Informada"},
      {"unknown state", 132, 2, "XX", 1, 133, "COD_EST", "UF inexistente"},
      {"no carrier", 374, 14, QByteArray(14, ' '), 1, 375, "CNPJ_TRANS", "CNPJ Transp. não Informado"},
      {"undefined byte", 70, 1, "\x81", 1, 71, "NOME_CLI", "caractere fora do Windows-1252"},
      {"tab", 210, 1, "\t", 1, 211, "ENDERECO", "caractere de controle"},
      {"item one byte short", item + 70, 1, "", 2, 1, "", "registro de 70 caracteres, o layout tem 71"},
      {"letters in a quantity", item + 31, 1, "O", 2, 32, "QTDE", "não numérico"},
  };
  for (const auto& c : casos) {
    // A fresh copy for each case, so that damages do not add up.
    QByteArray danificado = pedido;
    danificado.replace(c.Onde, c.Quantos, c.Por);
    const TInspecao inspecao = InspecionaArquivo("100003.txt", danificado);
    ASSERT_TRUE(inspecao.Layout) << c.Dano;
    // Exactly one finding: a damaged field must not raise complaints about its neighbours. The
    // message uses value(1), which gives a default finding when there is no second one.
    ASSERT_EQ(inspecao.Achados.size(), 1) << c.Dano << ": " << inspecao.Achados.value(1).Motivo.toStdString();
    const TAchado& a = inspecao.Achados.first();
    EXPECT_EQ(a.Linha, c.Linha) << c.Dano;
    EXPECT_EQ(a.Posicao, c.Posicao) << c.Dano;
    EXPECT_EQ(a.Campo, QString::fromLatin1(c.Campo)) << c.Dano;
    EXPECT_EQ(a.Motivo, QString::fromUtf8(c.Motivo)) << c.Dano;
  }

  // Required only on an invoiced order: its series.
  QByteArray faturado = Le("Gerados/Pedidos/100004.txt");
  // The undamaged file has to pass first, so that the finding below can only come from the blanked
  // series.
  ASSERT_TRUE(InspecionaArquivo("100004.txt", faturado).Ok());
  faturado.replace(10, 2, "  ");
  EXPECT_EQ(InspecionaArquivo("100004.txt", faturado).Achados.value(0).Motivo, "Série N.F. não Informada");

  // An outbound invoice dated on a day that does not exist; one whose last line lost its CR LF.
  const QByteArray nota = Le("Gerados/Notas/NF_100004.txt");
  QByteArray semData = nota;
  // Offset 42 is position 43, where the eight digits of the date begin; 31 February has the right
  // form but is no calendar day.
  semData.replace(42, 8, "31022026");
  const TInspecao n = InspecionaArquivo("NF_100004.txt", semData);
  ASSERT_EQ(n.Achados.size(), 1);
  EXPECT_EQ(n.Achados[0].Campo, "DT_EMISSAO");
  // Dropping the last two bytes removes just the final CR LF.
  EXPECT_EQ(InspecionaArquivo("NF_100004.txt", nota.left(nota.size() - 2)).Achados.value(0).Motivo,
            "última linha sem CR LF");
}

// The order page's pending items, from the ERP as listed.
class PendenciasPedidos : public ArmazemTeste {
 protected:
  // Queries again on every call, so a change just made in the database shows in the result.
  QString Pendencias(const QString& numero) {
    paginas->ConsultarPedidos({}, progresso);
    TNelRecordSet& p = paginas->CDSPedidos;
    for (p.First(); !p.Eof(); p.Next())
      if (p.FieldByName("NUMERO").AsString() == numero) return p.FieldByName("PENDENCIAS").AsString();
    // An order that is not listed must not look like one with nothing pending, whose text is
    // empty.
    return "<ausente>";
  }
};

TEST_F(PendenciasPedidos, EachMissingOrWrongFieldInTheOperatorsWords) {
  EXPECT_EQ(Pendencias("100001").toStdString(), "");
  // The demo's own incomplete orders: a CEP missing (and with it the city's state and name), no carrier.
  EXPECT_EQ(Pendencias("100012").toStdString(), "CEP não Informado; UF não Informada; Município não Informado");
  EXPECT_EQ(Pendencias("100014").toStdString(), "CNPJ Transp. não Informado");
  // The updates stay in force from row to row, so the order matters: the fourth row fills BAIRRO
  // again because the third blanked it, otherwise its expected text would also name the district.
  // A missing field has its own phrase, a wrong one is the field name plus the reason, and "; "
  // joins them. Punctuation in the stored document is accepted here, and a blank series or a zero
  // value counts as missing.
  const struct {
    const char* Sql;
    const char* Pedido;
    const char* Pendencias;
  } casos[] = {
      {"UPDATE ENTIDADE_001 SET CNPJ = '16.180.339/0001-58' WHERE CODCLI = '00001'", "100001",
       "CNPJ: CNPJ com dígito verificador errado"},
      {"UPDATE ENTIDADE_001 SET CNPJ = '529.982.247-25' WHERE CODCLI = '00001'", "100001", ""},
      {"UPDATE ENTIDADE_001 SET CNPJ = '111.111.111-11', BAIRRO = '' WHERE CODCLI = '00001'", "100001",
       "CNPJ: CPF com dígito verificador errado; Bairro não Informado"},
      {"UPDATE ENTIDADE_001 SET CNPJ = NULL, ENDERECO = NULL, BAIRRO = 'Bela Vista' WHERE CODCLI = '00001'", "100001",
       "CNPJ/CPF Dest. não Informado; Logradouro não Informado"},
      {"UPDATE NOTA_001 SET SERIE = ' ', VALOR = 0 WHERE FATURA = '0000101'", "100004",
       "Vl. N.F. não Informado; Série N.F. não Informada"},
  };
  for (const auto& c : casos) {
    Executa(QString::fromUtf8(c.Sql));
    EXPECT_EQ(Pendencias(c.Pedido).toStdString(), c.Pendencias) << c.Sql;
  }
}

// A row that cannot be stored stops the marking; the order grid still follows its rows afterwards.
TEST_F(PendenciasPedidos, AFailedMarkingLeavesTheGridAwake) {
  paginas->ConsultarPedidos({}, progresso);
  TNelRecordSet& p = paginas->CDSPedidos;
  ASSERT_TRUE(p.Locate("NUMERO", "100012"));
  // The text is cleared before the handler below is set, since this Post would otherwise throw
  // too. Order 100012 does have pending items, so the marking must write its text back.
  p.Edit();
  p.FieldByName("PENDENCIAS").SetAsString(QString());
  p.Post();
  p.BeforePost = [](TNelRecordSet&) { throw std::runtime_error("linha recusada"); };
  EXPECT_THROW(MarcaPendencias(p), std::runtime_error);
  // The exception has left MarcaPendencias, and the controls must have been enabled again on the
  // way out.
  EXPECT_FALSE(p.ControlsDisabled());
}

TEST_F(PendenciasPedidos, GravarAsksAndOnNoWritesOnlyTheOrdersWithoutPendingItems) {
  paginas->ConsultarPedidos({}, progresso);
  Marca(paginas->CDSPedidos, "NUMERO", {"100001", "100012"});
  // The answer is queued before the call, because the question is asked while GravarPedidos runs.
  home.Dialogos().Respostas = {mbNo};
  // Answering No is not an error: the complete order is still written.
  EXPECT_FALSE(paginas->GravarPedidos(opPedidos).Erro);
  EXPECT_EQ(QDir(CaminhoNaHome("Gerados/Pedidos")).entryList(QDir::Files), QStringList{"100001.txt"});
  ASSERT_FALSE(home.Dialogos().Registro.isEmpty());
  const TNelPedidoDialogo& pergunta = home.Dialogos().Registro.first();
  EXPECT_EQ(pergunta.Texto, "Existem pedidos com pendências. Deseja gerar assim mesmo?");
  // No is the default button, so confirming without reading does not write incomplete orders.
  EXPECT_EQ(pergunta.BotaoPadrao(), mbNo);
  // The order left out is still ticked, and Yes writes it too.
  TNelRecordSet& p = paginas->CDSPedidos;
  QStringList marcados;
  for (p.First(); !p.Eof(); p.Next())
    if (p.FieldByName("SELECIONAR").AsString() == "S") marcados << p.FieldByName("NUMERO").AsString();
  // The ticks survive the first writing, so the second call needs only a new answer and no new
  // selection.
  EXPECT_EQ(marcados, QStringList({"100001", "100012"}));
  home.Dialogos().Respostas = {mbYes};
  EXPECT_FALSE(paginas->GravarPedidos(opPedidos).Erro);
  EXPECT_EQ(QDir(CaminhoNaHome("Gerados/Pedidos")).entryList(QDir::Files), QStringList({"100001.txt", "100012.txt"}));
}
