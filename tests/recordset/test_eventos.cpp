// Events, silent aborts, bound controls and change notices.
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "Fixture.h"

namespace {
TEST(Eventos, AfterScrollNasMovimentacoesMasNaoNaTrocaDeFiltro) {
  TNelClientDataSet rs;
  Preenche(rs);
  int vezes = 0;
  // The five moves below, from First to SetRecNo, each count once.
  rs.AfterScroll = [&](TNelRecordSet&) { ++vezes; };
  rs.First();
  rs.Next();
  rs.Last();
  rs.Locate("CODIGO", 1);
  rs.SetRecNo(3);
  EXPECT_EQ(vezes, 5);
  // Filtering can change which row is current, yet it does not fire AfterScroll. A handler that
  // filters another set therefore starts no chain of events there.
  rs.SetFilter("CODIGO = 5");
  rs.SetFiltered(true);
  EXPECT_EQ(vezes, 5);
  // Append moves to the new row and brings the count to 6. Cancel adds nothing, and neither does
  // First while the handler is detached, so the last First makes 7.
  rs.Append();
  EXPECT_EQ(vezes, 6);
  rs.Cancel();
  auto guardado = rs.AfterScroll;  // detached while filling, then attached again
  rs.AfterScroll = nullptr;
  rs.First();
  rs.AfterScroll = guardado;
  rs.First();
  EXPECT_EQ(vezes, 7);
}

// The master-detail pattern of the screens: the order's after-scroll
// filters the item set to the current order.
TEST(Eventos, MestreDetalhePorAfterScroll) {
  TNelClientDataSet pedidos, itens;
  pedidos.FieldDefs().Add("NUMERO", ftString, 12);
  pedidos.CreateDataSet();
  DefineCampos(itens);
  for (const char* n : {"1", "2", "3"}) {
    pedidos.Append();
    pedidos.FieldByName("NUMERO").SetAsString(n);
    pedidos.Post();
  }
  for (int i = 0; i < 9; ++i) {
    itens.Append();
    // The order number cycles through 1, 2 and 3, so order "1" owns the items with CODIGO 0, 3 and
    // 6.
    itens.FieldByName("NUMERO").SetAsString(QString::number(1 + i % 3));
    itens.FieldByName("CODIGO").SetAsInteger(i);
    itens.Post();
  }
  pedidos.AfterScroll = [&](TNelRecordSet& p) {
    itens.SetFiltered(false);
    // Doubling the quotes keeps one inside the number from ending the filter's text literal early.
    itens.SetFilter("NUMERO = '" + p.FieldByName("NUMERO").AsString().replace("'", "''") + "'");
    itens.SetFiltered(true);
  };
  std::vector<std::vector<int>> vistos;
  // The handler has already filtered the items when First or Next returns, so Codigos sees the
  // current order's rows. It moves only the item set, which leaves this loop's position alone.
  for (pedidos.First(); !pedidos.Eof(); pedidos.Next()) vistos.push_back(Codigos(itens));
  EXPECT_EQ(vistos, (std::vector<std::vector<int>>{{0, 3, 6}, {1, 4, 7}, {2, 5, 8}}));
}

// The selection rule: an order already sent cannot be marked; the handler
// cancels the edit and aborts silently.
TEST(Eventos, OnValidateComAbortSilenciosoRejeitaEMantemOValor) {
  TNelClientDataSet rs;
  Preenche(rs);
  rs.FieldByName("SELECIONAR").OnValidate = [](TNelField& campo) {
    const QString status = campo.DataSet()->FieldByName("STATUS").AsString();
    EXPECT_EQ(campo.AsString(), "S");  // the handler sees the new value
    // An empty status and "RETORNO" may be marked; "ENVIADO" and "SEPARADO" are stopped.
    if (!status.isEmpty() && status != "RETORNO") {
      // Cancel must come before Abort, which throws out of SetAsString. Without Cancel the set
      // would stay in edit, since an exception from the handler alone does not end it.
      campo.DataSet()->Cancel();
      Abort();
    }
  };
  ASSERT_TRUE(rs.Locate("STATUS", "ENVIADO"));
  rs.Edit();
  try {
    rs.FieldByName("SELECIONAR").SetAsString("S");
    FAIL();
  } catch (const EAbort& e) {
    EXPECT_TRUE(e.Mensagem().toUpper().contains("OPERATION ABORTED"));
  }
  EXPECT_EQ(rs.State(), dsBrowse);
  EXPECT_EQ(rs.FieldByName("SELECIONAR").AsString(), "N");
  // This row has a status too, but an accepted one, so the same handler lets the mark through to
  // Post.
  ASSERT_TRUE(rs.Locate("STATUS", "RETORNO"));
  rs.Edit();
  rs.FieldByName("SELECIONAR").SetAsString("S");
  rs.Post();
  EXPECT_EQ(rs.FieldByName("SELECIONAR").AsString(), "S");
}

// A value the handler refuses leaves the edit on the old one: read back,
// shown in the grid's row and kept by Post, beside a field that was accepted.
TEST(Eventos, OnValidateQueRecusaMantemOValorAntigoNaEdicao) {
  TNelClientDataSet rs;
  Preenche(rs);
  rs.FieldByName("NOME").OnValidate = [](TNelField& campo) {
    if (campo.AsString() == "RECUSADO") throw ENelErro("recusado");
  };
  const QString nome = rs.FieldByName("NOME").AsString();
  rs.Edit();
  // This field has no handler, and its new value must survive the refusal of the other one in the
  // same edit.
  rs.FieldByName("VALOR").SetAsFloat(99.5);
  EXPECT_THROW(rs.FieldByName("NOME").SetAsString("RECUSADO"), ENelErro);
  EXPECT_EQ(rs.State(), dsEdit);
  EXPECT_EQ(rs.FieldByName("NOME").AsString(), nome);
  // Preenche ends on the first row, so the row being edited is row 0. Valor reads it as a grid
  // would, by row and column, and must show the old name beside the new value.
  EXPECT_EQ(rs.Valor(0, rs.FieldByName("NOME").Index()).toString(), nome);
  EXPECT_EQ(rs.Valor(0, rs.FieldByName("VALOR").Index()).toDouble(), 99.5);
  rs.Post();
  EXPECT_EQ(rs.FieldByName("NOME").AsString(), nome);
  EXPECT_EQ(rs.FieldByName("VALOR").AsFloat(), 99.5);
}

TEST(Eventos, BeforePostCopiaAMarcaParaOsItensVisiveis) {
  TNelClientDataSet pedido, itens;
  Preenche(pedido);
  Preenche(itens);
  itens.SetFilter("NUMERO = '200'");
  itens.SetFiltered(true);
  // Runs before the order's row is stored, when its field already reads "S", so the items receive
  // the new mark.
  pedido.BeforePost = [&](TNelRecordSet& p) {
    itens.DisableControls();
    // The filter looks at NUMERO and the loop writes SELECIONAR, so a posted row stays visible and
    // Next skips none.
    for (itens.First(); !itens.Eof(); itens.Next()) {
      itens.Edit();
      itens.FieldByName("SELECIONAR").SetAsString(p.FieldByName("SELECIONAR").AsString());
      itens.Post();
    }
    itens.EnableControls();
  };
  pedido.Edit();
  pedido.FieldByName("SELECIONAR").SetAsString("S");
  pedido.Post();
  // With the filter off, all six rows show. Only the third and fourth have NUMERO "200", so only
  // they carry "S".
  itens.SetFiltered(false);
  std::vector<QString> marcas;
  for (itens.First(); !itens.Eof(); itens.Next()) marcas.push_back(itens.FieldByName("SELECIONAR").AsString());
  EXPECT_EQ(marcas, (std::vector<QString>{"N", "N", "S", "S", "N", "N"}));
}

TEST(Eventos, ErroNoBeforePostMantemAEdicao) {
  TNelClientDataSet rs;
  Preenche(rs);
  rs.BeforePost = [](TNelRecordSet&) { throw ENelErro("recusado"); };
  rs.Edit();
  rs.FieldByName("NOME").SetAsString("X");
  EXPECT_THROW(rs.Post(), ENelErro);
  EXPECT_EQ(rs.State(), dsEdit);
  rs.BeforePost = nullptr;
  // The same edit is posted once the handler is gone, without typing the value again, which shows
  // that the failed Post lost nothing.
  rs.Post();
  EXPECT_EQ(rs.FieldByName("NOME").AsString(), "X");
}

// Keeps its row count from the notices alone, as a grid's model does, and records each notice with
// its row.
struct TGravador : INelObservadorRecordSet {
  std::vector<std::pair<TNelAvisoTipo, int>> Avisos;
  int Linhas = 0;  // kept the way a model keeps its row count
  void RecordSetMudou(TNelRecordSet& rs, const TNelAviso& a) override {
    Avisos.push_back({a.Tipo, a.Linha});
    // These two notices do not say how many rows changed, so the count is read again. Insertions
    // and removals move it by one, and a lost or repeated notice would make it drift from the set.
    if (a.Tipo == TNelAvisoTipo::Dados || a.Tipo == TNelAvisoTipo::Estrutura) Linhas = rs.RecordCount();
    if (a.Tipo == TNelAvisoTipo::LinhaInserida) ++Linhas;
    if (a.Tipo == TNelAvisoTipo::LinhaRemovida) --Linhas;
  }
  int Conta(TNelAvisoTipo t) const {
    return static_cast<int>(std::count_if(Avisos.begin(), Avisos.end(), [t](auto& a) { return a.first == t; }));
  }
};

TEST(Avisos, InsercaoAlteracaoERemocaoComPosicoes) {
  TNelClientDataSet rs;
  Preenche(rs);
  TGravador g;
  rs.AdicionaObservador(&g);
  rs.Append();
  rs.FieldByName("CODIGO").SetAsInteger(3);
  rs.Post();
  // Notices count visible rows from 0: six rows existed, so the appended one is at 6. Likewise
  // record 2, edited and deleted below, is reported as 1.
  EXPECT_NE(std::find(g.Avisos.begin(), g.Avisos.end(), std::make_pair(TNelAvisoTipo::LinhaInserida, 6)),
            g.Avisos.end());
  // Clearing the list makes the next search match only notices from the step that follows.
  g.Avisos.clear();
  rs.SetRecNo(2);
  rs.Edit();
  rs.FieldByName("NOME").SetAsString("Y");
  rs.Post();
  EXPECT_NE(std::find(g.Avisos.begin(), g.Avisos.end(), std::make_pair(TNelAvisoTipo::LinhaAlterada, 1)),
            g.Avisos.end());
  g.Avisos.clear();
  rs.Delete();
  EXPECT_NE(std::find(g.Avisos.begin(), g.Avisos.end(), std::make_pair(TNelAvisoTipo::LinhaRemovida, 1)),
            g.Avisos.end());
  rs.RemoveObservador(&g);
}

TEST(Avisos, ControlesDesligadosAninhadosGeramUmUnicoAvisoNoFim) {
  TNelClientDataSet rs;
  Preenche(rs);
  TGravador g;
  rs.AdicionaObservador(&g);
  rs.DisableControls();
  rs.DisableControls();
  EXPECT_TRUE(rs.ControlsDisabled());
  for (rs.First(); !rs.Eof(); rs.Next()) {
    rs.Edit();
    rs.FieldByName("SELECIONAR").SetAsString("S");
    rs.Post();
  }
  // Calls to DisableControls are counted, so the first EnableControls only undoes the inner one
  // and still sends nothing.
  rs.EnableControls();
  EXPECT_TRUE(rs.ControlsDisabled());
  EXPECT_TRUE(g.Avisos.empty());
  rs.EnableControls();
  EXPECT_FALSE(rs.ControlsDisabled());
  // One Dados and one Cursor notice replace those of the six edits and of the moves between them.
  EXPECT_EQ(g.Conta(TNelAvisoTipo::Dados), 1);
  EXPECT_EQ(g.Conta(TNelAvisoTipo::Cursor), 1);
  EXPECT_EQ(g.Avisos.size(), 2u);
  rs.RemoveObservador(&g);
}

// A model that follows the notices keeps the same row count as the set
// through appends, edits, deletes, filter and order changes.
TEST(Avisos, ContagemDoModeloAcompanhaOConjunto) {
  TNelClientDataSet rs;
  Preenche(rs);
  TGravador g;
  // The observer is attached after the rows exist, so it needs the starting count.
  g.Linhas = rs.RecordCount();
  rs.AdicionaObservador(&g);
  // The fixed seed repeats the same steps on each run, so a failure at a given step can be
  // reproduced.
  QRandomGenerator gerador(7);
  for (int passo = 0; passo < 400; ++passo) {
    switch (gerador.bounded(7)) {
      case 0:
      case 1:
        rs.Append();
        // Values go from 0 to 9, so with the filter "CODIGO < 6" on, a posted row may be hidden at
        // once and must not raise the model's count.
        rs.FieldByName("CODIGO").SetAsInteger(gerador.bounded(10));
        rs.Post();
        break;
      case 2:
        // The filter and the deletes can leave no visible row, and Edit, Delete and SetRecNo need
        // one.
        if (!rs.IsEmpty()) {
          rs.Edit();
          rs.FieldByName("CODIGO").SetAsInteger(gerador.bounded(10));
          rs.Post();
        }
        break;
      case 3:
        if (!rs.IsEmpty()) rs.Delete();
        break;
      case 4:
        rs.SetIndexFieldNames(gerador.bounded(2) ? "CODIGO" : "");
        break;
      case 5:
        rs.SetFilter(gerador.bounded(2) ? "CODIGO < 6" : "");
        rs.SetFiltered(gerador.bounded(2));
        break;
      default:
        // Record numbers start at 1, so adding 1 to a value below the count stays within the
        // visible rows.
        if (!rs.IsEmpty()) rs.SetRecNo(1 + gerador.bounded(rs.RecordCount()));
    }
    // Checking after each step stops the test at the first one whose notices do not match the set.
    ASSERT_EQ(g.Linhas, rs.RecordCount()) << "passo " << passo;
  }
  rs.RemoveObservador(&g);
}
}  // namespace
