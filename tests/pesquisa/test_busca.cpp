// The search button and its form on a real embedded database, driven with
// real input events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "NelDBGrid.h"
#include "NelDatabase.h"
#include "NelFirebirdTeste.h"
#include "NelRegistroTelas.h"
#include "NelTestSupport.h"
#include "NelUsuarioErp.h"
#include "untCpoBusca.h"
#include "untCpoPesquisa.h"

// Readable QString values in failure messages.
inline void PrintTo(const QString& texto, std::ostream* saida) { *saida << '"' << texto.toStdString() << '"'; }

namespace {
// One database serves the whole suite, while each test opens its own connection to it. A row
// changed by one test would be seen by the next, so the expected counts hold only while the tests
// leave the tables as they are.
std::unique_ptr<TBaseFirebirdTeste> gBase;

// Kept as two lines because the form adds its WHERE, AND and ORDER BY as further lines, and the
// tests compare the statement line by line.
const QStringList kClientes = {"SELECT ENTIDADE.CODCLI, ENTIDADE.NOME", "FROM ENTIDADE_001 ENTIDADE"};

class Busca : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    gBase = std::make_unique<TBaseFirebirdTeste>(QStringList{
        "CREATE TABLE ENTIDADE_001 (CODCLI VARCHAR(10) NOT NULL PRIMARY KEY, NOME VARCHAR(60), EMPRESA CHAR(3))",
        "CREATE TABLE ENTIDADE_002 (CODCLI VARCHAR(10) NOT NULL PRIMARY KEY, NOME VARCHAR(60), EMPRESA CHAR(3))",
        "CREATE TABLE PESQUISA (PESQ_TAB VARCHAR(31), PESQ_SQL BLOB SUB_TYPE TEXT, PESQ_DESC VARCHAR(60), "
        "PESQ_FORM VARCHAR(60), PESQ_BPL VARCHAR(60), PESQ_CAPT BLOB SUB_TYPE TEXT)",
        "CREATE TABLE ARQLOCAL (ARQUIVO VARCHAR(31))", "CREATE TABLE FORNEC_002 (CODCLI VARCHAR(10), NOME VARCHAR(60))",
        "CREATE TABLE ACESSO (USUARIO INTEGER, LOCAL INTEGER, ALTERA VARCHAR(3))",
        "CREATE TABLE ACESSO_USUARIOS (CODIGO INTEGER, NOME VARCHAR(30), TIPO CHAR(1))",
        "CREATE TABLE ACESSO_MENU (NIVEL INTEGER, NOME_FORM VARCHAR(60), DESCRICAO VARCHAR(60))"});
    // The expected results depend on these rows. In ENTIDADE_001 the filter EMPRESA = '001' lets
    // four of the five through and holds back JO2. Codes starting with JO are JO1 and JO2, while
    // names containing JO include B and C but not A. The captions of the two PESQUISA rows are
    // split by CR LF in one and by LF alone in the other. Only ENTIDADE_001 is listed in ARQLOCAL,
    // and for menu 10 MARIA has Sim and PEDRO has Nao.
    gBase->Executa({
        "INSERT INTO ENTIDADE_001 VALUES ('A', 'ANA PAULA', '001')",
        "INSERT INTO ENTIDADE_001 VALUES ('B', 'JOAO DA SILVA', '001')",
        "INSERT INTO ENTIDADE_001 VALUES ('C', 'JOANA D''ARC', '001')",
        "INSERT INTO ENTIDADE_001 VALUES ('JO1', 'JORGE AMADO', '001')",
        "INSERT INTO ENTIDADE_001 VALUES ('JO2', 'MARIA JOSE', '002')",
        "INSERT INTO ENTIDADE_002 VALUES ('JO9', 'JOSE RIBEIRO', '002')",
        "INSERT INTO ENTIDADE_002 VALUES ('X', 'XAVIER', '002')",
        "INSERT INTO PESQUISA VALUES ('ENTIDADE', 'SELECT CODCLI, NOME FROM {ENTIDADE}', 'Clientes', "
        "'TfrmCadCliente', '', 'Código' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'Nome')",
        "INSERT INTO ARQLOCAL VALUES ('ENTIDADE_001')",
        "INSERT INTO FORNEC_002 VALUES ('F1', 'FORNECEDOR UM')",
        "INSERT INTO PESQUISA VALUES ('FORNEC', 'SELECT CODCLI, NOME FROM {FORNEC}', 'Fornecedores', '', '', "
        "'Código' || ASCII_CHAR(10) || 'Nome')",
        "INSERT INTO ACESSO_USUARIOS VALUES (1, 'MARIA', 'U')",
        "INSERT INTO ACESSO_USUARIOS VALUES (2, 'PEDRO', 'U')",
        "INSERT INTO ACESSO_MENU VALUES (10, 'TFRMCADCLIENTE', 'Clientes')",
        "INSERT INTO ACESSO VALUES (1, 10, 'Sim')",
        "INSERT INTO ACESSO VALUES (2, 10, 'Nao')",
    });
  }
  // Releases the database here rather than in the destruction of globals at exit.
  static void TearDownTestSuite() { gBase.reset(); }

  void SetUp() override {
    gBase->Configura(db);
    db.SetConnected(true);
    pesquisa->SetBaseDados(&db);
    pesquisa->SetBuscaSQL(kClientes);
    pesquisa->setGeometry(10, 10, 21, 21);
    janela.show();
    // A form that a failed step left open must not hold the whole run.
    salvaguarda.setSingleShot(true);
    salvaguarda.setInterval(20000);
    // The timeout is delivered inside the form's own event loop, so reject can end that loop and
    // let the blocked click return. The test is marked as failed, but the run goes on.
    QObject::connect(&salvaguarda, &QTimer::timeout, [] {
      ADD_FAILURE() << "search form still open";
      if (frmCpoBusca) frmCpoBusca->reject();
    });
    salvaguarda.start();
  }

  // Opens the search as a click does, runs acao on the open form and cancels
  // the form if acao left it open. Returns once the form is gone.
  void ComBusca(const std::function<void(TfrmCpoBusca&)>& acao) {
    bool bRodou = false;
    // Queued before the click because the click does not return until the form closes; the timer
    // then fires while the form is running. Queued after it, acao would find no form.
    QTimer::singleShot(0, [&] {
      bRodou = true;
      if (frmCpoBusca) acao(*frmCpoBusca);
      // The pointer is read again because acao may have closed the form itself.
      if (frmCpoBusca && frmCpoBusca->isVisible()) frmCpoBusca->reject();
    });
    QTest::mouseClick(pesquisa, Qt::LeftButton);
    // Deletions asked for with deleteLater wait for an event loop, and none is running here.
    // Delivering them by hand is what lets the check below find the pointer null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(bRodou);
    EXPECT_TRUE(frmCpoBusca.isNull());
  }

  static QStringList Linhas(const TNelQuery& q) {
    QStringList linhas;
    for (int i = 0; i < q.SQL().Count(); ++i) linhas << q.SQL()[i];
    return linhas;
  }
  // Reads from the first row whatever the current one is, and leaves the record set at its end. A
  // test that needs the current row has to read it before calling this.
  static QStringList Coluna(TNelRecordSet& rs, const QString& campo) {
    QStringList valores;
    for (rs.First(); !rs.Eof(); rs.Next()) valores << rs.FieldByName(campo).AsString();
    return valores;
  }
  // Item views take mouse events on their viewport, and visualRect gives positions in it, so both
  // go together. linha and coluna count from 0 in the model as it stands now: after a filter, row
  // 0 is another record.
  static void ClicaCelula(TNelDBGrid* grade, int linha, int coluna, bool bDuplo = false) {
    const QPoint ponto = grade->visualRect(grade->model()->index(linha, coluna)).center();
    if (bDuplo)
      QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, ponto);
    else
      QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, ponto);
  }

  TPastaTeste pasta;
  TNelDatabase db;
  QWidget janela;
  // janela owns the button. As it is declared after db, it is destroyed first, so the button does
  // not outlive the database it was given.
  TPesquisa* pesquisa = new TPesquisa(&janela);
  QTimer salvaguarda;
};

