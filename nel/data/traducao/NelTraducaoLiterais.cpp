// The literal pass: month-first date literals into the server's order, day
// differences and weekdays into casts, and NEL_BLOB unwrapped (Oracle: read
// through dbms_lob.substr).
#include <QDate>

#include "NelTraducao.h"
#include "NelTraducaoTexto.h"

using namespace NelTexto;

namespace {

// A piece of a date literal: trimmed, all digits ("" counts as 0); -1 when not a number.
int Pedaco(const QString& literal, qsizetype inicio, qsizetype qtde) {
  const QString p = Apara(Copia(literal, inicio, qtde));
  int valor = 0;
  for (const QChar c : p) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
    valor = valor * 10 + (c.unicode() - '0');
  }
  return valor;
}

bool DataValida(int ano, int mes, int dia) {
  if (ano < 1 || ano > 9999 || mes < 1 || mes > 12 || dia < 1) return false;
  return dia <= QDate(ano, mes, 1).daysInMonth();
}

bool HoraValida(int h, int m, int s) {
  if (h == 24) return m == 0 && s == 0;
  return h >= 0 && h < 24 && m >= 0 && m < 60 && s >= 0 && s < 60;
}

// The server's spelling of a month-first literal; "" when it is not a valid date.
// On Oracle the day-month slash is the mark, so a rewritten literal is never
// taken for a month-first one again by a later replacement.
QString DataNoServidor(const QString& c, const QString& driver, QChar marca) {
  const bool soData = c.size() == 10 && c.count(QLatin1Char('/')) == 2;
  const bool dataHora = c.size() == 19 && c.count(QLatin1Char('/')) == 2 && c.contains(QLatin1Char(':'));
  if (!soData && !dataHora) return QString();
  const int mes = Pedaco(c, 1, 2), dia = Pedaco(c, 4, 2), ano = Pedaco(c, 7, 4);
  if (!DataValida(ano, mes, dia)) return QString();
  int h = 0, mi = 0, s = 0;
  if (dataHora) {
    h = Pedaco(c, 12, 2), mi = Pedaco(c, 15, 2), s = Pedaco(c, 18, 2);
    if (!HoraValida(h, mi, s)) return QString();
  }
  const QString hora = dataHora ? QStringLiteral(" %1:%2:%3").arg(h).arg(mi).arg(s) : QString();
  if (driver == QLatin1String("Ora"))
    return QStringLiteral("%1%2%3/%4")
               .arg(dia, 2, 10, QLatin1Char('0'))
               .arg(marca)
               .arg(mes, 2, 10, QLatin1Char('0'))
               .arg(ano) +
           hora;
  if (driver == QLatin1String("PG")) return QStringLiteral("%1-%2-%3").arg(ano).arg(mes).arg(dia) + hora;
  return c;
}

// Calls f(literal) for the text between each pair of quotes of w, trimmed.
template <typename F>
void PercorreLiterais(QString w, F f) {
  const QString aspa = QStringLiteral("'");
  while (const qsizetype q1 = Pos(aspa, w)) {
    const qsizetype q2 = Pos(aspa, w, q1 + 1);
    f(Apara(Copia(w, q1 + 1, q2 - q1 - 1)));
    w = Apara(CopiaDe(w, q1 + 1));
    w = Apara(CopiaDe(w, Pos(aspa, w) + 1));
  }
}

QString TraduzDatas(const QString& sql, const QString& driver) {
  if (!Pos(QStringLiteral("'"), sql)) return sql;
  const QChar marca = CaracteresLivres(sql, 1)[0];
  QString s = sql;
  PercorreLiterais(sql, [&](const QString& candidato) {
    const QString servidor = DataNoServidor(candidato, driver, marca);
    if (!servidor.isEmpty() && servidor != candidato) s = TodasQualquerCaixa(s, candidato, servidor);
  });
  if (Pos(QStringLiteral("'"), s)) s.replace(marca, QLatin1Char('/'));
  return s;
}

// Each quoted literal of g, in pairs of quotes, wrapped once in a cast to DATE
// (wrapping every copy of a literal once per copy would nest the casts and
// grow the text with the square of the number of literals).
QString EnvolveLiteraisData(const QString& g) {
  const QString aspa = QStringLiteral("'");
  QString r;
  qsizetype i = 1;
  while (const qsizetype q1 = Pos(aspa, g, i)) {
    const qsizetype q2 = Pos(aspa, g, q1 + 1);
    if (q2 == 0) break;
    r += Copia(g, i, q1 - i) + QStringLiteral("CAST(") + Copia(g, q1, q2 - q1 + 1) + QStringLiteral(" AS DATE)");
    i = q2 + 1;
  }
  return r + CopiaDe(g, i);
}

// Walks the calls of palavra (exact) in a copy of the text: each call, up to
// its first ")", is rebuilt by troca from its arguments without parentheses
// and replaced wherever it occurs. A call that is never closed ends the walk.
template <typename F>
QString PercorreChamadas(const QString& sql, const QString& palavra, F troca) {
  QString s = sql, w = sql;
  while (const qsizetype p = Pos(palavra, w)) {
    const qsizetype c = Pos(QStringLiteral(")"), w, p);
    if (c == 0) break;
    const QString f = Copia(w, p, c - p + 1);
    QString g = TodasQualquerCaixa(f, palavra, QString());
    g = TodasQualquerCaixa(g, QStringLiteral(")"), QString());
    g = TodasQualquerCaixa(g, QStringLiteral("("), QString());
    s = TodasQualquerCaixa(s, f, troca(g));
    w = CopiaDe(w, c + 1);
  }
  return s;
}

}  // namespace

QString TraduzLiterais(const QString& sql, const QString& driver) {
  QString s = sql;
  if (driver != QLatin1String("FB")) {
    s = TraduzDatas(s, driver);
    if (Pos(QStringLiteral("UDF_"), Maiusculas(s))) {
      const QString dif = QStringLiteral("DIFERENCAENTREDATAS");
      s = TodasQualquerCaixa(s, QStringLiteral("UDF_DAYSPAN"), dif);
      s = TodasQualquerCaixa(s, QStringLiteral("UDF_DAYSBETWEEN"), dif);
      s = PercorreChamadas(s, dif, [](QString g) {
        g = TodasQualquerCaixa(g, QStringLiteral(","), QStringLiteral("-"));
        return QStringLiteral("CAST(") + EnvolveLiteraisData(g) + QStringLiteral(" AS INTEGER)");
      });
      s = PercorreChamadas(s, QStringLiteral("UDF_WEEKDAY"), [](const QString& g) {
        return QStringLiteral("CAST(TO_CHAR(") + EnvolveLiteraisData(g) + QStringLiteral(", 'D') AS INTEGER)-1");
      });
    }
  }
  s = TodasQualquerCaixa(s, QStringLiteral("dbms_lob.substr"), QStringLiteral("NEL_BLOB"));
  const bool oracle = driver == QLatin1String("Ora");
  return PercorreChamadas(s, QStringLiteral("NEL_BLOB"), [oracle](const QString& g) {
    return oracle ? QStringLiteral("dbms_lob.substr(") + g + QStringLiteral(") ") : g;
  });
}
