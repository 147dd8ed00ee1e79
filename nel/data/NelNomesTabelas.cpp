/*
 * Resolves base table names to the names listed in ARQLOCAL, with the suffix in FEmpresaPat where
 * the list has no match. CarregaArqLocal reads the list from the database; the lookups work on the
 * copy given to the constructor. TrocaMarcadores replaces each {name} of a statement through
 * ArqLocal, which relies on the list being in ascending order, while DBLocal compares roots found
 * by NmRaiz.
 */
#include "NelNomesTabelas.h"

#include "NelQuery.h"

namespace {
// SQL's LIKE without ESCAPE: "_" stands for one character, "%" for any run.
bool ComoLike(QStringView texto, QStringView padrao) {
  if (padrao.isEmpty()) return texto.isEmpty();
  if (padrao.front() == QLatin1Char('%')) {
    // The end position is included so that "%" can also stand for an empty run: "AB" fits "AB%".
    for (qsizetype i = 0; i <= texto.size(); ++i)
      if (ComoLike(texto.mid(i), padrao.mid(1))) return true;
    return false;
  }
  if (texto.isEmpty()) return false;
  if (padrao.front() != QLatin1Char('_') && padrao.front() != texto.front()) return false;
  return ComoLike(texto.mid(1), padrao.mid(1));
}

// SQL's "=" on text: trailing blanks do not count.
QStringView SemBrancosFinais(QStringView texto) {
  while (!texto.isEmpty() && texto.back() == QLatin1Char(' ')) texto.chop(1);
  return texto;
}
}  // namespace

TNomesTabelas::TNomesTabelas(QString sEmpresaPat, QStringList arqLocal)
    : FEmpresaPat(std::move(sEmpresaPat)), FArqLocal(std::move(arqLocal)) {}

QStringList TNomesTabelas::SqlArqLocal() {
  return {QStringLiteral("SELECT ARQUIVO "), QStringLiteral("FROM ARQLOCAL"), QStringLiteral("ORDER BY ARQUIVO")};
}

QStringList TNomesTabelas::CarregaArqLocal(TNelDatabase* base) {
  TNelQuery qry;
  qry.SetDatabase(base);
  for (const QString& linha : SqlArqLocal()) qry.SQL().Add(linha);
  qry.Open();
  QStringList arquivos;
  for (qry.First(); !qry.Eof(); qry.Next()) arquivos << qry.FieldByName(QStringLiteral("ARQUIVO")).AsString();
  return arquivos;
}

QString TNomesTabelas::NmRaiz(const QString& sNmArquivo) {
  const qsizetype n = sNmArquivo.size();
  // The root is cut only before "_" and a three-character number: PEDIDO_001 gives PEDIDO, while
  // PEDIDO_999 and PEDIDO_ABC come back whole.
  if (n < 4 || sNmArquivo[n - 4] != QLatin1Char('_')) return sNmArquivo;
  bool numero = false;
  const int sufixo = sNmArquivo.right(3).toInt(&numero);
  return numero && sufixo != 999 ? sNmArquivo.left(n - 4) : sNmArquivo;
}

QString TNomesTabelas::DBLocal(const QString& sTabela) const {
  // With a blank suffix the list is not consulted at all.
  if (FEmpresaPat.trimmed().isEmpty()) return sTabela + QStringLiteral("_001");
  const QString raiz = sTabela.toUpper();
  // The first entry with the same root wins here, whereas ArqLocal searches from the end.
  for (const QString& arquivo : FArqLocal)
    if (NmRaiz(arquivo).toUpper() == raiz) return arquivo;
  return sTabela + FEmpresaPat;
}

QString TNomesTabelas::ArqLocal(const QString& sNome) const {
  const QString padrao = sNome.toUpper() + QStringLiteral("_%");
  // The list is in ARQUIVO order: the last row that fits is the greatest.
  for (qsizetype i = FArqLocal.size() - 1; i >= 0; --i) {
    const QString& arquivo = FArqLocal[i];
    // In LIKE the "_" of the pattern fits any character, and "%" any length; the size test narrows
    // this to exactly four characters after the name, as in PEDIDO_002 for PEDIDO (10 = 6 + 4).
    const bool copia = arquivo.size() == sNome.size() + 4 && ComoLike(arquivo, padrao);
    if (copia || SemBrancosFinais(arquivo) == sNome) return arquivo.trimmed();
  }
  return QString();
}

QString TNomesTabelas::TrocaMarcadores(QString sSQL, TSemArqLocal semArqLocal) const {
  qsizetype inicio = 0;
  for (;;) {
    const qsizetype abre = sSQL.indexOf(QLatin1Char('{'), inicio);
    if (abre < 0) break;
    // A stray "}" before the "{" must not stop the walk nor make it loop for ever.
    const qsizetype fecha = sSQL.indexOf(QLatin1Char('}'), abre + 1);
    // An unclosed "{" ends the walk and leaves the rest of the statement as it stands.
    if (fecha < 0) break;
    const QString sNome = sSQL.mid(abre + 1, fecha - abre - 1).trimmed();
    sSQL.remove(abre, fecha - abre + 1);
    QString sTabela;
    if (!sNome.isEmpty()) {
      sTabela = ArqLocal(sNome);
      // In any other mode a name not found leaves nothing in place of its marker.
      if (sTabela.isEmpty() && semArqLocal == NomeComSufixo) sTabela = sNome + FEmpresaPat.trimmed();
      sSQL.insert(abre, sTabela);
    }
    // The walk resumes after the inserted name, so that name is not searched for markers. In "FROM
    // {PEDIDO} P" the marker is at 5; PEDIDO_002 has 10 characters, so the search goes on at 15.
    inicio = abre + sTabela.size();
  }
  return sSQL;
}