TEST_F(Busca, IniciandoEContendoComFiltro) {
  pesquisa->SetFiltro({"EMPRESA = '001'"});
  ComBusca([&](TfrmCpoBusca& f) {
    EXPECT_EQ(f.windowTitle(), "Pesquisa Padrão");
    EXPECT_EQ(f.size(), QSize(980, 550));
    // Opening lists every row the filter lets through, ordered by the key.
    EXPECT_EQ(Linhas(f.QryBusca), (kClientes + QStringList{"WHERE EMPRESA = '001'", " ORDER BY CODCLI"}));
    EXPECT_EQ(f.QryBusca.RecordCount(), 4);

    QTest::keyClicks(f.EdtBusca, "jo");
    EXPECT_EQ(f.EdtBusca->text(), "JO");  // typed in capitals
    QTest::mouseClick(f.imgConsulta, Qt::LeftButton);
    EXPECT_EQ(Linhas(f.QryBusca),
              (kClientes + QStringList{"WHERE EMPRESA = '001'", "AND UPPER(CODCLI) LIKE 'JO%'", " ORDER BY CODCLI"}));
    // JO2 also starts with JO but belongs to company 002, so the filter still applies next to the
    // typed text.
    EXPECT_EQ(Coluna(f.QryBusca, "CODCLI"), QStringList{"JO1"});

    // "Contendo" by name: the new column becomes the first of the grid.
    f.CbTipo->setCurrentIndex(1);
    f.CbCaption->setFocus();
    QTest::keyClick(f.CbCaption, Qt::Key_Down);
    EXPECT_EQ(f.CbCaption->currentText(), "NOME");
    // The statement is already rebuilt here, with no new click on imgConsulta: moving to another
    // column is enough. The typed JO is kept and now has a % on both sides.
    EXPECT_EQ(Linhas(f.QryBusca),
              (kClientes + QStringList{"WHERE EMPRESA = '001'", "AND UPPER(NOME) LIKE '%JO%'", " ORDER BY NOME"}));
    EXPECT_EQ(Coluna(f.QryBusca, "NOME"), (QStringList{"JOANA D'ARC", "JOAO DA SILVA", "JORGE AMADO"}));
    ASSERT_GE(f.DBGrid1->ColumnCount(), 2);
    EXPECT_EQ(f.DBGrid1->Column(0)->FieldName(), "NOME");

    // A click on a title reads the result again ordered by that column.
    QHeaderView* titulos = f.DBGrid1->horizontalHeader();
    // Section 1 is CODCLI, since NOME has moved to the front. The click goes to the middle of the
    // title, as one near the edge would start a resize instead.
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                      QPoint(titulos->sectionViewportPosition(1) + titulos->sectionSize(1) / 2, titulos->height() / 2));
    EXPECT_EQ(Linhas(f.QryBusca).last(), " ORDER BY CODCLI");

    // Leaving the edit goes to the grid.
    QApplication::setActiveWindow(&f);
    f.EdtBusca->setFocus();
    QTest::keyClick(f.EdtBusca, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.DBGrid1);

    // A quote typed in the text stays inside the literal.
    f.EdtBusca->clear();
    QTest::keyClicks(f.EdtBusca, "D'A");
    QTest::mouseClick(f.imgConsulta, Qt::LeftButton);
    EXPECT_EQ(Linhas(f.QryBusca)[3], "AND UPPER(NOME) LIKE '%D''A%'");
    EXPECT_EQ(Coluna(f.QryBusca, "CODCLI"), QStringList{"C"});
  });
  // A search that fails shows a box, so an empty record means that the statements above ran as
  // well as having the right text.
  EXPECT_TRUE(pasta.Dialogos().Registro.isEmpty()) << pasta.Dialogos().Textos().join('|').toStdString();
}

