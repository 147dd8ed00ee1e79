/*
 * Gives each warehouse test a newly created demo base with an engine and pages started on it, and
 * the means to change and inspect the result. SetUp builds in order of dependency, from clock and
 * base to engine and pages, and TearDown releases pages and engine in reverse. Tests write through
 * the shared connection and read back through a second one or the log.
 */
#include "ArmazemTeste.h"

#include <QDir>
#include <QFile>

#include "NelDatabase.h"
#include "NelDemo.h"
#include "NelPastas.h"
#include "NelQuery.h"
#include "NelRelogio.h"

void ArmazemTeste::SetUp() {
  DefineRelogio([] { return QDateTime(QDate(2026, 12, 1), QTime(14, 5, 9)); });
  CriaBaseDemo(home.Caminho());
  ASSERT_TRUE(dados.ConectaBase(CaminhoNaHome("EDI.ini")));
  motor = std::make_unique<TCorpEM>(dados.NelDatabase);
  ASSERT_TRUE(motor->BuscaDadosINI());
  motor->CarregaArqLocal();
  motor->CarregaParametros();
  motor->DefineEsperaListagem({50, {}});
  paginas = std::make_unique<TArmazemPaginas>(*motor);
}

void ArmazemTeste::TearDown() {
  paginas.reset();
  motor.reset();
  DefineRelogio({});
}

void ArmazemTeste::Executa(const QString& sql) {
  TNelQuery q;
  q.SetDatabase(dados.NelDatabase);
  q.SQL().Add(sql);
  q.ExecSQL();
  // Without this commit the second connection of LeConfirmado would not see the change.
  dados.NelDatabase->CommitRetaining();
}

QString ArmazemTeste::LeConfirmado(const QString& sql) {
  TNelDatabase outra;
  outra.SetDriverName(dados.NelDatabase->DriverName());
  outra.SetDatabase(dados.NelDatabase->Database());
  outra.SetUser(dados.NelDatabase->User());
  outra.SetConnected(true);
  TNelQuery q;
  q.SetDatabase(&outra);
  q.SQL().Add(sql);
  q.Open();
  // The marker keeps a query without rows apart from a first value that is empty text.
  const QString valor = q.IsEmpty() ? QStringLiteral("<sem linhas>") : q.Fields()[0].AsString();
  q.Close();
  outra.SetConnected(false);
  return valor;
}

QStringList ArmazemTeste::LinhasLog() const {
  QStringList linhas;
  const QDir pasta(CaminhoNaHome("Log"));
  for (const QString& nome : pasta.entryList({"NelEDI_*.log"})) {
    QFile f(pasta.filePath(nome));
    if (!f.open(QIODevice::ReadOnly)) continue;
    // In a line without a bar indexOf gives -1, so mid(0) keeps the whole line.
    for (const QString& l : QString::fromLatin1(f.readAll()).split("\r\n", Qt::SkipEmptyParts))
      linhas << l.mid(l.indexOf('|') + 1);
  }
  return linhas;
}

QStringList Marca(TNelRecordSet& dados, const QString& campo, const QStringList& chaves) {
  QStringList recusados, ausentes;
  TArmazemPaginas::MarcaPorChave(dados, campo, chaves, recusados, ausentes);
  EXPECT_TRUE(ausentes.isEmpty()) << ausentes.join(',').toStdString();
  return recusados;
}

// Latin-1 and Windows-1252 agree on the accented Portuguese letters; they differ at bytes 0x80 to
// 0x9F, so a euro sign or curly quote cannot be produced here.
QByteArray Ansi(const char* utf8) { return QString::fromUtf8(utf8).toLatin1(); }
