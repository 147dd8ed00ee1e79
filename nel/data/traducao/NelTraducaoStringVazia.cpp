// Oracle stores the empty string as NULL, so comparisons with '' never hold
// there: they become IS NULL / IS NOT NULL. The SET of an UPDATE keeps its ''.
#include "NelTraducao.h"
#include "NelTraducaoGuarda.h"
#include "NelTraducaoTexto.h"

using namespace NelTexto;

QString TrataStringVazia(const QString& sql) {
  const TLiteraisGuardados literais(sql);
  return literais.Devolve(TrataStringVazia(literais.Texto(), literais.Marca(QStringLiteral("''"))));
}

QString TrataStringVazia(const QString& sql, QChar vazio) {
  if (vazio.isNull()) return sql;  // no '' to compare with
  const QString v(vazio);
  QString s = TodasQualquerCaixa(sql, QStringLiteral("<> ") + v, QStringLiteral(" IS NOT NULL "));
  s = TodasQualquerCaixa(s, QStringLiteral("<>") + v, QStringLiteral(" IS NOT NULL "));
  if (!Pos(v, s)) return s;

  const QString us = Maiusculas(s);
  auto tem = [&](const char* palavra) { return Pos(QLatin1String(palavra), us) > 0; };
  QString cabeca, corpo = s;
  if (((tem("UPDATE") && tem("SET")) || (tem("DELETE") && tem("FROM"))) && tem("WHERE")) {
    const qsizetype w = Pos(QStringLiteral("WHERE"), us);
    cabeca = Copia(s, 1, w - 1);
    corpo = CopiaDe(s, w);
    // The final line break leaves with the head split; nothing else is cut.
    if (corpo.endsWith(QLatin1String("\r\n"))) corpo.chop(2);
  }
  // Every round removes one "=", so it ends.
  while (true) {
    qsizetype k = Pos(QStringLiteral("= ") + v, corpo), largura = 3;
    if (k == 0) {
      k = Pos(QStringLiteral("=") + v, corpo);
      largura = 2;
    }
    if (k == 0) break;
    const QChar antes = k > 1 ? corpo[k - 2] : QChar();
    if (antes == QLatin1Char('>') || antes == QLatin1Char('<'))
      corpo = Copia(corpo, 1, k - 2) + QStringLiteral(" IS NOT NULL ") + CopiaDe(corpo, k + largura);
    else
      corpo = Copia(corpo, 1, k - 1) + QStringLiteral(" IS NULL ") + CopiaDe(corpo, k + largura);
  }
  return cabeca + corpo;
}