// The first SELECT has no WHERE and gets WHERE 1 = 1, so that the condition can follow with AND;
// the second has its own and gets only the AND. Without a condition in both parts, X would still
// come from ENTIDADE_002. No ORDER BY line is expected for a union. The opening count of 7 is the
// five rows of one table plus the two of the other.
TEST_F(Busca, UnionRecebeWhereECondicaoEmCadaParte) {
  pesquisa->SetBuscaSQL({"SELECT CODCLI, NOME FROM ENTIDADE_001", "UNION",
                         "SELECT CODCLI, NOME FROM ENTIDADE_002 WHERE EMPRESA = '002'"});
  ComBusca([&](TfrmCpoBusca& f) {
    EXPECT_EQ(f.QryBusca.RecordCount(), 7);
    QTest::keyClicks(f.EdtBusca, "JO");
    QTest::mouseClick(f.imgConsulta, Qt::LeftButton);
    EXPECT_EQ(
        Linhas(f.QryBusca),
        (QStringList{"SELECT CODCLI, NOME FROM ENTIDADE_001", "WHERE 1 = 1", "AND UPPER(CODCLI) LIKE 'JO%'", "UNION",
                     "SELECT CODCLI, NOME FROM ENTIDADE_002 WHERE EMPRESA = '002'", "AND UPPER(CODCLI) LIKE 'JO%'"}));
    EXPECT_EQ(Coluna(f.QryBusca, "CODCLI"), (QStringList{"JO1", "JO2", "JO9"}));
  });
}

