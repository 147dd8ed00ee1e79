#pragma once
// The filter language of the record sets, read once into a tree and bound
// to the fields of a store:
//   FIELD = 'value' AND (UPPER(NOME) LIKE UPPER('%ana%') OR CODIGO = '5')
// parentheses, AND, OR, NOT, = <> != >= > <= <, [NOT] LIKE with %, IS [NOT]
// NULL, [NOT] IN (...), UPPER( ), LOWER( ), TRIM( ), quoted texts with
// doubled quotes, numbers, [bracketed names]. A numeric, date or flag field
// compared with a quoted text compares with the text read as that type (a
// date in the workstation's format). A null text field reads as ''.
#include <QString>
#include <memory>
#include <vector>

#include "NelDados.h"

struct TNelNoFiltro;

// One equality term FIELD = constant of the top-level AND chain.
struct TNelTermoIgualdade {
  int Campo;
  uint64_t Hash;  // the constant's key, as the store hashes that field
};

class TNelFiltro {
 public:
  // Reads and binds the text; raises ENelErro naming the position (counted
  // from 1) of a text it cannot read, or the field-not-found error.
  TNelFiltro(const QString& texto, const TNelDados& dados);
  ~TNelFiltro();
  bool Passa(const TNelDados& dados, uint32_t id) const;
  // Equality terms that every passing row satisfies, by field (ascending,
  // one per field), to answer the filter from a hash index.
  const std::vector<TNelTermoIgualdade>& Igualdades() const { return FIgualdades; }
  bool SempreFalso() const;

 private:
  std::unique_ptr<TNelNoFiltro> FRaiz;
  std::vector<TNelTermoIgualdade> FIgualdades;
};
