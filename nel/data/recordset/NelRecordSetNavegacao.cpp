// Moving through a record set: navigation, record numbers, bookmarks,
// Locate, and the random access a model needs.
#include <algorithm>

#include "NelCursor.h"
#include "NelFormato.h"
#include "NelRecordSet.h"

// Moves the cursor over the visible rows and reads cells without moving it. A move first settles a
// pending edit through CheckBrowseMode, fires BeforeScroll, sets the row and the Eof/Bof flags,
// then fires AfterScroll and tells the observers. The cursor is held as a store row (Atual) and a
// visible position (Pos); moves by row set Pos to -1 and leave Resolve to work it out, so Resolve
// must run before either is read.
void TNelRecordSet::First() {
  VerificaAtivo();
  CheckBrowseMode();
  Dispara(BeforeScroll);
  F->PrimeiroPendente = false;
  F->VaiPara(0);
  F->FBof = true;
  F->FEof = F->Atual < 0;
  Dispara(AfterScroll);
  F->AvisaCursor();
}

void TNelRecordSet::Last() {
  VerificaAtivo();
  CheckBrowseMode();
  Dispara(BeforeScroll);
  F->PrimeiroPendente = false;
  // With no visible rows the target is -1, and both Eof and Bof end up true.
  F->VaiPara(F->Contagem() - 1);
  F->FEof = true;
  F->FBof = F->Atual < 0;
  Dispara(AfterScroll);
  F->AvisaCursor();
}

void TNelRecordSet::Next() { MoveBy(1); }
void TNelRecordSet::Prior() { MoveBy(-1); }

// Returns the distance really moved. With 10 rows and Pos 7, MoveBy(5) aims at 12, stops at 9,
// sets Eof and returns 2. Eof turns true only on a step past the last row, so Next on that row
// returns 0 and ends a loop.
int TNelRecordSet::MoveBy(int distancia) {
  VerificaAtivo();
  CheckBrowseMode();
  Dispara(BeforeScroll);
  F->Resolve();
  int movido = 0;
  if ((distancia > 0 && !Eof()) || (distancia < 0 && !Bof())) {
    F->FEof = F->FBof = false;
    const int n = F->Contagem();
    int alvo = F->Pos + distancia;
    if (alvo >= n) alvo = n - 1, F->FEof = true;
    if (alvo < 0) alvo = 0, F->FBof = true;
    movido = alvo - F->Pos;
    F->VaiPara(alvo);
    Dispara(AfterScroll);
    F->AvisaCursor();
  }
  return movido;
}

bool TNelRecordSet::Eof() const {
  if (!Active()) return true;
  F->Resolve();
  return F->Atual < 0 || F->FEof;
}

bool TNelRecordSet::Bof() const {
  if (!Active()) return true;
  F->Resolve();
  return F->Atual < 0 || F->FBof;
}

int TNelRecordSet::RecordCount() const { return F->Contagem(); }

int TNelRecordSet::RecNo() const {
  if (!Active()) return 0;
  if (F->Estado == dsInsert) return -1;
  F->Resolve();
  return F->Pos + 1;
}

void TNelRecordSet::SetRecNo(int numero) {
  VerificaAtivo();
  CheckBrowseMode();
  const int n = F->Contagem();
  // Must precede the clamp, whose upper bound may not be below 1. With 10 rows, 0 becomes 1 and 99
  // becomes 10.
  if (n == 0) return;
  numero = std::clamp(numero, 1, n);
  F->Resolve();
  if (numero - 1 == F->Pos) return;
  Dispara(BeforeScroll);
  F->VaiPara(numero - 1);
  F->FEof = F->FBof = false;
  Dispara(AfterScroll);
  F->AvisaCursor();
}

int TNelRecordSet::LinhaAtual() const {
  if (!Active()) return -1;
  F->Resolve();
  return F->Pos;
}

// The mark is the store row, not a position, so it still points to the same row after a change of
// order.
TNelBookmark TNelRecordSet::GetBookmark() const {
  if (!Active()) return -1;
  F->Resolve();
  return F->Atual;
}

bool TNelRecordSet::BookmarkValid(TNelBookmark marca) const {
  // The range tests come first because the cast and Passa need a valid row number.
  return Active() && marca >= 0 && marca < F->Dados->Linhas && F->Passa(static_cast<uint32_t>(marca));
}

void TNelRecordSet::GotoBookmark(TNelBookmark marca) {
  VerificaAtivo();
  CheckBrowseMode();
  if (!BookmarkValid(marca)) throw ENelErro(NelMsg::RegistroNaoEncontrado());
  Dispara(BeforeScroll);
  F->PrimeiroPendente = false;
  F->Atual = marca, F->Pos = -1;
  F->FEof = F->FBof = false;
  Dispara(AfterScroll);
  F->AvisaCursor();
}

