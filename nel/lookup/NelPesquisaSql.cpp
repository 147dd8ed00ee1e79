#include "NelPesquisaSql.h"

#include "NelSqlTexto.h"

QString PadraoBusca(int iTipo, const QString& sTexto) {
  if (iTipo == tbContendo) return QStringLiteral("%") + sTexto + QStringLiteral("%");
  return sTexto + QStringLiteral("%");
}

QString CondicaoBusca(const QString& sColuna, int iTipo, const QString& sTexto) {
  return QStringLiteral("UPPER(") + sColuna + QStringLiteral(") LIKE ") + QuotedStr(PadraoBusca(iTipo, sTexto));
}

QStringList SeparaUnion(const QString& sSQL, const QString& sPalavra) {
  if (sPalavra.isEmpty()) return {sSQL};
  return sSQL.split(sPalavra);
}

namespace {
// "WHERE " and the Filtro lines, "WHERE 1 = 1" without a Filtro, or nothing
// when the statement brings its own WHERE (the Filtro is then ignored).
QString ClausulaWhere(const QString& sParte, const QStringList& where) {
  if (sParte.contains(QStringLiteral("WHERE "))) return QString();
  // A Filtro of blank lines would leave a bare "WHERE ": it counts as none.
  if (where.join(QString()).trimmed().isEmpty()) return QStringLiteral("WHERE 1 = 1");
  return QStringLiteral("WHERE ") + where.join(QLatin1Char('\n'));
}

QStringList Linhas(const QString& texto) { return texto.split(QLatin1Char('\n')); }
}  // namespace

QStringList MontaSqlBusca(const TDadosBusca& dados) {
  QStringList sql;
  for (const QString& linha : dados.SQL) sql << Linhas(QString(linha).remove(QLatin1Char('\r')));
  const QString texto = sql.join(QLatin1Char('\n'));
  if (texto.trimmed().isEmpty()) return {};

  const bool bTemTexto = !dados.Texto.trimmed().isEmpty();
  const QString sCondicao = QStringLiteral("AND ") + CondicaoBusca(dados.Coluna, dados.Tipo, dados.Texto);
  QStringList linhas;

  if (texto.contains(QStringLiteral("UNION"))) {
    const QString sPalavra =
        texto.trimmed().contains(QStringLiteral("UNION ALL")) ? QStringLiteral("UNION ALL") : QStringLiteral("UNION");
    QStringList partes;
    for (const QString& parte : SeparaUnion(texto, sPalavra))
      if (!parte.trimmed().isEmpty()) partes << parte.trimmed();
    // Each part gets its own WHERE and condition; a UNION takes no ORDER BY.
    for (int i = 0; i < partes.size(); ++i) {
      linhas << Linhas(partes[i]);
      const QString sWhere = ClausulaWhere(partes[i], dados.Where);
      if (!sWhere.isEmpty()) linhas << Linhas(sWhere);
      if (bTemTexto) linhas << sCondicao;
      if (i < partes.size() - 1) linhas << sPalavra;
    }
    return linhas;
  }

  linhas << sql;
  linhas << Linhas(ClausulaWhere(texto, dados.Where));  // an empty line when the statement has its WHERE
  if (bTemTexto) linhas << sCondicao;
  if (!dados.Ordem.isEmpty()) linhas << QStringLiteral(" ORDER BY ") + dados.Ordem;
  return linhas;
}

QString SqlSufixoEmpresa(const QString& sTabela) {
  return QStringLiteral(" SELECT ARQUIVO FROM ARQLOCAL WHERE ARQUIVO LIKE ") + QuotedStr(sTabela.toUpper() + "_%") +
         QStringLiteral(" AND UDF_LEN(ARQUIVO) = (UDF_LEN(") + QuotedStr(sTabela) + QStringLiteral(")+4) ") +
         QStringLiteral(" ORDER BY ARQUIVO DESCENDING ");
}

QString SufixoDoArquivo(const QString& sArquivo) { return sArquivo.trimmed().right(4); }

