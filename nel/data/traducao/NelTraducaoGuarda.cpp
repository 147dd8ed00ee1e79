#include "NelTraducaoGuarda.h"

#include <vector>

#include "NelExcecao.h"
#include "NelTraducaoMensagens.h"

namespace {

const QChar kAspa = QLatin1Char('\'');

// Where marks come from, in this order: ranges without letter case, blanks or
// SQL punctuation. The private-use area comes last, for the passes' own marks.
constexpr char16_t kFaixas[][2] = {{0x4E00, 0x9FFF}, {0xAC00, 0xD7A3}, {0x3400, 0x4DBF}, {0xE000, 0xF8FF}};

// Hands out, one by one, the characters of the ranges that the text does not hold.
class TFonteMarcas {
 public:
  explicit TFonteMarcas(const QString& texto) : FUsados(0x10000, false) {
    for (const QChar c : texto) FUsados[c.unicode()] = true;
  }
  char16_t Proxima() {
    for (; FFaixa < std::size(kFaixas); ++FFaixa) {
      if (FAtual < kFaixas[FFaixa][0]) FAtual = kFaixas[FFaixa][0];
      while (FAtual <= kFaixas[FFaixa][1]) {
        const char16_t c = FAtual++;
        if (!FUsados[c]) return c;
      }
    }
    throw ENelErro(NelMensagens::LiteraisDemais());
  }

 private:
  std::vector<bool> FUsados;
  size_t FFaixa = 0;
  char32_t FAtual = 0;
};

// The end (exclusive, 0-based) of the literal whose opening quote is at inicio:
// past the quote that closes it, or the end of the text when none does.
qsizetype FimDoLiteral(const QString& s, qsizetype inicio, bool* fechado = nullptr) {
  if (fechado) *fechado = false;
  qsizetype i = inicio + 1;
  while (i < s.size()) {
    if (s[i] != kAspa) {
      ++i;
    } else if (i + 1 < s.size() && s[i + 1] == kAspa) {
      i += 2;  // a doubled quote belongs to the value
    } else {
      if (fechado) *fechado = true;
      return i + 1;
    }
  }
  return s.size();
}

}  // namespace

TLiteraisGuardados::TLiteraisGuardados(const QString& sql) {
  TFonteMarcas fonte(sql);
  FTexto.reserve(sql.size());
  qsizetype i = 0;
  while (i < sql.size()) {
    const qsizetype aspa = sql.indexOf(kAspa, i);
    if (aspa < 0) {
      FTexto += QStringView(sql).mid(i);
      break;
    }
    FTexto += QStringView(sql).mid(i, aspa - i);
    const qsizetype fim = FimDoLiteral(sql, aspa);
    const QString literal = sql.mid(aspa, fim - aspa);
    auto marca = FMarcas.constFind(literal);
    if (marca == FMarcas.cend()) {
      marca = FMarcas.insert(literal, fonte.Proxima());
      FLiterais.insert(*marca, literal);
    }
    FTexto += QChar(*marca);
    i = fim;
  }
}

QChar TLiteraisGuardados::Marca(const QString& literal) const {
  const auto marca = FMarcas.constFind(literal);
  return marca == FMarcas.cend() ? QChar() : QChar(*marca);
}

void TLiteraisGuardados::TrocaValores(const std::function<QString(const QString& valor)>& troca) {
  const QString aspa(kAspa), duas(2, kAspa);
  for (auto it = FLiterais.begin(); it != FLiterais.end(); ++it) {
    const QString& literal = *it;
    bool fechado = false;
    FimDoLiteral(literal, 0, &fechado);
    if (!fechado) continue;  // a literal never closed is left to the server to refuse
    QString valor = literal.mid(1, literal.size() - 2);
    valor.replace(duas, aspa);
    QString novo = troca(valor);
    novo.replace(aspa, duas);
    *it = aspa + novo + aspa;
  }
}

QString TLiteraisGuardados::Devolve(const QString& texto) const {
  if (FLiterais.isEmpty()) return texto;
  QString r;
  r.reserve(texto.size() * 2);
  // A pass that drops what stood between two literals (NEL_BLOB's parentheses)
  // would join them into one; a blank keeps them apart.
  bool depoisDeLiteral = false;
  for (const QChar c : texto) {
    const auto literal = FLiterais.constFind(c.unicode());
    const bool junta = r.endsWith(kAspa) && (literal != FLiterais.cend() || (depoisDeLiteral && c == kAspa));
    if (junta) r += QLatin1Char(' ');
    if (literal == FLiterais.cend())
      r += c;
    else
      r += *literal;
    depoisDeLiteral = literal != FLiterais.cend();
  }
  return r;
}
