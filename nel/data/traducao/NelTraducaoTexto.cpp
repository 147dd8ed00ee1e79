/*
 * Converts the callers' 1-based positions to QString's 0-based ones inside each function, so a
 * result of Pos can go straight into Copia or CopiaDe. Searches that ignore case run on an
 * upper-cased copy of equal length, while replacement cuts its pieces from the original text. The
 * functions keep no state and return new values.
 */
#include "NelTraducaoTexto.h"

#include <QSet>

#include "NelExcecao.h"
#include "NelTraducaoMensagens.h"

namespace NelTexto {

qsizetype Pos(const QString& sub, const QString& s, qsizetype inicio) {
  if (sub.isEmpty() || inicio > s.size()) return 0;
  if (inicio < 1) inicio = 1;
  // indexOf answers -1 when nothing is found, so adding 1 yields the 0 callers test for; "b" in
  // "ab" is index 1, returned as 2.
  return s.indexOf(sub, inicio - 1, Qt::CaseSensitive) + 1;
}

qsizetype PosMaiusc(const QString& sub, const QString& s, qsizetype inicio) {
  return Pos(Maiusculas(sub), Maiusculas(s), inicio);
}

QString Copia(const QString& s, qsizetype indice, qsizetype qtde) {
  if (indice < 1) indice = 1;
  if (qtde < 1 || indice > s.size()) return QString();
  return s.mid(indice - 1, qtde);
}

QString CopiaDe(const QString& s, qsizetype indice) {
  if (indice < 1) indice = 1;
  if (indice > s.size()) return QString();
  return s.mid(indice - 1);
}

QString Maiusculas(const QString& s) {
  QString r = s;
  for (QChar& c : r) {
    // Half a surrogate pair has no case of its own, so such characters stay as they are.
    if (c.isSurrogate()) continue;
    c = c.toUpper();
  }
  return r;
}

QString Apara(const QString& s) {
  qsizetype i = 0, f = s.size();
  while (i < f && s[i].unicode() <= 0x20) ++i;
  while (f > i && s[f - 1].unicode() <= 0x20) --f;
  return s.mid(i, f - i);
}

QString Substitui(const QString& s, const QString& de, const QString& para, bool todas, bool qualquerCaixa) {
  if (de.isEmpty()) return s;
  const QString busca = qualquerCaixa ? Maiusculas(s) : s;
  const QString padrao = qualquerCaixa ? Maiusculas(de) : de;
  QString r;
  qsizetype inicio = 0;
  while (true) {
    const qsizetype i = busca.indexOf(padrao, inicio, Qt::CaseSensitive);
    if (i < 0) break;
    r += QStringView(s).mid(inicio, i - inicio);
    r += para;
    // Continues after the match in the source, never inside para: "aa" in "aaa" matches once and
    // leaves the last "a".
    inicio = i + de.size();
    if (!todas) break;
  }
  r += QStringView(s).mid(inicio);
  return r;
}

QString TextoComoLinhas(const QString& texto) {
  QString r;
  r.reserve(texto.size() + 2);
  qsizetype i = 0;
  const qsizetype n = texto.size();
  while (i < n) {
    const QChar c = texto[i];
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
      r += QLatin1String("\r\n");
      // Skips the LF of a CR LF pair, which would otherwise count as a second, empty line.
      if (c == QLatin1Char('\r') && i + 1 < n && texto[i + 1] == QLatin1Char('\n')) ++i;
    } else {
      r += c;
    }
    ++i;
  }
  if (!r.isEmpty() && !r.endsWith(QLatin1String("\r\n"))) r += QLatin1String("\r\n");
  return r;
}

QString CaracteresLivres(const QString& texto, int n) {
  QSet<char16_t> usados;
  for (const QChar c : texto)
    if (c.unicode() >= 0xE000 && c.unicode() <= 0xF8FF) usados.insert(c.unicode());
  QString r;
  for (char16_t c = 0xE000; c <= 0xF8FF && r.size() < n; ++c)
    if (!usados.contains(c)) r += QChar(c);
  // The range holds 6400 characters, so a larger n always throws.
  if (r.size() < n) throw ENelErro(NelMensagens::SemMarcaLivre());
  return r;
}

}  // namespace NelTexto
