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

// The server's spelling of a month-first literal's value (trimmed); "" when it
// is not a valid date.
QString DataNoServidor(const QString& c, const QString& driver) {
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
    return QStringLiteral("%1/%2/%3").arg(dia, 2, 10, QLatin1Char('0')).arg(mes, 2, 10, QLatin1Char('0')).arg(ano) +
           hora;
  if (driver == QLatin1String("PG")) return QStringLiteral("%1-%2-%3").arg(ano).arg(mes).arg(dia) + hora;
  return c;
}

// Each literal whose value, blanks aside, is a valid month-first date is
// rewritten in place; each literal once, so the text of one date inside
// another literal is left alone.
void TraduzDatas(TLiteraisGuardados& literais, const QString& driver) {
  literais.TrocaValores([&](const QString& valor) {
    const QString candidato = Apara(valor);
    const QString servidor = DataNoServidor(candidato, driver);
    if (servidor.isEmpty()) return valor;
    const qsizetype inicio = valor.indexOf(candidato);
    return valor.left(inicio) + servidor + valor.mid(inicio + candidato.size());
  });
}

// Each literal of g wrapped once in a cast to DATE.
QString EnvolveLiteraisData(const QString& g, const TLiteraisGuardados& literais) {
  QString r;
  for (const QChar c : g) {
    if (literais.EhMarca(c))
      r += QStringLiteral("CAST(") + c + QStringLiteral(" AS DATE)");
    else
      r += c;
  }
  return r;
}

// Walks the calls of palavra (exact) from left to right: each call, up to its
// first ")", is rebuilt by troca from its arguments without parentheses, in
// place, and the walk goes on after it. A call that is never closed ends the walk.
template <typename F>
QString PercorreChamadas(const QString& sql, const QString& palavra, F troca) {
  QString r;
  qsizetype i = 1;
  while (const qsizetype p = Pos(palavra, sql, i)) {
    const qsizetype c = Pos(QStringLiteral(")"), sql, p);
    if (c == 0) break;
    QString g = TodasQualquerCaixa(Copia(sql, p, c - p + 1), palavra, QString());
    g = TodasQualquerCaixa(g, QStringLiteral(")"), QString());
    g = TodasQualquerCaixa(g, QStringLiteral("("), QString());
    r += Copia(sql, i, p - i) + troca(g);
    i = c + 1;
  }
  return r + CopiaDe(sql, i);
}

}  // namespace

QString TraduzLiterais(const QString& sql, const QString& driver, TLiteraisGuardados& literais) {
  QString s = sql;
  if (driver != QLatin1String("FB")) {
    TraduzDatas(literais, driver);
    if (Pos(QStringLiteral("UDF_"), Maiusculas(s))) {
      const QString dif = QStringLiteral("DIFERENCAENTREDATAS");
      s = TodasQualquerCaixa(s, QStringLiteral("UDF_DAYSPAN"), dif);
      s = TodasQualquerCaixa(s, QStringLiteral("UDF_DAYSBETWEEN"), dif);
      s = PercorreChamadas(s, dif, [&](QString g) {
        g = TodasQualquerCaixa(g, QStringLiteral(","), QStringLiteral("-"));
        return QStringLiteral("CAST(") + EnvolveLiteraisData(g, literais) + QStringLiteral(" AS INTEGER)");
      });
      s = PercorreChamadas(s, QStringLiteral("UDF_WEEKDAY"), [&](const QString& g) {
        return QStringLiteral("CAST(TO_CHAR(") + EnvolveLiteraisData(g, literais) +
               QStringLiteral(", 'D') AS INTEGER)-1");
      });
    }
  }
  s = TodasQualquerCaixa(s, QStringLiteral("dbms_lob.substr"), QStringLiteral("NEL_BLOB"));
  const bool oracle = driver == QLatin1String("Ora");
  return PercorreChamadas(s, QStringLiteral("NEL_BLOB"), [oracle](const QString& g) {
    return oracle ? QStringLiteral("dbms_lob.substr(") + g + QStringLiteral(") ") : g;
  });
}
