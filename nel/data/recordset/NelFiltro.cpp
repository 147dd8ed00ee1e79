// Binding a filter tree to the fields of a store, and evaluating it per row.
#include "NelFiltro.h"

#include "NelFiltroNo.h"
#include "NelFormato.h"

namespace {
using TNo = TNelNoFiltro;

// The value of one operand for one row; K tells whether T or N counts. T is a view into the
// column, into a literal of the tree, or into Dono, which owns text made by a function, so a
// TValorF must not outlive what it looks at.
struct TValorF {
  enum { Nulo, Texto, Numero } K = Nulo;
  TNelTexto T;
  QString Dono;
  double N = 0;
};

// Tells operands from conditions. Constante is a condition already decided, so it does not count
// as a value.
bool EhValor(const TNo& n) {
  switch (n.Tipo) {
    case TNelNo::Campo:
    case TNelNo::Texto:
    case TNelNo::Numero:
    case TNelNo::Nulo:
    case TNelNo::Funcao:
      return true;
    default:
      return false;
  }
}
bool EhLiteral(const TNo& n) { return n.Tipo == TNelNo::Texto || n.Tipo == TNelNo::Numero || n.Tipo == TNelNo::Nulo; }

// Splits a LIKE pattern at its % signs, the one wildcard known here. "%AB%C" gives LivreInicio
// true, LivreFim false and the segments AB and C. Empty pieces are dropped, so "A%%B" acts as
// "A%B".
void CompilaPadrao(TNo& como, const QString& padrao) {
  como.LivreInicio = padrao.startsWith(QLatin1Char('%'));
  como.LivreFim = padrao.endsWith(QLatin1Char('%'));
  std::vector<QString> partes;
  for (const QString& s : padrao.split(QLatin1Char('%')))
    if (!s.isEmpty()) partes.push_back(s);
  como.Segmentos = partes;
  como.PadraoPronto = true;
}

// Pins the first and last segments when the pattern has no % there, then finds the middle ones
// from left to right. With "A%B%C" on "AxBxC", A takes position 0, C reserves position 4, and B is
// found at 2, before the reserved end.
bool Casa(const TNo& como, const QString& texto) {
  const auto& seg = como.Segmentos;
  // No segments means the pattern was either empty, matching just empty text, or made of % alone,
  // matching everything.
  if (seg.empty()) return como.LivreInicio || texto.isEmpty();
  if (!como.LivreInicio && !como.LivreFim && seg.size() == 1) return texto == seg[0];
  qsizetype pos = 0;
  size_t primeiro = 0, ultimo = seg.size();
  if (!como.LivreInicio) {
    if (!texto.startsWith(seg[0])) return false;
    pos = seg[0].size();
    primeiro = 1;
  }
  qsizetype limite = texto.size();
  if (!como.LivreFim) {
    if (ultimo <= primeiro && !como.LivreInicio) return pos == texto.size();
    const QString& fim = seg[ultimo - 1];
    // The length test keeps the ending from sharing characters with the start: "AB%BC" must not
    // match "ABC", where one character is left after AB.
    if (texto.size() - pos < fim.size() || !texto.endsWith(fim)) return false;
    limite = texto.size() - fim.size();
    --ultimo;
  }
  for (size_t i = primeiro; i < ultimo; ++i) {
    // Taking the earliest place leaves the most room for the segments that follow, so no
    // backtracking is needed.
    const qsizetype achado = texto.indexOf(seg[i], pos);
    if (achado < 0 || achado + seg[i].size() > limite) return false;
    pos = achado + seg[i].size();
  }
  return pos <= limite;
}

// A name other than UPPER or LOWER trims both ends.
QString Funcao(const QString& f, const QString& v) {
  if (f == QLatin1String("UPPER")) return v.toUpper();
  if (f == QLatin1String("LOWER")) return v.toLower();
  return v.trimmed();
}

// Prepares the parsed tree once, before rows are tested: field names become positions, literals
// take the type of their field, and constant parts are worked out.
class TLigador {
 public:
  explicit TLigador(const TNelDados& d) : D(d) {}

