/*
 * Forces the C library's decimal separator back to a dot.
 */
#include "NelNumerosC.h"

#include <clocale>

void MantemNumerosC() { std::setlocale(LC_NUMERIC, "C"); }
