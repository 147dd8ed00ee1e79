// The fast fill path and the hooks a database-backed subclass uses.
#include <gtest/gtest.h>

#include "Fixture.h"

namespace {
class TConsulta : public TNelRecordSet {
 public:
  TNelTipoRecordSet Tipo() const override { return TNelTipoRecordSet::Query; }
  bool bRecusaGravacao = false;
  std::vector<QString> Gravados;

  void Carrega(int linhas) {
    FieldDefs().Clear();
    FieldDefs().Add("NUMERO", ftString, 5);
    FieldDefs().Add("QTDE", ftInteger);
    FieldDefs().Add("VALOR", ftFloat);
    FieldDefs().Add("EMISSAO", ftDateTime);
    CreateDataSet();
    IniciaCarga();
    for (int i = 0; i < linhas; ++i) {
      if (i % 2) {
        NovaLinhaCarga();
        CarregaTexto(0, QStringLiteral("N%1-LONGO").arg(i));
        CarregaInteiro(1, i);
        CarregaReal(2, i * 0.5);
        CarregaMomento(3, QDateTime(QDate(2021, 1, 1), QTime(10, 0)));
      } else {
        const QVariant valores[] = {QStringLiteral("N%1").arg(i), i, QVariant(), QVariant()};
        CarregaLinha(valores, 4);
      }
    }
    TerminaCarga();
  }

 protected:
  void AntesDeGravarLinha(bool bNovo) override {
    if (bRecusaGravacao) throw EDatabaseError("Erro NelQuery.Post: recusado");
    Gravados.push_back((bNovo ? "+" : "=") + FieldByName("NUMERO").AsString());
  }
};

struct TContaAvisos : INelObservadorRecordSet {
  int Total = 0, Dados = 0;
  void RecordSetMudou(TNelRecordSet&, const TNelAviso& a) override {
    ++Total;
    Dados += a.Tipo == TNelAvisoTipo::Dados;
  }
};

TEST(Carga, LinhasCarregadasSaoVistasIndexadasEComUmUnicoAviso) {
  TConsulta q;
  int rolagens = 0;
  q.AfterScroll = [&](TNelRecordSet&) { ++rolagens; };
  q.FieldDefs().Add("X", ftInteger);
  q.CreateDataSet();
  TContaAvisos avisos;
  q.AdicionaObservador(&avisos);
  q.Carrega(1000);
  EXPECT_EQ(rolagens, 0);
  EXPECT_EQ(avisos.Dados, 1);
  EXPECT_EQ(q.RecordCount(), 1000);
  EXPECT_EQ(q.RecNo(), 1);
  EXPECT_EQ(q.FieldByName("NUMERO").AsString(), "N0");
  EXPECT_TRUE(q.FieldByName("VALOR").IsNull());
  EXPECT_TRUE(q.Locate("NUMERO", "N1-LO"));  // cut to the field's size
  EXPECT_EQ(q.FieldByName("QTDE").AsInteger(), 1);
  EXPECT_EQ(q.FieldByName("EMISSAO").AsString(), "01/01/2021 10:00:00");
  q.SetFilter("QTDE >= 990");
  q.SetFiltered(true);
  EXPECT_EQ(q.RecordCount(), 10);
  EXPECT_FALSE(q.EhMemoria());
  q.RemoveObservador(&avisos);
}

TEST(Carga, GanchoDeGravacaoRecusaSemPerderAEdicao) {
  TConsulta q;
  q.FieldDefs().Add("X", ftInteger);
  q.CreateDataSet();
  q.Carrega(4);
  q.Edit();
  q.FieldByName("NUMERO").SetAsString("ABC");
  q.Post();
  EXPECT_EQ(q.Gravados, (std::vector<QString>{"=ABC"}));
  q.bRecusaGravacao = true;
  q.Edit();
  q.FieldByName("NUMERO").SetAsString("XYZ");
  EXPECT_THROW(q.Post(), EDatabaseError);
  EXPECT_EQ(q.State(), dsEdit);
  q.Cancel();
  EXPECT_EQ(q.FieldByName("NUMERO").AsString(), "ABC");
  q.SetReadOnly(true);
  EXPECT_THROW(q.Edit(), ENelErro);
}
}  // namespace