// Values are converted to the field types, hashed together and looked up; each candidate is then
// compared in full. A failed search fires no scroll events and leaves the cursor alone, but a
// pending edit has already been settled.
bool TNelRecordSet::Locate(const QString& campos, const QVariant& valores) {
  VerificaAtivo();
  CheckBrowseMode();
  QStringList nomes;
  for (const QString& s : campos.split(QLatin1Char(';')))
    if (!s.trimmed().isEmpty()) nomes << s.trimmed();
  QVariantList lista;
  // One field accepts 5 or a list holding 5. Two fields with a plain 5 give an empty list, and the
  // size check below raises.
  if (nomes.size() > 1 || valores.typeId() == QMetaType::QVariantList)
    lista = valores.toList();
  else
    lista << valores;
  if (nomes.isEmpty() || lista.size() != nomes.size())
    throw ENelErro(QStringLiteral("Locate: %1 campo(s) e %2 valor(es).").arg(nomes.size()).arg(lista.size()));

  struct TBusca {
    int Campo;
    QVariant Valor;  // in the field's type
    QString Texto;
    double Numero = 0;
  };
  std::vector<TBusca> busca;
  for (int i = 0; i < nomes.size(); ++i) {
    const int campo = FFields.FieldByName(nomes[i]).Index();
    TBusca b{campo, {}, {}, 0};
    try {
      b.Valor = ConverteValor(FFieldDefs[campo], lista[i]);
    } catch (const ENelErro&) {
      return false;  // a value the field cannot hold matches no row
    }
    if (F->Dados->Colunas[campo].Armazem == TNelArmazem::Texto)
      b.Texto = b.Valor.toString();
    else if (!b.Valor.isNull())
      b.Numero = NumeroDe(FFieldDefs[campo].DataType, b.Valor);
    if (std::none_of(busca.begin(), busca.end(), [&](const TBusca& x) { return x.Campo == campo; })) busca.push_back(b);
  }
  // Sorting by field makes "B;A" and "A;B" ask for the same index with the same hash.
  std::sort(busca.begin(), busca.end(), [](const TBusca& a, const TBusca& b) { return a.Campo < b.Campo; });

  TNelDados& d = *F->Dados;
  std::vector<int> indices;
  uint64_t hash = 0;
  for (const TBusca& b : busca) {
    indices.push_back(b.Campo);
    const bool texto = d.Colunas[b.Campo].Armazem == TNelArmazem::Texto;
    hash =
        CombinaHash(hash, texto ? HashTexto(VisaoDe(b.Texto)) : (b.Valor.isNull() ? kHashNulo : HashNumero(b.Numero)));
  }
  int64_t achado = -1;
  d.IndiceHash(indices).Candidatos(hash, [&](uint32_t id) {
    // Different values can share a hash, so the cells themselves decide. A null searched in a
    // non-text field matches only null cells, never 0.
    for (const TBusca& b : busca) {
      const TNelColuna& c = d.Colunas[b.Campo];
      if (c.Armazem == TNelArmazem::Texto) {
        if (!TextoIgual(c.Nulo(id) ? TNelTexto{} : c.Texto(id), VisaoDe(b.Texto))) return;
      } else if (b.Valor.isNull() ? !c.Nulo(id) : (c.Nulo(id) || c.Numero(id) != b.Numero)) {
        return;
      }
    }
    if (F->Filtro && !F->Filtro->Passa(d, id)) return;
    // Candidates need not come in the current order, so the one that sorts first is kept.
    if (achado < 0 || F->Menor(id, static_cast<uint32_t>(achado))) achado = id;
  });
  if (achado < 0) return false;
  Dispara(BeforeScroll);
  F->PrimeiroPendente = false;
  F->Atual = achado, F->Pos = -1;
  F->FEof = F->FBof = false;
  Dispara(AfterScroll);
  F->AvisaCursor();
  return true;
}

QVariant TNelRecordSet::Valor(int linha, int campo) const {
  if (!Active() || campo < 0 || campo >= FieldCount() || linha < 0 || linha >= F->Contagem()) return {};
  // Only an edit needs this: a row being inserted is not among the visible rows.
  if (F->Estado == dsEdit) {
    F->Resolve();
    if (linha == F->Pos) return LeValor(campo);
  }
  return F->Dados->Le(F->IdNa(linha), campo);
}

bool TNelRecordSet::ValorNulo(int linha, int campo) const { return Valor(linha, campo).isNull(); }

QString TNelRecordSet::TextoExibicao(int linha, int campo) const {
  // Tested here as well, because FFields is indexed whatever Valor returns.
  if (campo < 0 || campo >= FieldCount()) return {};
  return FFields[campo].DisplayTextDe(Valor(linha, campo));
}