TEST_F(Busca, MultiSelecaoDevolveOsMarcadosMesmoDepoisDeFiltrar) {
  pesquisa->SetMultiSelecao(true);
  int iFechou = 0;
  QString sRetorno;
  pesquisa->SetOnFechaPesquisa([&](TPesquisa* sender) {
    ++iFechou;
    sRetorno = sender->RetornoPesquisa("CODCLI").toString();
  });
  ComBusca([&](TfrmCpoBusca& f) {
    // In multiple selection the grid shows TbBusca, a table with the extra column Sel, instead of
    // the query itself. The ticks live there, which is why they can outlast a change of filter.
    ASSERT_EQ(f.DBGrid1->DataSet(), &f.TbBusca);
    ASSERT_EQ(f.DBGrid1->Column(0)->FieldName(), "Sel");
    EXPECT_TRUE(f.DBGrid1->Column(0)->CheckBox());
    EXPECT_EQ(f.TbBusca.RecordCount(), 5);
    ClicaCelula(f.DBGrid1, 0, 0);  // A
    // Typing only filters the selection table: the tick on A survives.
    QTest::keyClicks(f.EdtBusca, "C");
    // The count is taken after typing and before the click, so an equal count afterwards shows
    // that the filter ran without another search on the server.
    const int iBuscas = f.BuscasExecutadas();
    QTest::mouseClick(f.imgConsulta, Qt::LeftButton);
    EXPECT_EQ(f.BuscasExecutadas(), iBuscas);
    ASSERT_EQ(f.TbBusca.RecordCount(), 1);
    ClicaCelula(f.DBGrid1, 0, 0);  // C
    f.EdtBusca->clear();
    QTest::mouseClick(f.imgConsulta, Qt::LeftButton);
    EXPECT_EQ(f.TbBusca.RecordCount(), 5);
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
  });
  EXPECT_EQ(iFechou, 1);
  // The codes are joined by quote, comma, quote, with none at the ends. Placed between quotes by
  // the caller, the value reads 'A','C', which fits an IN list.
  EXPECT_EQ(sRetorno, "A','C");
}

TEST_F(Busca, UmaBuscaPorPausaNaDigitacao) {
  ComBusca([&](TfrmCpoBusca& f) {
    const int iAntes = f.BuscasExecutadas();
    // Connected after the form's own handler: a recorded tick has been handled.
    QSignalSpy ticks(f.Timer1, &QTimer::timeout);
    // Starting a running timer begins its interval again, so no tick can fall between the three
    // letters and split them into two searches.
    f.Timer1->start();  // the next tick is a full second away
    QTest::keyClicks(f.EdtBusca, "JOR");
    EXPECT_EQ(f.BuscasExecutadas(), iAntes);
    ASSERT_TRUE(ticks.wait(10000));
    // Three letters typed, one search: the handler works on the whole text at the tick and not on
    // each key.
    EXPECT_EQ(f.BuscasExecutadas(), iAntes + 1);
    EXPECT_EQ(Coluna(f.QryBusca, "CODCLI"), QStringList{});  // codes starting JOR: none
    ASSERT_TRUE(ticks.wait(10000));                          // a tick without new typing searches nothing
    EXPECT_EQ(f.BuscasExecutadas(), iAntes + 1);
  });
}

