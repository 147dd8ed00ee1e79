/*
 * Keeps rows column by column: a column has a typed array, a null bit per row and, for text,
 * slices into a shared arena. Rows are numbered as they arrive, and a deletion sets a bit in
 * Mortas. Hash indexes chain rows by the hash of chosen fields and are built by IndiceHash on
 * request. Grava does not touch them: a new row is entered with IndexaNova once its values are in,
 * and a changed field needs ReindexaCampo. When the last living row goes, Esvazia clears the store
 * and ids start again at 0.
 */
#include "NelDados.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "NelFormato.h"

namespace {
constexpr int64_t kMsDia = 86400000;
uint64_t Mistura(uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  return h ^ (h >> 33);
}
}  // namespace

QString TNelTexto::ParaString() const {
  if (Larga) return QString(reinterpret_cast<const QChar*>(Larga), Tamanho);
  return QString::fromLatin1(Latin, Tamanho);
}

// Orders by code unit, with a prefix before the longer text: "AB" comes before "ABC". Only the
// sign of the result counts, as memcmp may return a number of any size.
int ComparaTexto(const TNelTexto& a, const TNelTexto& b) {
  const uint32_t n = std::min(a.Tamanho, b.Tamanho);
  if (a.Latin && b.Latin) {
    const int r = std::memcmp(a.Latin, b.Latin, n);
    if (r) return r;
  } else {
    for (uint32_t i = 0; i < n; ++i) {
      const char16_t x = a.Em(i), y = b.Em(i);
      if (x != y) return x < y ? -1 : 1;
    }
  }
  return a.Tamanho == b.Tamanho ? 0 : (a.Tamanho < b.Tamanho ? -1 : 1);
}

bool TextoIgual(const TNelTexto& a, const TNelTexto& b) {
  if (a.Tamanho != b.Tamanho) return false;
  if (a.Latin && b.Latin) return std::memcmp(a.Latin, b.Latin, a.Tamanho) == 0;
  if (a.Larga && b.Larga) return std::memcmp(a.Larga, b.Larga, a.Tamanho * 2) == 0;
  for (uint32_t i = 0; i < a.Tamanho; ++i)
    if (a.Em(i) != b.Em(i)) return false;
  return true;
}

// Goes through Em instead of the raw bytes, so a text hashes alike in a Latin-1 and in a widened
// column.
uint64_t HashTexto(const TNelTexto& t) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (uint32_t i = 0; i < t.Tamanho; ++i) h = (h ^ t.Em(i)) * 0x100000001b3ull;
  return Mistura(h ^ t.Tamanho);
}

uint64_t HashNumero(double v) {
  if (v == 0) v = 0;  // -0 and 0 are one key
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return Mistura(bits + 0x632be59bd9b4e019ull);
}

// Dates are kept as a Julian day and times as milliseconds since midnight, at most 86399999, so
// both go in 32 bits; a moment needs 64. Types not listed are kept as text.
TNelArmazem ArmazemDe(TNelFieldType tipo) {
  switch (tipo) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftDate:
    case ftTime:
      return TNelArmazem::I32;
    case ftLargeint:
    case ftDateTime:
    case ftTimeStamp:
      return TNelArmazem::I64;
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd:
      return TNelArmazem::F64;
    case ftBoolean:
      return TNelArmazem::U8;
    default:
      return TNelArmazem::Texto;
  }
}

// Calendar day and clock time are taken as they stand, with no time zone kept: Julian day 2 at
// 00:00:01 gives 2 * 86400000 + 1000 = 172801000.
int64_t MsDe(const QDateTime& momento) {
  return momento.date().toJulianDay() * kMsDia + momento.time().msecsSinceStartOfDay();
}
QDateTime MomentoDe(int64_t ms) {
  // Division truncates towards zero, so a negative count must step back a day: -1 gives day 0 and
  // rest -1, corrected to day -1 and 86399999 ms.
  int64_t dia = ms / kMsDia, resto = ms % kMsDia;
  if (resto < 0) resto += kMsDia, --dia;
  return QDateTime(QDate::fromJulianDay(dia), QTime::fromMSecsSinceStartOfDay(static_cast<int>(resto)));
}
QDate DiaDe(int64_t ms) {
  int64_t dia = ms / kMsDia;
  if (ms % kMsDia < 0) --dia;
  return QDate::fromJulianDay(dia);
}

// ---------------------------------------------------------------- column

void TNelColuna::DefineNulo(uint32_t id, bool nulo) {
  if (nulo)
    Nulos[id >> 6] |= (1ull << (id & 63));
  else
    Nulos[id >> 6] &= ~(1ull << (id & 63));
}

