#pragma once
// The checks of one fixed-width field, shared by the file inspector and the
// order page's pending items.
#include <QString>

#include "TLayoutsArmazem.h"

// Why a non-empty value (trimmed) fails its field's format; empty when it passes.
QString MotivoDoFormato(const TCampoLayout& campo, const QString& valor);
// The field's rejection in the operator's own words (the processing code's
// text), or "campo obrigatório vazio" when the operator has no code for it.
QString MotivoDoVazio(const TCampoLayout& campo);

bool DataValida(const QString& ddmmaaaa);
bool HoraValida(const QString& hhmmss);
bool UfValida(const QString& uf);