  // Children are bound first, so a parent sees resolved fields and folded constants. The node
  // comes as a reference to its owner because it may be replaced. With logico set, a bare value in
  // this place is an error.
  void Liga(std::unique_ptr<TNo>& n, bool logico) {
    for (auto& f : n->Filhos) Liga(f, n->Tipo == TNelNo::E || n->Tipo == TNelNo::Ou || n->Tipo == TNelNo::Nao);
    switch (n->Tipo) {
      case TNelNo::Campo: {
        n->Campo = D.Defs.IndexOf(n->Texto);
        if (n->Campo < 0) throw ENelErro(NelMsg::CampoNaoEncontrado(n->Texto));
        break;
      }
      case TNelNo::Funcao:
        if (!EhValor(*n->Filhos[0])) Erro(*n, QStringLiteral("esperado um valor em %1( ).").arg(n->Op));
        if (n->Filhos[0]->Tipo == TNelNo::Texto) {  // a constant: apply now
          // The literal is taken out first, since assigning to n destroys the function node that
          // owns it. UPPER('abc') becomes plain 'ABC', which can then be converted, folded or used
          // as an equality term.
          auto lit = std::move(n->Filhos[0]);
          lit->Texto = Funcao(n->Op, lit->Texto);
          n = std::move(lit);
        }
        break;
      case TNelNo::Compara:
      case TNelNo::Em:
        for (size_t i = 1; i < n->Filhos.size(); ++i) Ajusta(*n->Filhos[0], *n->Filhos[i]);
        for (auto& f : n->Filhos)
          if (!EhValor(*f)) Erro(*f, QStringLiteral("esperado um valor."));
        // Folding waits for the value checks above, since Dobra takes both operands for literals.
        if (n->Tipo == TNelNo::Compara && EhLiteral(*n->Filhos[0]) && EhLiteral(*n->Filhos[1])) Dobra(n);
        break;
      case TNelNo::Como:
        for (auto& f : n->Filhos)
          if (!EhValor(*f)) Erro(*f, QStringLiteral("esperado um valor em LIKE."));
        // A literal pattern is split once here; one that comes from a field is split again for
        // each row in Avalia.
        if (n->Filhos[1]->Tipo == TNelNo::Texto) CompilaPadrao(*n, n->Filhos[1]->Texto);
        break;
      case TNelNo::EhNulo:
        if (!EhValor(*n->Filhos[0])) Erro(*n, QStringLiteral("esperado um valor antes de IS."));
        break;
      case TNelNo::E:
      case TNelNo::Ou:
      case TNelNo::Nao:
        Simplifica(n);
        break;
      default:
        break;
    }
    if (logico && EhValor(*n)) Erro(*n, QStringLiteral("esperada uma condição."));
  }

 private:
  const TNelDados& D;

  [[noreturn]] static void Erro(const TNo& n, const QString& detalhe) {
    throw ENelErro(NelMsg::ErroFiltro(n.Pos, detalhe));
  }

  // A constant compared with a field takes the field's type.
  void Ajusta(TNo& a, TNo& b) {
    // The field may stand on either side. Two fields, or a NULL literal, are left as they are by
    // the test below.
    TNo* campo = a.Tipo == TNelNo::Campo ? &a : (b.Tipo == TNelNo::Campo ? &b : nullptr);
    TNo* lit = campo == &a ? &b : &a;
    if (!campo || (lit->Tipo != TNelNo::Texto && lit->Tipo != TNelNo::Numero)) return;
    const TNelFieldDef& def = D.Defs[campo->Campo];
    if (ArmazemDe(def.DataType) == TNelArmazem::Texto) {
      lit->Tipo = TNelNo::Texto;  // a number against a text field compares as written
      return;
    }
    try {
      // The literal goes through the same conversion as a stored value and then onto the
      // comparison scale: '42' against an integer field becomes 42.0, and a date text becomes
      // Julian-day milliseconds.
      lit->Numero = NumeroDe(
          def.DataType, ConverteValor(def, lit->Tipo == TNelNo::Texto ? QVariant(lit->Texto) : QVariant(lit->Numero)));
      lit->Tipo = TNelNo::Numero;
    } catch (const ENelErro& e) {
      // Raised again with the literal's position, so the message points into the filter text.
      Erro(*lit, e.Mensagem());
    }
  }

  static void Dobra(std::unique_ptr<TNo>& n) {
    const TNo &a = *n->Filhos[0], &b = *n->Filhos[1];
    int r = 0;
    bool valido = a.Tipo != TNelNo::Nulo && b.Tipo != TNelNo::Nulo;
    if (valido && a.Tipo == TNelNo::Numero && b.Tipo == TNelNo::Numero)
      r = a.Numero < b.Numero ? -1 : (a.Numero > b.Numero ? 1 : 0);
    else if (valido)
      r = QString::compare(a.Texto, b.Texto);
    auto c = std::make_unique<TNo>();
    c->Tipo = TNelNo::Constante;
    c->Pos = n->Pos;
    const QString& op = n->Op;
    // A NULL on either side makes the comparison false under every operator, <> included, as it
    // does for rows in Avalia.
    c->Valor = valido && ((op == QLatin1String("=") && r == 0) || (op == QLatin1String("<>") && r != 0) ||
                          (op == QLatin1String("<") && r < 0) || (op == QLatin1String(">") && r > 0) ||
                          (op == QLatin1String("<=") && r <= 0) || (op == QLatin1String(">=") && r >= 0));
    n = std::move(c);
  }