// The result points into the arena and holds until the column's next text write, which may move
// it.
TNelTexto TNelColuna::Texto(uint32_t id) const {
  const TFatia& f = Fatias[id];
  if (EhLarga) return {nullptr, Larga.data() + f.Inicio, f.Tamanho};
  return {Latin.data() + f.Inicio, nullptr, f.Tamanho};
}

// Appends the text and points the row's slice at it; the old text stays behind as garbage, counted
// in Lixo, until Compacta.
void TNelColuna::GravaTexto(uint32_t id, QStringView texto) {
  if (Tamanho > 0 && TipoTexto(Tipo) && !TipoBlob(Tipo) && texto.size() > Tamanho) texto = texto.left(Tamanho);
  const char16_t* u = reinterpret_cast<const char16_t*>(texto.utf16());
  const auto n = static_cast<size_t>(texto.size());
  // Slices hold 32-bit offsets, so the arena, garbage included, may not grow past that.
  if ((EhLarga ? Larga.size() : Latin.size()) + n > UINT32_MAX)
    throw ENelErro(QStringLiteral("Limite de memória do conjunto de dados."));
  TFatia& f = Fatias[id];
  Lixo += f.Tamanho;
  if (!EhLarga) {
    // Narrowed and checked in one pass; a character beyond Latin-1 undoes
    // the copy and widens the column.
    const size_t inicio = Latin.size();
    Latin.resize(inicio + n);
    char* destino = Latin.data() + inicio;
    char16_t bits = 0;
    for (size_t i = 0; i < n; ++i) {
      bits |= u[i];
      destino[i] = static_cast<char>(u[i]);
    }
    // A single unit above 0xFF shows in the OR of them all: 0x41 | 0x20AC is 0x20ED.
    if (bits <= 0xFF) {
      f = {static_cast<uint32_t>(inicio), static_cast<uint32_t>(n)};
      // Garbage must pass both 65536 and half the arena, which spreads the cost over many writes:
      // 80000 of 150000 qualifies, 70000 does not. The slice is set first, as Compacta copies what
      // the slices point to.
      if (Lixo > 65536 && Lixo * 2 > Latin.size()) Compacta();
      return;
    }
    // Latin must hold just the stored texts again before Alarga copies it; the existing offsets
    // stay right, as each character keeps its index.
    Latin.resize(inicio);
    Alarga();
  }
  const size_t inicio = Larga.size();
  Larga.insert(Larga.end(), u, u + n);
  f = {static_cast<uint32_t>(inicio), static_cast<uint32_t>(n)};
  if (Lixo > 65536 && Lixo * 2 > Larga.size()) Compacta();
}

void TNelColuna::Alarga() {
  Larga.reserve(Latin.size() * 2 + 16);
  // Without the step through unsigned char, a signed char holding 0xE9 would widen to 0xFFE9.
  for (char c : Latin) Larga.push_back(static_cast<unsigned char>(c));
  TNelVetor<char>().swap(Latin);
  EhLarga = true;
}

void TNelColuna::Compacta() {
  if (EhLarga) {
    TNelVetor<char16_t> novo;
    novo.reserve(Larga.size() - Lixo);
    for (TFatia& f : Fatias) {
      const uint32_t inicio = static_cast<uint32_t>(novo.size());
      novo.insert(novo.end(), Larga.begin() + f.Inicio, Larga.begin() + f.Inicio + f.Tamanho);
      f.Inicio = inicio;
    }
    Larga.swap(novo);
  } else {
    TNelVetor<char> novo;
    novo.reserve(Latin.size() - Lixo);
    for (TFatia& f : Fatias) {
      const uint32_t inicio = static_cast<uint32_t>(novo.size());
      novo.insert(novo.end(), Latin.begin() + f.Inicio, Latin.begin() + f.Inicio + f.Tamanho);
      f.Inicio = inicio;
    }
    Latin.swap(novo);
  }
  Lixo = 0;
}

double TNelColuna::Numero(uint32_t id) const {
  switch (Armazem) {
    case TNelArmazem::I32:
      if (Tipo == ftDate) return static_cast<double>(I32[id]) * kMsDia;
      return I32[id];
    case TNelArmazem::I64:
      return static_cast<double>(I64[id]);
    case TNelArmazem::F64:
      return F64[id];
    case TNelArmazem::U8:
      return U8[id];
    case TNelArmazem::Texto:
      break;
  }
  return 0;
}