TEST_F(Busca, DuploCliqueConfirmaUmaVezEFecha) {
  // TMREnter finds the button by class name and opens it by name.
  EXPECT_STREQ(pesquisa->metaObject()->className(), "TPesquisa");
  int iFechou = 0;
  QVariant nome, ausente;
  pesquisa->SetOnFechaPesquisa([&](TPesquisa* sender) {
    ++iFechou;
    // The handler receives the button and not the form, and RetornoPesquisa reads the confirmed
    // row through it, so the values must be taken while the form still exists.
    EXPECT_EQ(sender, pesquisa);
    EXPECT_FALSE(frmCpoBusca.isNull());  // still open while the handler runs
    nome = sender->RetornoPesquisa("NOME");
    ausente = sender->RetornoPesquisa("NAO_EXISTE");
  });
  // ComBusca is not used because it opens the search with a click; here the opening goes by method
  // name. The order is the same, with the action queued first, since the call returns only after
  // the form closes.
  QTimer::singleShot(0, [&] {
    ASSERT_FALSE(frmCpoBusca.isNull());
    ClicaCelula(frmCpoBusca->DBGrid1, 1, 0, true);
  });
  QMetaObject::invokeMethod(pesquisa, "AbrePesquisa");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(frmCpoBusca.isNull());
  // A double click also delivers ordinary press and release events, and none of them may confirm a
  // second time.
  EXPECT_EQ(iFechou, 1);
  EXPECT_EQ(nome.toString(), "JOAO DA SILVA");
  EXPECT_EQ(ausente.toString(), "");
  // Asking for a field the search does not have gives an empty value and shows this one message.
  EXPECT_EQ(pasta.Dialogos().Textos(), QStringList{"Chave não encontrada na pesquisa!"});

  // Escape cancels; Enter in the grid confirms the current row.
  ComBusca([&](TfrmCpoBusca& f) { QTest::keyClick(f.EdtBusca, Qt::Key_Escape); });
  EXPECT_EQ(iFechou, 1);
  ComBusca([&](TfrmCpoBusca& f) {
    f.DBGrid1->setFocus();
    // Rows are ordered by code, so row 2 is C, the third after A and B.
    f.DBGrid1->setCurrentIndex(f.DBGrid1->model()->index(2, 0));
    QTest::keyClick(f.DBGrid1, Qt::Key_Return);
  });
  EXPECT_EQ(iFechou, 2);
  EXPECT_EQ(nome.toString(), "JOANA D'ARC");
}

TEST_F(Busca, ConsultaQueFalhaMostraACaixaEAFormaContinua) {
  pesquisa->SetFiltro({"NAO_EXISTE = 1"});
  ComBusca([&](TfrmCpoBusca& f) {
    // A reference and not a copy: the last check of this test sees any box added after this point.
    const auto& registro = pasta.Dialogos().Registro;
    ASSERT_EQ(registro.size(), 1);
    EXPECT_EQ(registro[0].Titulo, "Pesquisa Padrão");
    EXPECT_EQ(registro[0].Icone, TNelIcone::Erro);
    const QString sPrefixo = "A Consulta não pode ser executada.\r\r";
    ASSERT_TRUE(registro[0].Texto.startsWith(sPrefixo));
    // The server's message, a line feed, and the message again.
    const QString sResto = registro[0].Texto.mid(sPrefixo.size());
    // The rest is the message twice with one line feed between, so its size is 2n + 1 and the
    // message takes (size - 1) / 2. With 40 characters, the rest has 81 and the half is 40.
    const QString sErro = sResto.left((sResto.size() - 1) / 2);
    EXPECT_EQ(sResto, sErro + "\n" + sErro);
    EXPECT_TRUE(sErro.contains("NAO_EXISTE")) << sErro.toStdString();
    // The form stays open and the next search runs.
    EXPECT_TRUE(f.isVisible());
    // Replaces the filter that failed with a valid one on the open form. JO2 is the only row of
    // ENTIDADE_001 with company 002.
    f.SetSLWhere({"EMPRESA = '002'"});
    QTest::mouseClick(f.imgConsulta, Qt::LeftButton);
    EXPECT_EQ(Coluna(f.QryBusca, "CODCLI"), QStringList{"JO2"});
    EXPECT_EQ(registro.size(), 1);
  });
}

