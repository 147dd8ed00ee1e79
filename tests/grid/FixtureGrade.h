/*
 * Gives grid tests a real window to click in and ways to read back what it shows. A test calls
 * Monta, which fills the record set, builds the grid, attaches the model tester and waits for the
 * window to become active; the helpers for cells, titles and colours depend on that. Faults found
 * by the tester arrive as warnings, are counted in a shared counter, and fail the test in
 * TearDown.
 */
#pragma once
// A window with a grid over a small client record set, shown and active,
// with the model checked by QAbstractItemModelTester all along.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QVBoxLayout>
#include <atomic>
#include <memory>

#include "AuxTeste.h"
#include "NelDBGrid.h"
#include "NelGridModel.h"
#include "NelRecordSet.h"
#include "NelTestSupport.h"

// Raised by the message handler in main.cpp for each message containing FAIL!, and set to zero in
// SetUp so that one test's faults are not charged to the next.
extern std::atomic<int> gFalhasModelo;

struct TLinhaTeste {
  int codigo;
  const char* nome;
  const char* sel;
  QDate data;
  double valor;
  const char* obs;
};

// Redefines the fields and loads the rows, ending on the first record. An invalid QDate is
// skipped, which leaves DATA unset in that record.
inline void PreencheRecordSet(TNelRecordSet& rs, const QList<TLinhaTeste>& linhas) {
  rs.FieldDefs().Clear();
  rs.FieldDefs().Add("CODIGO", ftInteger);
  rs.FieldDefs().Add("NOME", ftString, 30);
  rs.FieldDefs().Add("SEL", ftString, 1);
  rs.FieldDefs().Add("DATA", ftDate);
  rs.FieldDefs().Add("VALOR", ftFloat);
  rs.FieldDefs().Add("OBS", ftMemo);
  rs.CreateDataSet();
  for (const auto& l : linhas) {
    rs.Append();
    rs.FieldByName("CODIGO").SetAsInteger(l.codigo);
    rs.FieldByName("NOME").SetAsString(l.nome);
    rs.FieldByName("SEL").SetAsString(l.sel);
    if (l.data.isValid()) rs.FieldByName("DATA").SetAsDate(l.data);
    rs.FieldByName("VALOR").SetAsFloat(l.valor);
    rs.FieldByName("OBS").SetAsString(l.obs);
    rs.Post();
  }
  rs.First();
}

// The codes run 3, 1, 2, so sorting by CODIGO or NOME visibly changes the order. BRUNO covers the
// odd cases: no date, and a SEL of X that is neither the checked nor the unchecked value.
inline const QList<TLinhaTeste> kTresLinhas = {
    {3, "CARLA", "N", QDate(2021, 3, 12), 30, "entregar pela manhã"},
    {1, "ANA", "S", QDate(2020, 1, 5), 10, ""},
    {2, "BRUNO", "X", QDate(), 20, "cliente novo"},
};

class TFixtureGrade : public ::testing::Test {
 protected:
  explicit TFixtureGrade(TNelTipoRecordSet tipo = TNelTipoRecordSet::ClientDataSet)
      : rs(std::make_unique<TNelRecordSet>(tipo)) {}

  void Monta(const QList<TLinhaTeste>& linhas = kTresLinhas) {
    PreencheRecordSet(*rs, linhas);
    janela.setWindowTitle("Pedidos");
    janela.resize(640, 300);
    auto* layout = new QVBoxLayout(&janela);
    grid = new TNelDBGrid;
    layout->addWidget(grid);
    // Attached before SetDataSet, so the model changes caused by loading the data are checked too.
    tester = std::make_unique<QAbstractItemModelTester>(grid->Modelo(),
                                                        QAbstractItemModelTester::FailureReportingMode::Warning);
    grid->SetDataSet(rs.get());
    sel = grid->GetColumn("SEL");
    sel->SetCheckBox(true);
    sel->SetValueChecked("S");
    sel->SetValueUnChecked("N");
    janela.show();
    QApplication::setActiveWindow(&janela);
    // Focus and key events need an active window. A failed ASSERT returns from Monta only; the
    // calling test carries on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    grid->setFocus();
  }

  void SetUp() override { gFalhasModelo = 0; }
  void TearDown() override { EXPECT_EQ(gFalhasModelo, 0) << "QAbstractItemModelTester found faults"; }

  int Col(const char* campo) const { return grid->GetColumn(campo)->Index(); }
  // The point is in viewport coordinates, so clicks must go to grid->viewport(), as ClicaCelula
  // does.
  QPoint Celula(int linha, const char* campo) const {
    return grid->visualRect(grid->Modelo()->index(linha, Col(campo))).center();
  }
  QPoint Titulo(const char* campo) const {
    QHeaderView* h = grid->horizontalHeader();
    const int c = Col(campo);
    return QPoint(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, h->height() / 2);
  }
  void ClicaCelula(int linha, const char* campo) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, Celula(linha, campo));
  }
  void ClicaTitulo(const char* campo, Qt::KeyboardModifiers mod = {}) {
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, mod, Titulo(campo));
  }
  // Moves the record set to recNo and leaves it there, so the current record changes for whatever
  // follows.
  QString Valor(int recNo, const char* campo) {
    rs->SetRecNo(recNo);
    return rs->FieldByName(campo).AsString();
  }
  QStringList Coluna(const char* campo) {
    QStringList v;
    for (int r = 0; r < grid->Modelo()->rowCount(); ++r) v << grid->Modelo()->Texto(r, campo);
    return v;
  }
  QImage Retrato() {
    QApplication::processEvents();
    return grid->grab().toImage();
  }
  // Colour of a cell near its top-left corner, clear of the text.
  QColor CorCelula(const QImage& img, int linha, const char* campo) const {
    const QRect r = grid->visualRect(grid->Modelo()->index(linha, Col(campo)));
    // visualRect is relative to the viewport, while the image shows the whole grid with its
    // header, hence the mapping.
    const QPoint p = grid->viewport()->mapTo(grid, r.topLeft() + QPoint(2, 2));
    // The image is in device pixels: at a ratio of 2, point (10,20) is read at pixel (20,40).
    return img.pixelColor(p * img.devicePixelRatio());
  }

  TPastaTeste home;
  // Members are destroyed in reverse order: the tester first, then the window with its grid, and
  // last the record set the grid displays.
  std::unique_ptr<TNelRecordSet> rs;
  QWidget janela;
  TNelDBGrid* grid = nullptr;
  TNelColumn* sel = nullptr;
  std::unique_ptr<QAbstractItemModelTester> tester;
};