uint64_t TNelColuna::Hash(uint32_t id) const {
  // Null text shares the hash of empty text, while a null number has its own. Numbers go through
  // double, so 64-bit integers beyond 2^53 may collide.
  if (Armazem == TNelArmazem::Texto) return Nulo(id) ? HashTexto({}) : HashTexto(Texto(id));
  return Nulo(id) ? kHashNulo : HashNumero(Numero(id));
}

void TNelColuna::Acrescenta(uint32_t id) {
  // A new word of null bits starts all null: the rows it will hold arrive null.
  if ((id & 63) == 0)
    Nulos.push_back(~0ull);
  else
    Nulos[id >> 6] |= (1ull << (id & 63));
  switch (Armazem) {
    case TNelArmazem::Texto:
      Fatias.push_back({});
      break;
    case TNelArmazem::I32:
      I32.push_back(0);
      break;
    case TNelArmazem::I64:
      I64.push_back(0);
      break;
    case TNelArmazem::F64:
      F64.push_back(0);
      break;
    case TNelArmazem::U8:
      U8.push_back(0);
      break;
  }
}

void TNelColuna::Limpa() {
  I32 = {}, I64 = {}, F64 = {}, U8 = {}, Fatias = {}, Latin = {}, Larga = {}, Nulos = {};
  EhLarga = false;
  Lixo = 0;
}

size_t TNelColuna::Bytes() const {
  return I32.capacity() * 4 + I64.capacity() * 8 + F64.capacity() * 8 + U8.capacity() +
         Fatias.capacity() * sizeof(TFatia) + Latin.capacity() + Larga.capacity() * 2 + Nulos.capacity() * 8;
}

// ---------------------------------------------------------------- hash index

int64_t TNelIndiceHash::Procura(uint64_t hash) const {
  if (Tabela.empty()) return -1;
  const size_t mascara = Tabela.size() - 1;
  const uint32_t marca = MarcaDe(hash);
  // Linear probing; the mask works because the size is a power of two, and the loop ends because
  // Insere leaves at least half the slots unused. Hashes with the same mark share a slot, so a hit
  // does not prove equal values.
  for (size_t i = marca & mascara;; i = (i + 1) & mascara) {
    const TEntrada& e = Tabela[i];
    if (!e.Usada()) return -1;
    if (e.Marca == marca) return static_cast<int64_t>(i);
  }
}

void TNelIndiceHash::Insere(uint32_t id, uint64_t hash) {
  if (id >= Entrada.size()) {
    const size_t n = std::max<size_t>(id + 1, Entrada.size() * 3 / 2 + 16);
    Proximo.resize(n), Anterior.resize(n), Entrada.resize(n);
  }
  // A row already indexed is unlinked first, so Insere also serves to move it to a new key.
  if (Entrada[id]) Remove(id);
  // Keeps the table at most half used: with 64 slots, 32 keys fit and the next insert resizes. An
  // empty table gets its first slots here too.
  if ((Entradas + 1) * 2 > Tabela.size()) Redimensiona();
  const size_t mascara = Tabela.size() - 1;
  const uint32_t marca = MarcaDe(hash);
  size_t i = marca & mascara;
  while (Tabela[i].Usada() && Tabela[i].Marca != marca) i = (i + 1) & mascara;
  TEntrada& e = Tabela[i];
  if (!e.Usada()) {
    e.Marca = marca;
    ++Entradas;
  }
  // Links hold the id plus one, leaving 0 for none; the new row becomes the chain's head.
  Proximo[id] = e.Cabeca;
  Anterior[id] = 0;
  if (e.Cabeca) Anterior[e.Cabeca - 1] = id + 1;
  e.Cabeca = id + 1;
  Entrada[id] = static_cast<uint32_t>(i + 1);
  ++Quantidade;
}

void TNelIndiceHash::Remove(uint32_t id) {
  if (id >= Entrada.size() || !Entrada[id]) return;
  // An entry left without rows keeps its mark: freeing the slot would cut the probe path to keys
  // placed after it.
  TEntrada& e = Tabela[Entrada[id] - 1];
  if (Anterior[id])
    Proximo[Anterior[id] - 1] = Proximo[id];
  else
    e.Cabeca = Proximo[id];
  if (Proximo[id]) Anterior[Proximo[id] - 1] = Anterior[id];
  Entrada[id] = 0;
  --Quantidade;
}