  static void Simplifica(std::unique_ptr<TNo>& n) {
    if (n->Tipo == TNelNo::Nao) {
      if (n->Filhos[0]->Tipo == TNelNo::Constante) {
        auto c = std::move(n->Filhos[0]);
        c->Valor = !c->Valor;
        n = std::move(c);
      }
      return;
    }
    const bool neutro = n->Tipo == TNelNo::E;  // AND drops true terms, OR drops false ones
    for (int i = 0; i < 2; ++i) {
      TNo& f = *n->Filhos[i];
      if (f.Tipo != TNelNo::Constante) continue;
      // With AND, a true term vanishes and the other side takes the node's place, while a false
      // term decides the whole; OR works the other way round.
      if (f.Valor == neutro) {
        auto outro = std::move(n->Filhos[1 - i]);
        n = std::move(outro);
      } else {
        auto c = std::move(n->Filhos[i]);
        n = std::move(c);
      }
      // Must stop here: n is now another node, which may not have two children.
      return;
    }
  }
};

TValorF Valor(const TNo& n, const TNelDados& d, uint32_t id) {
  TValorF v;
  switch (n.Tipo) {
    case TNelNo::Campo: {
      const TNelColuna& c = d.Colunas[n.Campo];
      if (c.Armazem == TNelArmazem::Texto) {
        // A null text cell reads as text of length zero, so it still takes part in comparisons and
        // LIKE; a null number, date or flag stays Nulo.
        v.K = TValorF::Texto;
        if (!c.Nulo(id)) v.T = c.Texto(id);
      } else if (!c.Nulo(id)) {
        v.K = TValorF::Numero;
        v.N = c.Numero(id);
      }
      return v;
    }
    case TNelNo::Texto:
      v.K = TValorF::Texto, v.T = VisaoDe(n.Texto);
      return v;
    case TNelNo::Numero:
      v.K = TValorF::Numero, v.N = n.Numero;
      return v;
    case TNelNo::Funcao: {
      TValorF a = Valor(*n.Filhos[0], d, id);
      if (a.K == TValorF::Nulo) return a;
      v.K = TValorF::Texto;
      v.Dono = Funcao(n.Op, a.K == TValorF::Texto ? a.T.ParaString() : RealParaTexto(a.N));
      v.T = VisaoDe(v.Dono);
      return v;
    }
    default:
      return v;
  }
}

// -2: not comparable (a null, or a text that is no number).
int Compara(const TValorF& a, const TValorF& b) {
  if (a.K == TValorF::Nulo || b.K == TValorF::Nulo) return -2;
  if (a.K == TValorF::Texto && b.K == TValorF::Texto) {
    const int r = ComparaTexto(a.T, b.T);
    // Squeezed to -1, 0 or 1 so that no text result can be mistaken for the -2 that means not
    // comparable.
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
  }
  double x = a.N, y = b.N;
  bool ok = true;
  // At most one side is text by now, so the second parse cannot overwrite a failure of the first.
  if (a.K == TValorF::Texto) x = TextoParaReal(a.T.ParaString(), &ok);
  if (b.K == TValorF::Texto) y = TextoParaReal(b.T.ParaString(), &ok);
  if (!ok) return -2;
  return x < y ? -1 : (x > y ? 1 : 0);
}

bool Avalia(const TNo& n, const TNelDados& d, uint32_t id) {
  switch (n.Tipo) {
    case TNelNo::Constante:
      return n.Valor;
    case TNelNo::E:
      return Avalia(*n.Filhos[0], d, id) && Avalia(*n.Filhos[1], d, id);
    case TNelNo::Ou:
      return Avalia(*n.Filhos[0], d, id) || Avalia(*n.Filhos[1], d, id);
    case TNelNo::Nao:
      // Plain two-valued logic: for a null number, F = 5 is false and so NOT (F = 5) passes the
      // row, while F <> 5 rejects it.
      return !Avalia(*n.Filhos[0], d, id);
    case TNelNo::Compara: {
      const int r = Compara(Valor(*n.Filhos[0], d, id), Valor(*n.Filhos[1], d, id));
      if (r == -2) return false;
      const QChar a = n.Op[0];
      if (n.Op.size() == 1) return a == QLatin1Char('=') ? r == 0 : (a == QLatin1Char('<') ? r < 0 : r > 0);
      if (a == QLatin1Char('<') && n.Op[1] == QLatin1Char('>')) return r != 0;
      return a == QLatin1Char('<') ? r <= 0 : r >= 0;
    }
    case TNelNo::Em: {
      const TValorF v = Valor(*n.Filhos[0], d, id);
      bool achou = false;
      for (size_t i = 1; i < n.Filhos.size() && !achou; ++i) achou = Compara(v, Valor(*n.Filhos[i], d, id)) == 0;
      // A Nulo value fails both IN and NOT IN. A NULL inside the list just matches nothing, so 7
      // NOT IN (1, NULL) is true.
      return achou != n.Negado && v.K != TValorF::Nulo;
    }
    case TNelNo::Como: {
      const TValorF v = Valor(*n.Filhos[0], d, id);
      if (v.K == TValorF::Nulo) return false;
      const QString texto = v.K == TValorF::Texto ? v.T.ParaString() : RealParaTexto(v.N);
      bool casa;
      if (n.PadraoPronto) {
        casa = Casa(n, texto);
      } else {
        const TValorF p = Valor(*n.Filhos[1], d, id);
        if (p.K == TValorF::Nulo) return false;
        TNo temp;
        CompilaPadrao(temp, p.K == TValorF::Texto ? p.T.ParaString() : RealParaTexto(p.N));
        casa = Casa(temp, texto);
      }
      return casa != n.Negado;
    }
    case TNelNo::EhNulo: {
      const TNo& f = *n.Filhos[0];
      // A field is asked for its null bit directly, because Valor shows a null text as empty text.
      const bool nulo = f.Tipo == TNelNo::Campo ? d.Colunas[f.Campo].Nulo(id) : Valor(f, d, id).K == TValorF::Nulo;
      return nulo != n.Negado;
    }
    default:
      return false;
  }
}

// Gathers the FIELD = literal terms a row must satisfy, as hashes ready for an index lookup. It
// goes down through AND alone, since a term under OR or NOT is not required of a passing row.
void ColetaIgualdades(const TNo& n, const TNelDados& d, std::vector<TNelTermoIgualdade>& saida) {
  if (n.Tipo == TNelNo::E) {
    ColetaIgualdades(*n.Filhos[0], d, saida);
    ColetaIgualdades(*n.Filhos[1], d, saida);
    return;
  }
  if (n.Tipo != TNelNo::Compara || n.Op != QLatin1String("=")) return;
  const TNo* campo = n.Filhos[0]->Tipo == TNelNo::Campo ? n.Filhos[0].get() : n.Filhos[1].get();
  const TNo* lit = campo == n.Filhos[0].get() ? n.Filhos[1].get() : n.Filhos[0].get();
  if (campo->Tipo != TNelNo::Campo || (lit->Tipo != TNelNo::Texto && lit->Tipo != TNelNo::Numero)) return;
  const bool texto = d.Colunas[campo->Campo].Armazem == TNelArmazem::Texto;
  // Text and numbers are hashed by different functions, so the literal must be of the column's
  // kind for its hash to match the stored rows.
  if (texto != (lit->Tipo == TNelNo::Texto)) return;
  // One term per field: of F = 1 AND F = 2 the first is kept, and Passa still tests both.
  for (const auto& t : saida)
    if (t.Campo == campo->Campo) return;
  saida.push_back({campo->Campo, texto ? HashTexto(VisaoDe(lit->Texto)) : HashNumero(lit->Numero)});
}
}  // namespace

