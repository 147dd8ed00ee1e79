// Reading a filter text into a tree (tokens, precedence, positions).
#include <cstring>

#include "NelFiltroNo.h"
#include "NelFormato.h"

namespace {
// AND, OR, NOT, LIKE, IN, IS and NULL have no kind of their own: they arrive as Nome and Palavra
// tells them apart.
enum class TTok { Fim, Nome, Texto, Numero, Op, Abre, Fecha, Virgula };
struct TToken {
  TTok Tipo = TTok::Fim;
  QString Texto;  // name (as written), text value, number text or operator
  int Pos = 0;    // from 1
};

class TLeitor {
 public:
  explicit TLeitor(const QString& s) : S(s) { Avanca(); }

  // A complete expression must use up the whole text. In "A = 1 B" the rules stop after the 1, and
  // the B left over raises an error at position 7.
  std::unique_ptr<TNelNoFiltro> Tudo() {
    auto no = Ou();
    if (T.Tipo != TTok::Fim) Erro(T.Pos, QStringLiteral("símbolo inesperado '%1'.").arg(T.Texto));
    return no;
  }

 private:
  // Only a reference, so the text must outlive the reader.
  const QString& S;
  int I = 0;
  TToken T;

  [[noreturn]] void Erro(int pos, const QString& detalhe) { throw ENelErro(NelMsg::ErroFiltro(pos, detalhe)); }

  // Keywords match in either case. A quoted 'and' is a Texto token and so is not taken for the
  // operator.
  bool Palavra(const char* p) const {
    return T.Tipo == TTok::Nome && T.Texto.compare(QLatin1String(p), Qt::CaseInsensitive) == 0;
  }

  // At the end of the text T stays Fim, with Pos one past the last character, so errors about a
  // missing part still have a position.
  void Avanca() {
    while (I < S.size() && S[I].isSpace()) ++I;
    T = TToken{};
    T.Pos = I + 1;
    if (I >= S.size()) return;
    const QChar c = S[I];
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      const QChar aspa = c;
      QString v;
      for (++I;; ++I) {
        if (I >= S.size()) Erro(T.Pos, QStringLiteral("texto sem a aspa de fechamento."));
        if (S[I] == aspa) {
          // A doubled quote is one quote of the value: 'D''agua' reads as D'agua. The other kind
          // of quote needs no doubling.
          if (I + 1 < S.size() && S[I + 1] == aspa) {
            v += aspa;
            ++I;
            continue;
          }
          ++I;
          break;
        }
        v += S[I];
      }
      T.Tipo = TTok::Texto;
      T.Texto = v;
    } else if (c.isDigit() ||
               ((c == QLatin1Char('.') || c == QLatin1Char('-')) && I + 1 < S.size() && S[I + 1].isDigit())) {
      const int ini = I;
      if (c == QLatin1Char('-')) ++I;
      while (I < S.size() && (S[I].isDigit() || S[I] == QLatin1Char('.'))) ++I;
      T.Tipo = TTok::Numero;
      T.Texto = S.mid(ini, I - ini);
    } else if (c.isLetter() || c == QLatin1Char('_')) {
      const int ini = I;
      while (I < S.size() && (S[I].isLetterOrNumber() || S[I] == QLatin1Char('_') || S[I] == QLatin1Char('.'))) ++I;
      T.Tipo = TTok::Nome;
      T.Texto = S.mid(ini, I - ini);
    } else if (c == QLatin1Char('[')) {
      // Everything up to the first closing bracket is the name, spaces included, and the brackets
      // themselves are dropped.
      const int fim = S.indexOf(QLatin1Char(']'), I);
      if (fim < 0) Erro(T.Pos, QStringLiteral("nome sem o colchete de fechamento."));
      T.Tipo = TTok::Nome;
      T.Texto = S.mid(I + 1, fim - I - 1);
      I = fim + 1;
    } else if (c == QLatin1Char('(')) {
      T.Tipo = TTok::Abre, T.Texto = c, ++I;
    } else if (c == QLatin1Char(')')) {
      T.Tipo = TTok::Fecha, T.Texto = c, ++I;
    } else if (c == QLatin1Char(',')) {
      T.Tipo = TTok::Virgula, T.Texto = c, ++I;
    } else {
      // The two-character operators come first; otherwise ">=" would be read as ">" and leave a
      // stray "=".
      static const char* ops[] = {"<>", "!=", ">=", "<=", "=", ">", "<"};
      for (const char* op : ops) {
        if (S.mid(I).startsWith(QLatin1String(op))) {
          T.Tipo = TTok::Op;
          T.Texto = QLatin1String(op);
          // Both spellings of "different" become "<>", so the tree holds a single form.
          if (T.Texto == QLatin1String("!=")) T.Texto = QStringLiteral("<>");
          I += static_cast<int>(strlen(op));
          return;
        }
      }
      Erro(T.Pos, QStringLiteral("caractere inesperado '%1'.").arg(c));
    }
  }