QStringList SqlTemAcesso(const QString& sForm, const QString& sUsuario) {
  return {QStringLiteral("SELECT ACESSO_USUARIOS.NOME, ACESSO_USUARIOS.TIPO, ACESSO_MENU.DESCRICAO "),
          QStringLiteral("FROM ACESSO "),
          QStringLiteral("INNER JOIN ACESSO_USUARIOS ON (ACESSO.USUARIO = ACESSO_USUARIOS.CODIGO) "),
          QStringLiteral("INNER JOIN ACESSO_MENU ON (ACESSO.LOCAL = ACESSO_MENU.NIVEL) "),
          QStringLiteral("WHERE ACESSO_USUARIOS.NOME = ") + QuotedStr(sUsuario),
          QStringLiteral("AND UPPER(ACESSO_MENU.NOME_FORM) = ") + QuotedStr(sForm.toUpper()),
          QStringLiteral("AND ACESSO.ALTERA  = ") + QuotedStr(QStringLiteral("Sim"))};
}

QString SqlPesquisa(const QString& sTabela) {
  return QStringLiteral("SELECT * FROM PESQUISA WHERE PESQ_TAB = ") + QuotedStr(sTabela);
}

QString JuntaSelecao(const QStringList& valores) {
  // Each value is a full literal (quotes doubled) so that the caller's
  // IN ('...') cannot be broken by a value holding a quote.
  QStringList literais;
  for (const QString& valor : valores) literais << QuotedStr(valor);
  const QString sLista = literais.join(QLatin1Char(','));
  return sLista.size() >= 2 ? sLista.mid(1, sLista.size() - 2) : QString();
}

QStringList MontaCondicao(const QString& sPrefixo, const QString& sColuna, const QString& sTexto) {
  QString sResto = QString(sTexto).replace(QLatin1Char('-'), QLatin1Char(' '));
  const int iPalavras = sResto.count(QLatin1Char(' ')) + 1;
  const QString sUpper = QStringLiteral(" (UPPER(") + sColuna + QStringLiteral(") LIKE UPPER(");
  QStringList linhas;
  for (int j = 0; j < iPalavras; ++j) {
    // Trimming the rest can leave a word without a blank after it: it is empty
    // and the rest stays whole (so "ab  cd" gives ab, an empty word, cd).
    const int iBranco = sResto.indexOf(QLatin1Char(' '));
    const QString sPalavra = (j == iPalavras - 1 ? sResto : sResto.left(qMax(iBranco, 0))).trimmed();
    sResto = sResto.mid(iBranco + 1).trimmed();
    linhas << (j == 0 ? sPrefixo : QStringLiteral("AND")) + QStringLiteral(" (")
           << sUpper + QuotedStr(QLatin1Char('%') + sPalavra) + QStringLiteral(")) OR")
           << sUpper + QuotedStr(sPalavra + QLatin1Char('%')) + QStringLiteral(")) OR")
           << sUpper + QuotedStr(QLatin1Char('%') + sPalavra + QLatin1Char('%')) + QStringLiteral("))")
           << QStringLiteral(")");
  }
  return linhas;
}

bool TemWhere(const QString& sSQL) {
  const QString sTexto = sSQL.toUpper();
  int iNivel = 0;
  bool bLiteral = false;
  for (int i = 0; i < sTexto.size(); ++i) {
    const QChar c = sTexto[i];
    if (c == QLatin1Char('\'')) bLiteral = !bLiteral;  // '' inside a literal toggles twice
    if (bLiteral) continue;
    if (c == QLatin1Char('('))
      ++iNivel;
    else if (c == QLatin1Char(')'))
      --iNivel;
    else if (iNivel == 0 && sTexto.mid(i, 5) == QLatin1String("WHERE") &&
             (i == 0 || !(sTexto[i - 1].isLetterOrNumber() || sTexto[i - 1] == QLatin1Char('_'))) &&
             (i + 5 >= sTexto.size() || !(sTexto[i + 5].isLetterOrNumber() || sTexto[i + 5] == QLatin1Char('_'))))
      return true;
  }
  return false;
}
