#pragma once
// The main window on a fresh demo ERP (the warehouse interchange on, unless
// asked otherwise), opened on one page for clicks and keys.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "NelDBGrid.h"
#include "NelDemo.h"
#include "NelTestSupport.h"
#include "untDMEDI.h"
#include "untNelEDI.h"

// The demo's EDI.ini pointed at another Pier8 service (a test's simulator).
inline void ApontaPier8(const TPastaTeste& home, const QString& url, const QString& ca) {
  QString ini = QString::fromUtf8(home.LeArquivo("EDI.ini"));
  ini.replace(QRegularExpression("URL=[^\r\n]*"), "URL=" + url);
  ini.replace(QRegularExpression("CertificadoCA=[^\r\n]*"), "CertificadoCA=" + ca);
  home.EscreveArquivo("EDI.ini", ini.toUtf8());
}

struct TJanelaArmazem {
  TPastaTeste home;
  std::unique_ptr<TDMEDI> dados;
  std::unique_ptr<TfrmNelEDI> janela;

  explicit TJanelaArmazem(bool ativo = true) {
    CriaBaseDemo(home.Caminho());
    if (!ativo) {
      QByteArray ini = home.LeArquivo("EDI.ini");
      ini.replace("Ativo=S", "Ativo=N");
      home.EscreveArquivo("EDI.ini", ini);
    }
    dados = std::make_unique<TDMEDI>();
    DMEDI = dados.get();
    janela = std::make_unique<TfrmNelEDI>();
  }
  ~TJanelaArmazem() {
    janela.reset();
    DMEDI = nullptr;
  }
  void Abre(int aba) {
    ASSERT_TRUE(janela->FormCreate());
    janela->resize(1280, 720);
    janela->show();
    QTabBar* abas = janela->pgNelEDI->tabBar();
    QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(aba).center());
    ASSERT_EQ(janela->pgNelEDI->currentIndex(), aba);
  }
  // A click on the "Sel." cell of the row holding the key.
  static void ClicaSel(TNelDBGrid* grade, TNelRecordSet& dados, const char* campo, const char* chave) {
    ASSERT_TRUE(dados.Locate(campo, chave));
    const QRect celula = grade->visualRect(grade->model()->index(dados.RecNo() - 1, 0));
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
  }
};