  void Espera(TTok tipo, const char* oque) {
    if (T.Tipo != tipo)
      Erro(T.Pos, T.Tipo == TTok::Fim
                      ? QStringLiteral("fim inesperado do texto, esperado %1.").arg(QLatin1String(oque))
                      : QStringLiteral("esperado %1 em lugar de '%2'.").arg(QLatin1String(oque), T.Texto));
    Avanca();
  }

  static std::unique_ptr<TNelNoFiltro> No(TNelNo tipo, int pos) {
    auto n = std::make_unique<TNelNoFiltro>();
    n->Tipo = tipo;
    n->Pos = pos;
    return n;
  }

  // Builds to the left: A OR B OR C becomes Ou(Ou(A, B), C). Pos of the node is that of the
  // operator word, not of its left side.
  std::unique_ptr<TNelNoFiltro> Ou() {
    auto esq = E();
    while (Palavra("OR")) {
      auto n = No(TNelNo::Ou, T.Pos);
      Avanca();
      n->Filhos.push_back(std::move(esq));
      n->Filhos.push_back(E());
      esq = std::move(n);
    }
    return esq;
  }

  // Sits below Ou and so binds tighter: A OR B AND C becomes Ou(A, E(B, C)).
  std::unique_ptr<TNelNoFiltro> E() {
    auto esq = Nao();
    while (Palavra("AND")) {
      auto n = No(TNelNo::E, T.Pos);
      Avanca();
      n->Filhos.push_back(std::move(esq));
      n->Filhos.push_back(Nao());
      esq = std::move(n);
    }
    return esq;
  }

  // NOT covers one whole predicate but stops before AND: NOT A = 1 AND B = 2 negates only the
  // first comparison. The recursion accepts repeated NOTs.
  std::unique_ptr<TNelNoFiltro> Nao() {
    if (Palavra("NOT")) {
      auto n = No(TNelNo::Nao, T.Pos);
      Avanca();
      n->Filhos.push_back(Nao());
      return n;
    }
    return Predicado();
  }

