#pragma once
// What the grids' PDF reports take from EDI.ini.
#include <QString>

// [Relatorio] Rodape: the banner at the foot of every page (a company name,
// a hyphen and a telephone number); empty when absent.
QString RodapeRelatorio();
