#pragma once
// The column store behind the record sets (shared by a set and its clones).
// Texts stay in Latin-1 until a wider character arrives, then in UTF-16;
// numbers, dates and flags in plain vectors; nulls and deleted rows in bits.
// Dates compare as a "naive" millisecond count (Julian day * 86400000 plus
// the time of day), so date and date-time values meet on one scale.
#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <vector>

#include "NelAlocadorGrande.h"
#include "NelField.h"

struct TNelCursorInterno;

// A text cell seen in place: Latin-1 bytes or UTF-16 units.
struct TNelTexto {
  const char* Latin = nullptr;
  const char16_t* Larga = nullptr;
  uint32_t Tamanho = 0;
  QString ParaString() const;
  char16_t Em(uint32_t i) const { return Larga ? Larga[i] : static_cast<unsigned char>(Latin[i]); }
};
int ComparaTexto(const TNelTexto& a, const TNelTexto& b);
bool TextoIgual(const TNelTexto& a, const TNelTexto& b);
inline TNelTexto VisaoDe(const QString& s) {
  return {nullptr, reinterpret_cast<const char16_t*>(s.utf16()), static_cast<uint32_t>(s.size())};
}
uint64_t HashTexto(const TNelTexto& t);
uint64_t HashNumero(double v);
// Joins the keys of several fields, in ascending field order.
uint64_t CombinaHash(uint64_t h, uint64_t parte);
constexpr uint64_t kHashNulo = 0x9e3779b97f4a7c15ull;

enum class TNelArmazem : uint8_t { Texto, I32, I64, F64, U8 };
TNelArmazem ArmazemDe(TNelFieldType tipo);

struct TNelColuna {
  TNelFieldType Tipo = ftUnknown;
  int Tamanho = 0;
  TNelArmazem Armazem = TNelArmazem::Texto;
  TNelVetor<int32_t> I32;
  TNelVetor<int64_t> I64;
  TNelVetor<double> F64;
  TNelVetor<uint8_t> U8;
  // Texts: one slice per row into one of the two arenas.
  struct TFatia {
    uint32_t Inicio = 0;
    uint32_t Tamanho = 0;
  };
  TNelVetor<TFatia> Fatias;
  TNelVetor<char> Latin;
  TNelVetor<char16_t> Larga;
  bool EhLarga = false;
  size_t Lixo = 0;  // arena units no slice points at any more
  std::vector<uint64_t> Nulos;

  bool Nulo(uint32_t id) const { return (Nulos[id >> 6] >> (id & 63)) & 1; }
  void DefineNulo(uint32_t id, bool nulo);
  TNelTexto Texto(uint32_t id) const;
  void GravaTexto(uint32_t id, QStringView texto);
  // The value as a number on the comparison scale (valid when not null and not text).
  double Numero(uint32_t id) const;
  uint64_t Hash(uint32_t id) const;
  void Acrescenta(uint32_t id);  // one more row, null; id is the row count so far
  void Limpa();
  size_t Bytes() const;

 private:
  void Alarga();
  void Compacta();
};

// Rows with equal values in a list of fields, kept up to date on every
// change: answers FIELD = 'value' filters and Locate without a scan.
// One table entry per distinct key (open addressing), the rows of a key in a
// doubly linked chain, so adding or removing a row costs O(1) however many
// rows share its key, and a lookup touches one entry and then only its rows.
// Keys are told apart by their hash; callers check the values of the rows
// they get.
struct TNelIndiceHash {
  std::vector<int> Campos;  // field positions, ascending
  struct TEntrada {
    uint32_t Marca = 0;   // high half of the key hash
    uint32_t Cabeca = 0;  // first row + 1 of the key's chain (0: no rows now)
    bool Usada() const { return Marca != 0 || Cabeca != 0; }
  };
  std::vector<TEntrada, TNelAlocadorGrande<TEntrada>> Tabela;
  uint32_t Entradas = 0;                    // entries taken, keys without rows included
  std::vector<uint32_t> Proximo, Anterior;  // row + 1 of the neighbours in the chain
  std::vector<uint32_t> Entrada;            // table entry + 1 of each indexed row (0: not indexed)
  uint32_t Quantidade = 0;

  void Insere(uint32_t id, uint64_t hash);
  void Remove(uint32_t id);
  template <class F>
  void Candidatos(uint64_t hash, F&& f) const {
    const int64_t e = Procura(hash);
    if (e < 0) return;
    for (uint32_t i = Tabela[e].Cabeca; i; i = Proximo[i - 1]) f(i - 1);
  }

 private:
  // The high half of the hash names the key and picks its slot (0 is kept for empty slots).
  static uint32_t MarcaDe(uint64_t hash) {
    const auto m = static_cast<uint32_t>(hash >> 32);
    return m ? m : 1u;
  }
  int64_t Procura(uint64_t hash) const;
  void Redimensiona();
};

struct TNelDados {
  TNelFieldDefs Defs;
  std::vector<TNelColuna> Colunas;
  uint32_t Linhas = 0;  // rows stored, deleted ones included
  uint32_t Vivas = 0;
  std::vector<uint64_t> Mortas;
  std::vector<std::unique_ptr<TNelIndiceHash>> Hashes;
  std::vector<TNelCursorInterno*> Cursores;  // the cursors over this store

  explicit TNelDados(const TNelFieldDefs& defs);
  TNelDados(const TNelDados& outro);  // rows only (deleted ones dropped), no indexes or cursors

  bool Viva(uint32_t id) const { return id < Linhas && !((Mortas[id >> 6] >> (id & 63)) & 1); }
  uint32_t NovaLinha();
  void Exclui(uint32_t id);
  void Esvazia();

  QVariant Le(uint32_t id, int campo) const;
  // Stores a value already converted to the field's type (see ConverteValor).
  void Grava(uint32_t id, int campo, const QVariant& valor);
  void GravaNumero(uint32_t id, int campo, double valor);  // integer/real/date scale
  // An integer column takes the value as it is: a double holds only 53 bits.
  void GravaInteiro(uint32_t id, int campo, int64_t valor);

  uint64_t HashLinha(uint32_t id, const std::vector<int>& campos) const;
  TNelIndiceHash& IndiceHash(const std::vector<int>& campos);  // built on first use
  void IndexaNova(uint32_t id);
  void DesindexaCampo(uint32_t id, int campo);  // before a field changes
  void ReindexaCampo(uint32_t id, int campo);   // after it changed
  size_t Bytes() const;
};

// A QVariant converted to a field's type (strings cut to size); an invalid
// QVariant for null. Raises the conversion error in the platform's words.
QVariant ConverteValor(const TNelFieldDef& def, const QVariant& valor);
// The comparison scale of a typed value (numbers, dates, flags).
double NumeroDe(TNelFieldType tipo, const QVariant& valor);
// Naive milliseconds of a date-time and back.
int64_t MsDe(const QDateTime& momento);
QDateTime MomentoDe(int64_t ms);
QDate DiaDe(int64_t ms);  // the date of MomentoDe(ms), without a local time