TEST_F(Busca, LinhaDaPesquisaComTabelaDaEmpresaEAcesso) {
  // With no statement on the button, the title, the SQL and the captions come from the PESQUISA
  // row for ENTIDADE. Its {ENTIDADE} becomes ENTIDADE_001, the name listed in ARQLOCAL.
  pesquisa->SetBuscaSQL({});
  pesquisa->SetBuscaTabela("ENTIDADE");
  struct Caso {
    QString usuario;
    bool bIncluir;
  };
  for (const Caso& caso : {Caso{"MARIA", true}, Caso{"PEDRO", false}, Caso{"", false}}) {
    // Has to come before the opening, as the form decides with this name whether ImgCadastra is
    // shown. Only MARIA has Sim; PEDRO has Nao, and an empty name gets no button either.
    GravaUsuarioErp(caso.usuario);
    ComBusca([&](TfrmCpoBusca& f) {
      ASSERT_TRUE(pasta.Dialogos().Registro.isEmpty()) << pasta.Dialogos().Textos().join('|').toStdString();
      EXPECT_EQ(f.windowTitle(), "Clientes");
      EXPECT_EQ(Linhas(f.QryBusca),
                (QStringList{"SELECT CODCLI, NOME FROM ENTIDADE_001", "WHERE 1 = 1", " ORDER BY CODCLI"}));
      EXPECT_EQ(f.CbCaption->itemText(0), "Código");
      EXPECT_EQ(f.CbCaption->itemText(1), "Nome");
      // CbChave holds the field names in the same order as the captions in CbCaption, so index 1
      // is Nome in one and NOME in the other.
      EXPECT_EQ(f.CbChave->itemText(1), "NOME");
      ASSERT_GE(f.DBGrid1->ColumnCount(), 2);
      EXPECT_EQ(f.DBGrid1->Column(0)->TitleCaption(), "Código");
      EXPECT_EQ(f.ImgCadastra->isVisible(), caso.bIncluir) << caso.usuario.toStdString();
    });
  }
  EXPECT_TRUE(pasta.Dialogos().Registro.isEmpty()) << pasta.Dialogos().Textos().join('|').toStdString();
}

TEST_F(Busca, IncluirNovoAbreOCadastroQueSobreviveAPesquisa) {
  // The name must match PESQ_FORM in the PESQUISA row, as that is how the button reaches this
  // function.
  RegistroTelas().Registra("TfrmCadCliente", [](QWidget* pai) {
    auto* tela = new QWidget(pai);
    tela->setObjectName("frmCadCliente");
    return tela;
  });
  GravaUsuarioErp("MARIA");
  pesquisa->SetBuscaSQL({});
  pesquisa->SetBuscaTabela("ENTIDADE");
  // A QPointer becomes null when its widget is deleted, so the same variable can show both that
  // the form survived the search and that it went away later.
  QPointer<QWidget> cadastro;
  ComBusca([&](TfrmCpoBusca& f) {
    ASSERT_TRUE(f.ImgCadastra->isVisible());
    QTest::mouseClick(f.ImgCadastra, Qt::LeftButton);
    cadastro = f.findChild<QWidget*>("frmCadCliente");
    ASSERT_FALSE(cadastro.isNull());
    EXPECT_TRUE(cadastro->isVisible());
    // Over the search (the platform may nudge a new window by a pixel or two).
    EXPECT_EQ(cadastro->size(), f.size());
    EXPECT_LE((cadastro->pos() - f.pos()).manhattanLength(), 4);
    EXPECT_TRUE(f.isVisible());  // the search stays open
  });
  // The operator may still be typing the new record: the form outlives the search.
  ASSERT_FALSE(cadastro.isNull());
  EXPECT_TRUE(cadastro->isWindow());
  // The registration form began as a child of the search form. Had it kept that parent, Qt would
  // have deleted it together with the search.
  EXPECT_EQ(cadastro->parentWidget(), nullptr);
  EXPECT_TRUE(cadastro->isVisible());
  // Closing is also what destroys this form, now that no parent does. The deletion is deferred, so
  // it must be delivered before the check.
  cadastro->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(cadastro.isNull());
  EXPECT_TRUE(pasta.Dialogos().Registro.isEmpty()) << pasta.Dialogos().Textos().join('|').toStdString();
}