// A new table, a quarter full, holds the keys that still have rows (keys
// left without rows are dropped, so churn does not grow the table); their
// chains move as they are.
void TNelIndiceHash::Redimensiona() {
  std::vector<TEntrada, TNelAlocadorGrande<TEntrada>> velha;
  velha.swap(Tabela);
  uint32_t vivas = 0;
  for (const TEntrada& e : velha) vivas += e.Cabeca != 0;
  // Four slots per living key, rounded up to a power of two: 32 keys give 33 * 4 = 132, so 256.
  size_t tamanho = 64;
  while (tamanho < static_cast<size_t>(vivas + 1) * 4) tamanho *= 2;
  Tabela.assign(tamanho, {});
  Entradas = 0;
  const size_t mascara = tamanho - 1;
  for (const TEntrada& e : velha) {
    if (!e.Cabeca) continue;
    // Marks in the old table are distinct, so the first free slot will do without comparing.
    size_t i = e.Marca & mascara;
    while (Tabela[i].Usada()) i = (i + 1) & mascara;
    Tabela[i] = e;
    ++Entradas;
    for (uint32_t r = e.Cabeca; r; r = Proximo[r - 1]) Entrada[r - 1] = static_cast<uint32_t>(i + 1);
  }
}

// ---------------------------------------------------------------- store

TNelDados::TNelDados(const TNelFieldDefs& defs) : Defs(defs) {
  Colunas.resize(defs.Count());
  for (int i = 0; i < defs.Count(); ++i) {
    Colunas[i].Tipo = defs[i].DataType;
    Colunas[i].Tamanho = defs[i].Size;
    Colunas[i].Armazem = ArmazemDe(defs[i].DataType);
  }
}

// Copies living rows alone and renumbers them: with row 1 of 0, 1, 2 deleted, row 2 becomes 1.
// Hash indexes and cursors are not carried over.
TNelDados::TNelDados(const TNelDados& outro) : TNelDados(outro.Defs) {
  for (uint32_t id = 0; id < outro.Linhas; ++id) {
    if (!outro.Viva(id)) continue;
    const uint32_t novo = NovaLinha();
    for (size_t c = 0; c < Colunas.size(); ++c) {
      const TNelColuna& o = outro.Colunas[c];
      TNelColuna& d = Colunas[c];
      d.DefineNulo(novo, o.Nulo(id));
      switch (o.Armazem) {
        case TNelArmazem::Texto:
          if (!o.Nulo(id)) d.GravaTexto(novo, o.Texto(id).ParaString());
          break;
        case TNelArmazem::I32:
          d.I32[novo] = o.I32[id];
          break;
        case TNelArmazem::I64:
          d.I64[novo] = o.I64[id];
          break;
        case TNelArmazem::F64:
          d.F64[novo] = o.F64[id];
          break;
        case TNelArmazem::U8:
          d.U8[novo] = o.U8[id];
          break;
      }
    }
  }
}

// The row starts null in every column and outside the hash indexes; IndexaNova must follow once
// its values are written.
uint32_t TNelDados::NovaLinha() {
  const uint32_t id = Linhas++;
  if ((id & 63) == 0) Mortas.push_back(0);
  for (TNelColuna& c : Colunas) c.Acrescenta(id);
  ++Vivas;
  return id;
}

void TNelDados::Exclui(uint32_t id) {
  if (!Viva(id)) return;
  for (auto& h : Hashes) h->Remove(id);
  Mortas[id >> 6] |= (1ull << (id & 63));
  --Vivas;
  if (Vivas == 0) Esvazia();  // nothing alive: start the store afresh
}

void TNelDados::Esvazia() {
  for (TNelColuna& c : Colunas) c.Limpa();
  Linhas = Vivas = 0;
  Mortas.clear();
  for (auto& h : Hashes) {
    TNelIndiceHash vazio;
    // The index objects survive with their fields, since IndiceHash hands out references to them.
    vazio.Campos = h->Campos;
    *h = std::move(vazio);
  }
}

QVariant TNelDados::Le(uint32_t id, int campo) const {
  const TNelColuna& c = Colunas[campo];
  if (c.Nulo(id)) return {};
  switch (c.Tipo) {
    case ftDate:
      return QDate::fromJulianDay(c.I32[id]);
    case ftTime:
      return QTime::fromMSecsSinceStartOfDay(c.I32[id]);
    case ftDateTime:
    case ftTimeStamp:
      return MomentoDe(c.I64[id]);
    case ftBoolean:
      return static_cast<bool>(c.U8[id]);
    case ftLargeint:
      return static_cast<qlonglong>(c.I64[id]);
    default:
      break;
  }
  switch (c.Armazem) {
    case TNelArmazem::Texto:
      return c.Texto(id).ParaString();
    case TNelArmazem::I32:
      return c.I32[id];
    case TNelArmazem::F64:
      return c.F64[id];
    default:
      return {};
  }
}