// The order matters: the terms can be collected only after binding has set field positions and
// converted literals. Syntax and binding errors leave as exceptions, so no half-bound filter
// exists.
TNelFiltro::TNelFiltro(const QString& texto, const TNelDados& dados) {
  FRaiz = LeFiltro(texto);
  TLigador(dados).Liga(FRaiz, true);
  ColetaIgualdades(*FRaiz, dados, FIgualdades);
  // Ascending by field, the order in which CombinaHash joins keys and TNelIndiceHash lists its
  // fields.
  std::sort(FIgualdades.begin(), FIgualdades.end(),
            [](const TNelTermoIgualdade& a, const TNelTermoIgualdade& b) { return a.Campo < b.Campo; });
}

TNelFiltro::~TNelFiltro() = default;

// The store must have the same field layout as the one used for binding, as the tree holds
// positions, not names. Deleted rows are not looked at here; the caller skips them.
bool TNelFiltro::Passa(const TNelDados& dados, uint32_t id) const { return Avalia(*FRaiz, dados, id); }

// True when binding folded the whole filter to false, as with 1 = 2. A false answer promises
// nothing: F = 1 AND F = 2 is not detected.
bool TNelFiltro::SempreFalso() const { return FRaiz->Tipo == TNelNo::Constante && !FRaiz->Valor; }
