// The fast fill path and the hooks a database-backed subclass uses.
#include <gtest/gtest.h>

#include "Fixture.h"

namespace {
// Fills itself through the protected loading calls, as a query would with fetched rows, and
// records what the write hook receives so that the tests can check it.
class TConsulta : public TNelRecordSet {
 public:
  TNelTipoRecordSet Tipo() const override { return TNelTipoRecordSet::Query; }
  // When true, the hook throws and so stands in for a database that rejects the row.
  bool bRecusaGravacao = false;
  std::vector<QString> Gravados;

  void Carrega(int linhas) {
    FieldDefs().Clear();
    // Size 5 is smaller than the longer texts below, so "N1-LONGO" must arrive as "N1-LO".
    FieldDefs().Add("NUMERO", ftString, 5);
    FieldDefs().Add("QTDE", ftInteger);
    FieldDefs().Add("VALOR", ftFloat);
    FieldDefs().Add("EMISSAO", ftDateTime);
    CreateDataSet();
    IniciaCarga();
    for (int i = 0; i < linhas; ++i) {
      // Odd rows open a row with NovaLinhaCarga and fill it by typed calls; even rows hand a whole
      // row of variants to CarregaLinha, which needs no NovaLinhaCarga before it. Columns go by
      // position, in the order of the definitions.
      if (i % 2) {
        NovaLinhaCarga();
        CarregaTexto(0, QStringLiteral("N%1-LONGO").arg(i));
        CarregaInteiro(1, i);
        CarregaReal(2, i * 0.5);
        CarregaMomento(3, QDateTime(QDate(2021, 1, 1), QTime(10, 0)));
      } else {
        // An invalid QVariant loads as null, so VALOR is null in row 0.
        const QVariant valores[] = {QStringLiteral("N%1").arg(i), i, QVariant(), QVariant()};
        CarregaLinha(valores, 4);
      }
    }
    TerminaCarga();
  }

 protected:
  // Runs inside Post, with the fields already showing the new values. The throw comes before the
  // push_back, so Gravados lists accepted rows only, with "+" for a new row and "=" for an edited
  // one.
  void AntesDeGravarLinha(bool bNovo) override {
    if (bRecusaGravacao) throw EDatabaseError("Erro NelQuery.Post: recusado");
    Gravados.push_back((bNovo ? "+" : "=") + FieldByName("NUMERO").AsString());
  }
};

struct TContaAvisos : INelObservadorRecordSet {
  int Total = 0, Dados = 0;
  void RecordSetMudou(TNelRecordSet&, const TNelAviso& a) override {
    ++Total;
    // The comparison adds 1 for a Dados notice and 0 for the others.
    Dados += a.Tipo == TNelAvisoTipo::Dados;
  }
};

TEST(Carga, LinhasCarregadasSaoVistasIndexadasEComUmUnicoAviso) {
  TConsulta q;
  int rolagens = 0;
  q.AfterScroll = [&](TNelRecordSet&) { ++rolagens; };
  // The set is opened with another structure first, so Carrega has to replace fields while an
  // observer is attached.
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
  // QTDE equals the row number in both loading paths, so rows 990 to 999 pass, which makes 10.
  q.SetFilter("QTDE >= 990");
  q.SetFiltered(true);
  EXPECT_EQ(q.RecordCount(), 10);
  EXPECT_FALSE(q.EhMemoria());
  // The observer is declared after the set and is destroyed before it, so it must be detached
  // here.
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
  // The exception leaves the set in edit, so the user's values survive until a new Post or a
  // Cancel.
  EXPECT_EQ(q.State(), dsEdit);
  q.Cancel();
  EXPECT_EQ(q.FieldByName("NUMERO").AsString(), "ABC");
  q.SetReadOnly(true);
  EXPECT_THROW(q.Edit(), ENelErro);
}
// Texts stay Latin-1 until a wider character comes, mid-fill; the rows
// before it, nulls across words of null bits, long texts rewritten until
// the arena is compacted, and time stamps from date and time parts all
// read back as written.
class TCargaTextos : public TNelRecordSet {
 public:
  void Carrega(int linhas) {
    FieldDefs().Add("NOME", ftString, 10);
    FieldDefs().Add("OBS", ftMemo);
    FieldDefs().Add("MOMENTO", ftDateTime);
    CreateDataSet();
    IniciaCarga();
    for (int i = 0; i < linhas; ++i) {
      NovaLinhaCarga();
      if (i % 3 == 0) {
        CarregaNulo(0);
      } else {
        CarregaTexto(0, Nome(i));
      }
      // Skipping the call leaves OBS null, because a new row starts without values; NOME above is
      // set to null explicitly.
      if (i % 5) CarregaTexto(1, QStringLiteral("obs %1").arg(i));
      CarregaMomento(2, QDate(2024, 1, 1).addDays(i), QTime(8, 0).addSecs(i));
    }
    TerminaCarga();
  }
  static QString Nome(int i) {
    // Row 151 brings a character beyond Latin-1; the name is cut to 10.
    return i == 151 ? QStringLiteral("Preço € %1 longo").arg(i) : QStringLiteral("Ação %1").arg(i);
  }
};

TEST(Carga, TextosLargosNulosCompactacaoEMomentos) {
  TCargaTextos q;
  q.Carrega(200);
  ASSERT_EQ(q.RecordCount(), 200);
  auto confere = [&](const char* quando) {
    SCOPED_TRACE(quando);
    // Steps of 7 meet varied remainders of 3 and 5, so null and filled texts are both checked.
    // SetRecNo counts from 1, hence i + 1.
    for (int i = 0; i < 200; i += 7) {
      q.SetRecNo(i + 1);
      EXPECT_EQ(q.FieldByName("NOME").IsNull(), i % 3 == 0) << i;
      if (i % 3) EXPECT_EQ(q.FieldByName("NOME").AsString(), TCargaTextos::Nome(i).left(10)) << i;
      EXPECT_EQ(q.FieldByName("OBS").IsNull(), i % 5 == 0) << i;
      EXPECT_EQ(q.FieldByName("MOMENTO").AsDateTime(), QDateTime(QDate(2024, 1, 1).addDays(i), QTime(8, 0).addSecs(i)))
          << i;
    }
    // Record 152 is row 151, which the steps of 7 skip. Its name is cut inside the number: "Preço
    // € 151 longo" keeps 10 characters, "Preço € 15".
    q.SetRecNo(152);
    EXPECT_EQ(q.FieldByName("NOME").AsString(), QStringLiteral("Preço € 15"));
  };
  confere("after the fill");
  // Long memo texts rewritten in one row leave most of the arena unused,
  // which compacts it; the other rows keep their values.
  q.SetRecNo(2);
  // Four texts of 40000 letters are written, but only the last stays in use. Row 1 is not a
  // multiple of 7, so the values that confere expects still hold.
  for (int n = 0; n < 4; ++n) {
    q.Edit();
    q.FieldByName("OBS").SetAsString(QString(40000, QLatin1Char('a' + n)));
    q.Post();
  }
  EXPECT_EQ(q.FieldByName("OBS").AsString(), QString(40000, QLatin1Char('d')));
  confere("after the compaction");
}
}  // namespace
