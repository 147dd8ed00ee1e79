#pragma once
// The tree of a filter text (internal to the filter).
#include <QString>
#include <memory>
#include <vector>

#include "NelDados.h"

enum class TNelNo { E, Ou, Nao, Compara, Como, EhNulo, Em, Campo, Texto, Numero, Nulo, Funcao, Constante };

struct TNelNoFiltro {
  TNelNo Tipo = TNelNo::Constante;
  int Pos = 0;          // in the text, from 1
  QString Op;           // comparison operator or function name
  QString Texto;        // field name, text constant, number as written
  double Numero = 0;    // number constant (comparison scale once bound)
  int Campo = -1;       // bound field
  bool Negado = false;  // NOT LIKE, NOT IN, IS NOT NULL
  bool Valor = true;    // Constante
  bool Parenteses = false;
  // LIKE with a constant pattern, split at "%".
  bool PadraoPronto = false;
  std::vector<QString> Segmentos;
  bool LivreInicio = false, LivreFim = false;
  std::vector<std::unique_ptr<TNelNoFiltro>> Filhos;
};

std::unique_ptr<TNelNoFiltro> LeFiltro(const QString& texto);
