// The demo's whole loop run twice from the same start, once under C and once
// under the office's locale (pt_BR, what every Brazilian desktop has): what
// reaches a machine (partner files, Pier8 request bodies, the workbook's XML,
// the numbers written back into the ERP) is the same byte for byte.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <clocale>
#include <string>

#include "LeituraExportacao.h"
#include "NelDemo.h"
#include "NelTestSupport.h"
#include "Pier8Servidores.h"
#include "SimuladorArmazem.h"

namespace {
const QString kC = QStringLiteral("C.UTF-8");
const QString kPtBr = QStringLiteral("pt_BR.UTF-8");

// Numbers of every kind the engine and the exports meet: exact decimals, a
// double computed by the server and a double turned into text by the server.
const char* kSqlNumeros =
    "SELECT CODIGO, PESO, PRECO, CAST(PRECO AS DOUBLE PRECISION) / 3 AS TERCO, "
    "CAST(CAST(PESO AS DOUBLE PRECISION) / 7 AS VARCHAR(40)) AS TEXTO FROM PRODUTO_001 ORDER BY CODIGO";

void CopiaPasta(const QString& de, const QString& para) {
  QDir().mkpath(para);
  for (QDirIterator it(de, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
       it.hasNext();) {
    const QString origem = it.next();
    const QString destino = para + QLatin1Char('/') + QDir(de).relativeFilePath(origem);
    QDir().mkpath(QFileInfo(destino).path());
    QFile::copy(origem, destino);
  }
}

// Every file of a folder tree, by its name relative to the home.
void JuntaArquivos(const QString& home, const QString& pasta, QMap<QString, QByteArray>& saidas) {
  for (QDirIterator it(home + QLatin1Char('/') + pasta, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
    QFile f(it.next());
    if (f.open(QIODevice::ReadOnly)) saidas[QDir(home).relativeFilePath(f.fileName())] = f.readAll();
  }
}

// With NEL_SAIDAS_LACO set, the outputs of the run under C are also written
// below that folder (one file per output), so two builds can be compared with
// `diff -r` (a restructuring must leave every byte a partner sees as it was).
void GuardaSaidas(const QMap<QString, QByteArray>& saidas) {
  const QString pasta = qEnvironmentVariable("NEL_SAIDAS_LACO");
  if (pasta.isEmpty()) return;
  for (auto it = saidas.begin(); it != saidas.end(); ++it) {
    const QString nome = pasta + QLatin1Char('/') + QString(it.key()).replace(QLatin1Char(' '), QLatin1Char('_'));
    QDir().mkpath(QFileInfo(nome).path());
    QFile f(nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << nome.toStdString();
    f.write(it.value());
  }
}

class LocaleDoLaco : public ::testing::Test {
 protected:
  // nel-edi with LC_ALL and LANG set to `locale`; its standard output.
  static QByteArray Roda(const QString& home, const QString& locale, const QStringList& args) {
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("LC_ALL", locale);
    ambiente.insert("LANG", locale);
    p.setProcessEnvironment(ambiente);
    p.start(NEL_EDI_EXE, QStringList{"--home", home} + args);
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(300000)) << args.join(' ').toStdString();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << args.join(' ').toStdString();
    EXPECT_LE(p.exitCode(), 1) << args.join(' ').toStdString() << ": " << p.readAllStandardError().toStdString();
    // Paths printed name the run's own home.
    return p.readAllStandardOutput().replace(QDir::toNativeSeparators(home).toLocal8Bit(), "<home>");
  }

  // The parts of a workbook; the creation time of docProps/core.xml is the run's own.
  static void JuntaPlanilha(const QString& arquivo, const QString& nome, QMap<QString, QByteArray>& saidas) {
    QByteArray lista = ParteDoPacote(arquivo, "[Content_Types].xml");
    static const QRegularExpression partes("PartName=\"/([^\"]+)\"");
    for (auto it = partes.globalMatch(QString::fromUtf8(lista)); it.hasNext();) {
      const QString parte = it.next().captured(1);
      if (parte != QLatin1String("docProps/core.xml")) saidas[nome + "!" + parte] = ParteDoPacote(arquivo, parte);
    }
  }

  // The loop of scripts/demo, with its own simulators, and the exports.
  QMap<QString, QByteArray> Laco(const QString& home, const QString& locale) {
    QMap<QString, QByteArray> saidas;
    TSimuladorPier8 pier8;
    TSimuladorArmazem armazem("armazem", "s3nha-do-teste");
    EXPECT_TRUE(pier8.Pronto());
    EXPECT_GT(armazem.Porta, 0);
    QFile arquivoIni(home + "/EDI.ini");
    arquivoIni.open(QIODevice::ReadOnly);
    QString ini = QString::fromLatin1(arquivoIni.readAll());
    arquivoIni.close();
    ini.replace(QRegularExpression("URL=[^\r\n]*"), "URL=" + pier8.URL);
    ini.replace(QRegularExpression("CertificadoCA=[^\r\n]*"), "CertificadoCA=" + pier8.CertificadoCA);
    ini.replace(QRegularExpression("^Porta=[^\r\n]*", QRegularExpression::MultilineOption),
                "Porta=" + QString::number(armazem.Porta));
    ini.replace(QRegularExpression("^Senha=[^\r\n]*", QRegularExpression::MultilineOption), "Senha=s3nha-do-teste");
    arquivoIni.open(QIODevice::WriteOnly | QIODevice::Truncate);
    arquivoIni.write(ini.toLatin1());
    arquivoIni.close();

    for (const char* rodada : {"1", "2"})
      saidas[QString("transmitir %1").arg(rodada)] = Roda(home, locale, {"pier8", "transmitir", "--continuar", "sim"});
    for (const QJsonObject& r : pier8.Requisicoes())
      saidas[QString("pier8 %1 %2").arg(r["seq"].toInt(), 3, 10, QChar('0')).arg(r["pedido"].toString())] =
          pier8.Corpo(r);
    saidas["consultar txt"] = Roda(home, locale, {"pier8", "consultar", "--pedidos", "todos"});
    Roda(home, locale, {"pier8", "consultar", "--pedidos", "todos", "--formato", "xlsx", "--saida", home + "/p.xlsx"});
    JuntaPlanilha(home + "/p.xlsx", "pedidos.xlsx", saidas);
    saidas["numeros txt"] = Roda(home, locale, {"sql", "-e", kSqlNumeros});
    Roda(home, locale, {"sql", "-e", kSqlNumeros, "--formato", "xlsx", "--saida", home + "/n.xlsx"});
    JuntaPlanilha(home + "/n.xlsx", "numeros.xlsx", saidas);

    for (const char* tipo : {"mercadorias", "notas-compra", "pedidos", "notas-saida"}) {
      saidas[QString("gerar %1").arg(tipo)] = Roda(home, locale, {"armazem", "gerar", tipo, "--selecionar", "todos"});
      JuntaArquivos(home, "Gerados", saidas);
      saidas[QString("enviar %1").arg(tipo)] = Roda(home, locale, {"armazem", "enviar", tipo});
    }
    saidas["sincronizar pedidos"] = Roda(home, locale, {"armazem", "sincronizar", "pedidos"});
    saidas["sincronizar notas-compra"] =
        Roda(home, locale, {"armazem", "sincronizar", "notas-compra", "--sinc-estoque"});
    saidas["erp"] = Roda(home, locale,
                         {"sql", "-e",
                          "SELECT P.NUMERO, P.STATUS, P.STATUS_EDI, I.ITEM, I.QTDE, I.QTDE_F FROM PEDIDO_001 P "
                          "JOIN PED_ITEN_001 I ON I.NUMERO = P.NUMERO ORDER BY P.NUMERO, I.ITEM"});
    saidas["estoque"] = Roda(home, locale,
                             {"sql", "-e",
                              "SELECT CODIGO, COR, TAM, DEPOSITO, LOTE, QUANTIDADE FROM PA_ITEN_001 "
                              "ORDER BY CODIGO, COR, TAM, DEPOSITO, LOTE"});
    JuntaArquivos(home, "Enviados", saidas);
    return saidas;
  }

  TPastaTeste c, ptBr;
};
}  // namespace

TEST_F(LocaleDoLaco, WhatReachesAMachineIsTheSameUnderPtBrAndUnderC) {
  // Without the locale on the machine both runs would be "C" and prove nothing.
  const std::string antes = std::setlocale(LC_ALL, nullptr);
  const bool existe = std::setlocale(LC_ALL, kPtBr.toLatin1().constData()) != nullptr;
  std::setlocale(LC_ALL, antes.c_str());
  ASSERT_TRUE(existe) << "pt_BR.UTF-8 missing: scripts/setup generates it";
  CriaBaseDemo(c.Caminho());
  CopiaPasta(c.Caminho(), ptBr.Caminho());
  QByteArray ini = ptBr.LeArquivo("EDI.ini");
  ini.replace(QDir::toNativeSeparators(c.Caminho()).toLocal8Bit(),
              QDir::toNativeSeparators(ptBr.Caminho()).toLocal8Bit());
  ptBr.EscreveArquivo("EDI.ini", ini);

  const QMap<QString, QByteArray> emC = Laco(c.Caminho(), kC);
  const QMap<QString, QByteArray> emPtBr = Laco(ptBr.Caminho(), kPtBr);

  // The loop did reach every kind of output.
  const QStringList nomes = emC.keys();
  for (const QString& esperado : {"pier8 ", "pedidos.xlsx!xl/worksheets/sheet1.xml",
                                  "numeros.xlsx!xl/worksheets/sheet1.xml", "Gerados/", "Enviados/"})
    EXPECT_TRUE(nomes.join('\n').contains(esperado)) << esperado.toStdString() << " in\n"
                                                     << nomes.join('\n').toStdString();
  EXPECT_EQ(emPtBr.keys(), nomes);
  GuardaSaidas(emC);
  for (const QString& nome : nomes) EXPECT_EQ(emPtBr.value(nome), emC.value(nome)) << nome.toStdString();
  // And what both wrote is the form a reader program takes.
  for (const QString& planilha : {"pedidos.xlsx", "numeros.xlsx"}) {
    const QByteArray folha = emPtBr.value(planilha + "!xl/worksheets/sheet1.xml");
    EXPECT_EQ(NumerosForaDoPadrao(folha), QStringList()) << folha.toStdString();
  }
}
