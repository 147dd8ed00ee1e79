// libFuzzer target: any statement, on every driver, must translate or fail
// with ENelErro; never hang, crash or touch memory it does not own. And the
// string literals survive: every literal of the translation is one the
// statement wrote (or one the translation writes itself, or the server's
// spelling of a date), so no literal is ever split or broken out of; and when
// the input is code and values (pieces separated by NUL bytes: code, value,
// code, ...; the values quoted as the application quotes them), each value's
// literal comes out as many times as it went in.
#include <QMap>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "NelExcecao.h"
#include "NelSqlTexto.h"
#include "NelTraducao.h"
#include "NelTraducaoCache.h"
#include "NelTraducaoTexto.h"

namespace {

struct TLiterais {
  QMap<QString, int> Contagem;
  bool Aberto = false;  // a literal that is never closed
};

// The literals of a text as the server reads them: '' inside one is a quote.
TLiterais Literais(const QString& s) {
  TLiterais r;
  qsizetype i = 0;
  while ((i = s.indexOf(QLatin1Char('\''), i)) >= 0) {
    qsizetype j = i + 1;
    for (;;) {
      if (j >= s.size()) {
        r.Aberto = true;
        return r;
      }
      if (s[j] != QLatin1Char('\'')) {
        ++j;
      } else if (j + 1 < s.size() && s[j + 1] == QLatin1Char('\'')) {
        j += 2;
      } else {
        break;
      }
    }
    ++r.Contagem[s.mid(i, j + 1 - i)];
    i = j + 1;
  }
  return r;
}

// A literal the translation itself may write: its own formats, or a date as the server spells it.
bool EscritoPelaTraducao(const QString& literal, bool datas) {
  static const QStringList kProprios{"'HH24'", "'MI'", "'DAY'", "'IW'", "'D'"};
  if (kProprios.contains(literal)) return true;
  if (!datas) return false;
  for (const QChar c : QStringView(literal).mid(1, literal.size() - 2))
    // The date pass trims the value as the rule does: control characters too.
    if (!c.isDigit() && !QStringLiteral("/-:").contains(c) && c.unicode() > 0x20) return false;
  return true;
}

[[noreturn]] void Falha(const char* driver, const QString& sql, const QString& traduzido, const QString& literal) {
  std::fprintf(stderr, "literal perdido ou criado em %s: %s\nentrada: %s\nsaida: %s\n", driver,
               literal.toUtf8().constData(), sql.toUtf8().constData(), traduzido.toUtf8().constData());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
  QString sql = QString::fromUtf8(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(tamanho));
  // Code and values: the code cannot write a literal of its own, each value is one.
  const bool valores = sql.contains(QChar(0));
  QStringList valoresEscritos;
  bool codigoSimples = true;  // no macro and no SUBSTRING: nothing in the code may drop a value
  if (valores) {
    const QStringList pedacos = sql.split(QChar(0));
    sql.clear();
    for (qsizetype i = 0; i < pedacos.size(); ++i) {
      if (i % 2 == 0) {
        const QString codigo = QString(pedacos[i]).remove(QLatin1Char('\''));
        codigoSimples = codigoSimples && !codigo.contains(QLatin1Char('[')) &&
                        !codigo.contains(QLatin1String("SUBSTRING"), Qt::CaseInsensitive);
        sql += codigo;
      } else {
        valoresEscritos << pedacos[i];
        sql += QuotedStr(pedacos[i]);
      }
    }
  }
  // The query holds its text as lines joined by CR LF: so does every literal.
  sql = NelTexto::TextoComoLinhas(sql);
  const TLiterais entrada = Literais(sql);
  const bool comHora = std::any_of(entrada.Contagem.keyBegin(), entrada.Contagem.keyEnd(),
                                   [](const QString& l) { return l.contains(QLatin1String("HORA[")); });

  // Every alias names a table with two columns, so the expansion runs too.
  const TColunasTabela colunas = [](const QString& tabela) {
    return tabela.size() % 3 == 0 ? QStringList() : QStringList{QStringLiteral("CODIGO "), QStringLiteral("NOME")};
  };
  for (const char* driver : {"FB", "Ora", "PG"}) {
    const bool datas = QLatin1String(driver) != QLatin1String("FB");
    QString traduzido;
    try {
      TNelCacheTraducao cache;
      traduzido = cache.Traduz(sql, QString::fromLatin1(driver), colunas);
      // The translated text goes through once more, as a reopen without a new text does.
      cache.Traduz(traduzido, QString::fromLatin1(driver), colunas);
    } catch (const ENelErro&) {
      continue;
    }
    if (entrada.Aberto || comHora) continue;
    const TLiterais saida = Literais(traduzido);
    if (saida.Aberto) Falha(driver, sql, traduzido, QStringLiteral("(aberto)"));
    for (auto it = saida.Contagem.cbegin(); it != saida.Contagem.cend(); ++it)
      if (!entrada.Contagem.contains(it.key()) && !EscritoPelaTraducao(it.key(), datas))
        Falha(driver, sql, traduzido, it.key());
    if (!valores || !codigoSimples) continue;
    for (const QString& valor : valoresEscritos) {
      const QString literal = NelTexto::TextoComoLinhas(QuotedStr(valor)).chopped(2);
      // The literals whose rewriting is a pass's job: dates, and '' compared on Oracle.
      const QString aparado = NelTexto::Apara(valor);
      if (datas && (aparado.size() == 10 || aparado.size() == 19) && aparado.contains(QLatin1Char('/'))) continue;
      if (valor.isEmpty() && QLatin1String(driver) == QLatin1String("Ora")) continue;
      const int antes = entrada.Contagem.value(literal), depois = saida.Contagem.value(literal);
      if (depois < antes || (depois > antes && !EscritoPelaTraducao(literal, datas)))
        Falha(driver, sql, traduzido, literal);
    }
  }
  return 0;
}