TEST_F(Busca, SufixoDaEmpresaETabelaAcompanhada) {
  // ARQLOCAL does not list FORNEC: the company's EMP_PAT completes the name.
  TNelClientDataSet empresa;
  empresa.FieldDefs().Add("EMP_PAT", ftString, 10);
  empresa.CreateDataSet();
  empresa.Append();
  // The blank at the end is part of the test: the suffix must come out as _002, or the table name
  // would be wrong.
  empresa.FieldByName("EMP_PAT").SetAsString("_002 ");
  empresa.Post();
  pesquisa->SetTabelaEmpresa(&empresa);
  pesquisa->SetBuscaSQL({});
  pesquisa->SetBuscaTabela("FORNEC");
  ComBusca([&](TfrmCpoBusca& f) {
    EXPECT_EQ(f.sEmpresa(), "_002");
    EXPECT_EQ(Linhas(f.QryBusca).first(), "SELECT CODCLI, NOME FROM FORNEC_002");
    EXPECT_EQ(Coluna(f.QryBusca, "CODCLI"), QStringList{"F1"});
  });

  // The table given in BuscaTable is located on opening and follows the confirmed row.
  TNelClientDataSet clientes;
  clientes.FieldDefs().Add("CODCLI", ftString, 10);
  clientes.CreateDataSet();
  for (const char* codigo : {"A", "B", "C"}) {
    clientes.Append();
    clientes.FieldByName("CODCLI").SetAsString(codigo);
    clientes.Post();
  }
  // After the loop the current row is C, the last one added, and that is where the search is
  // expected to open.
  pesquisa->SetBuscaTable(&clientes);
  pesquisa->SetBuscaTabela("ENTIDADE");
  pesquisa->SetBuscaSQL(kClientes);
  pesquisa->SetBuscaCampo("CODCLI");
  ComBusca([&](TfrmCpoBusca& f) {
    // The company table with _002 is still set, so this also shows that a name found in ARQLOCAL
    // comes before EMP_PAT.
    EXPECT_EQ(f.sEmpresa(), "_001");  // ARQLOCAL lists ENTIDADE_001
    EXPECT_EQ(f.QryBusca.FieldByName("CODCLI").AsString(), "C");
    f.DBGrid1->setFocus();
    f.DBGrid1->setCurrentIndex(f.DBGrid1->model()->index(1, 0));
    QTest::keyClick(f.DBGrid1, Qt::Key_Enter);
  });
  // Row 1 of the grid is B; confirming it moves this table from C to B with no handler set.
  EXPECT_EQ(clientes.FieldByName("CODCLI").AsString(), "B");
}

TEST_F(Busca, RetratoDaPesquisaDeClientes) {
  ComBusca([&](TfrmCpoBusca& f) {
    f.CbTipo->setCurrentIndex(1);
    f.CbCaption->setCurrentIndex(1);
    f.CbChave->setCurrentIndex(1);
    QTest::keyClicks(f.EdtBusca, "JO");
    QTest::mouseClick(f.imgConsulta, Qt::LeftButton);
    // What the operator reads in the grid: its titles and every name containing "JO".
    const QAbstractItemModel* modelo = f.DBGrid1->model();
    QStringList titulos, nomes;
    for (int c = 0; c < modelo->columnCount(); ++c) titulos << modelo->headerData(c, Qt::Horizontal).toString();
    ASSERT_EQ(titulos, (QStringList{"NOME", "CODCLI"}));  // the key chosen goes first
    for (int r = 0; r < modelo->rowCount(); ++r) nomes << modelo->index(r, 0).data().toString();
    // No filter is set here, so MARIA JOSE of company 002 is listed too.
    EXPECT_EQ(nomes, (QStringList{"JOANA D'ARC", "JOAO DA SILVA", "JORGE AMADO", "MARIA JOSE"}));  // by name
    const QString sArquivo = PastaBuild() + "/tests/pesquisa/pesquisa_clientes.png";
    // Saving does not create folders, so the path has to exist first. The picture is only written,
    // not compared; the contents are checked through the model above.
    QDir().mkpath(PastaBuild() + "/tests/pesquisa");
    EXPECT_TRUE(f.grab().save(sArquivo));
  });
}
}  // namespace