  // Takes at most one operator after the operand. With none, the operand itself is returned, which
  // lets a parenthesised condition or a lone field stand as a condition. In A = B = C the second
  // "=" is left over and Tudo refuses it.
  std::unique_ptr<TNelNoFiltro> Predicado() {
    auto esq = Operando();
    const int pos = T.Pos;
    if (T.Tipo == TTok::Op) {
      auto n = No(TNelNo::Compara, pos);
      n->Op = T.Texto;
      Avanca();
      n->Filhos.push_back(std::move(esq));
      n->Filhos.push_back(Operando());
      return n;
    }
    bool negado = false;
    if (Palavra("NOT")) {
      negado = true;
      Avanca();
      // Past this check negado can be true only with LIKE or IN next, so the IS branch and the
      // bare operand need not look at it.
      if (!Palavra("LIKE") && !Palavra("IN")) Erro(T.Pos, QStringLiteral("esperado LIKE ou IN depois de NOT."));
    }
    if (Palavra("LIKE")) {
      auto n = No(TNelNo::Como, pos);
      n->Negado = negado;
      Avanca();
      n->Filhos.push_back(std::move(esq));
      n->Filhos.push_back(Operando());
      return n;
    }
    if (Palavra("IN")) {
      auto n = No(TNelNo::Em, pos);
      n->Negado = negado;
      Avanca();
      Espera(TTok::Abre, "'('");
      n->Filhos.push_back(std::move(esq));
      // Filhos[0] is the tested value and the list follows it: A IN (1, 2, 3) gives four children.
      // An empty list fails, because Operando does not accept ")".
      for (;;) {
        n->Filhos.push_back(Operando());
        if (T.Tipo != TTok::Virgula) break;
        Avanca();
      }
      Espera(TTok::Fecha, "')'");
      return n;
    }
    if (Palavra("IS")) {
      auto n = No(TNelNo::EhNulo, pos);
      Avanca();
      if (Palavra("NOT")) n->Negado = true, Avanca();
      if (!Palavra("NULL")) Erro(T.Pos, QStringLiteral("esperado NULL depois de IS."));
      Avanca();
      n->Filhos.push_back(std::move(esq));
      return n;
    }
    return esq;
  }

  std::unique_ptr<TNelNoFiltro> Operando() {
    const int pos = T.Pos;
    switch (T.Tipo) {
      // Parentheses start again from the loosest rule, so they can hold a full condition as well
      // as a single value.
      case TTok::Abre: {
        Avanca();
        auto n = Ou();
        Espera(TTok::Fecha, "')'");
        n->Parenteses = true;
        return n;
      }
      case TTok::Texto: {
        auto n = No(TNelNo::Texto, pos);
        n->Texto = T.Texto;
        Avanca();
        return n;
      }
      case TTok::Numero: {
        auto n = No(TNelNo::Numero, pos);
        bool ok = false;
        n->Numero = T.Texto.toDouble(&ok);
        if (!ok) Erro(pos, QStringLiteral("número inválido '%1'.").arg(T.Texto));
        n->Texto = T.Texto;
        Avanca();
        return n;
      }
      case TTok::Op:
        Erro(pos, QStringLiteral("operador '%1' sem o valor à esquerda.").arg(T.Texto));
      case TTok::Nome: {
        if (Palavra("NULL")) {
          Avanca();
          return No(TNelNo::Nulo, pos);
        }
        if (Palavra("AND") || Palavra("OR") || Palavra("LIKE") || Palavra("IN") || Palavra("IS"))
          Erro(pos, QStringLiteral("esperado um valor em lugar de '%1'.").arg(T.Texto));
        const QString nome = T.Texto;
        Avanca();
        // Only the token after a name tells a function from a field, so the name is saved before
        // advancing.
        if (T.Tipo == TTok::Abre) {
          const QString f = nome.toUpper();
          if (f != QLatin1String("UPPER") && f != QLatin1String("LOWER") && f != QLatin1String("TRIM"))
            Erro(pos, QStringLiteral("função desconhecida '%1'.").arg(nome));
          Avanca();
          auto n = No(TNelNo::Funcao, pos);
          // The upper-case form is kept, so upper(NOME) and UPPER(NOME) give equal nodes.
          n->Op = f;
          n->Filhos.push_back(Ou());
          Espera(TTok::Fecha, "')'");
          return n;
        }
        auto n = No(TNelNo::Campo, pos);
        n->Texto = nome;
        return n;
      }
      case TTok::Fim:
        Erro(pos, QStringLiteral("fim inesperado do texto, esperado um valor."));
      default:
        break;
    }
    Erro(pos, QStringLiteral("esperado um valor em lugar de '%1'.").arg(T.Texto));
  }
};
}  // namespace

// The nodes come back unbound: field names are still text and Campo is still -1.
std::unique_ptr<TNelNoFiltro> LeFiltro(const QString& texto) {
  TLeitor leitor(texto);
  return leitor.Tudo();
}