void TNelDados::Grava(uint32_t id, int campo, const QVariant& valor) {
  TNelColuna& c = Colunas[campo];
  if (!valor.isValid() || valor.isNull()) {
    c.DefineNulo(id, true);
    if (c.Armazem == TNelArmazem::Texto) {
      c.Lixo += c.Fatias[id].Tamanho;
      c.Fatias[id] = {};
    }
    return;
  }
  c.DefineNulo(id, false);
  switch (c.Tipo) {
    case ftDate:
      c.I32[id] = static_cast<int32_t>(valor.toDate().toJulianDay());
      return;
    case ftTime:
      c.I32[id] = valor.toTime().msecsSinceStartOfDay();
      return;
    case ftDateTime:
    case ftTimeStamp:
      c.I64[id] = MsDe(valor.toDateTime());
      return;
    default:
      break;
  }
  switch (c.Armazem) {
    case TNelArmazem::Texto:
      c.GravaTexto(id, valor.toString());
      break;
    case TNelArmazem::I32:
      c.I32[id] = valor.toInt();
      break;
    case TNelArmazem::I64:
      c.I64[id] = valor.toLongLong();
      break;
    case TNelArmazem::F64:
      c.F64[id] = valor.toDouble();
      break;
    case TNelArmazem::U8:
      c.U8[id] = valor.toBool();
      break;
  }
}

void TNelDados::GravaNumero(uint32_t id, int campo, double valor) {
  TNelColuna& c = Colunas[campo];
  c.DefineNulo(id, false);
  switch (c.Armazem) {
    case TNelArmazem::I32:
      // A date column takes milliseconds, as Numero returns them. Floor, not truncation, puts -1
      // ms on day -1.
      c.I32[id] = static_cast<int32_t>(c.Tipo == ftDate ? std::floor(valor / kMsDia) : valor);
      break;
    case TNelArmazem::I64:
      c.I64[id] = static_cast<int64_t>(valor);
      break;
    case TNelArmazem::F64:
      c.F64[id] = valor;
      break;
    case TNelArmazem::U8:
      c.U8[id] = valor != 0;
      break;
    case TNelArmazem::Texto:
      c.GravaTexto(id, RealParaTexto(valor));
      break;
  }
}

void TNelDados::GravaInteiro(uint32_t id, int campo, int64_t valor) {
  TNelColuna& c = Colunas[campo];
  // A 64-bit column is written directly, as a double would round values beyond 2^53.
  if (c.Armazem != TNelArmazem::I64) return GravaNumero(id, campo, static_cast<double>(valor));
  c.DefineNulo(id, false);
  c.I64[id] = valor;
}

// Order counts: fields (A, B) and (B, A) generally hash differently, so a lookup must combine its
// parts in the index's field order, starting from 0 as HashLinha does.
uint64_t CombinaHash(uint64_t h, uint64_t parte) { return Mistura(h * 31 + parte); }

uint64_t TNelDados::HashLinha(uint32_t id, const std::vector<int>& campos) const {
  uint64_t h = 0;
  for (int c : campos) h = CombinaHash(h, Colunas[c].Hash(id));
  return h;
}

// Looks for the same fields in the same order and otherwise builds the index from the living rows.
// The reference stays good as Hashes grows, because each index sits behind its own pointer.
TNelIndiceHash& TNelDados::IndiceHash(const std::vector<int>& campos) {
  for (auto& h : Hashes)
    if (h->Campos == campos) return *h;
  auto novo = std::make_unique<TNelIndiceHash>();
  novo->Campos = campos;
  for (uint32_t id = 0; id < Linhas; ++id)
    if (Viva(id)) novo->Insere(id, HashLinha(id, campos));
  Hashes.push_back(std::move(novo));
  return *Hashes.back();
}

void TNelDados::IndexaNova(uint32_t id) {
  for (auto& h : Hashes) h->Insere(id, HashLinha(id, h->Campos));
}

// Remove finds the chain through the row's slot, not its hash, so it works before or after the
// value changes.
void TNelDados::DesindexaCampo(uint32_t id, int campo) {
  for (auto& h : Hashes)
    if (std::find(h->Campos.begin(), h->Campos.end(), campo) != h->Campos.end()) h->Remove(id);
}

// Must run after the value is written, since the hash is read from the column.
void TNelDados::ReindexaCampo(uint32_t id, int campo) {
  for (auto& h : Hashes)
    if (std::find(h->Campos.begin(), h->Campos.end(), campo) != h->Campos.end())
      h->Insere(id, HashLinha(id, h->Campos));
}

size_t TNelDados::Bytes() const {
  // Counts reserved capacity, used or not, and leaves out the hash indexes.
  size_t total = Mortas.capacity() * 8;
  for (const TNelColuna& c : Colunas) total += c.Bytes();
  return total;
}
