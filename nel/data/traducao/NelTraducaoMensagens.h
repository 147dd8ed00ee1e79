#pragma once
// The messages of the SQL translation, in one place for the code and the tests.
#include <QString>

namespace NelMensagens {

// A HORA[...] flag that is neither a number nor a true/false word.
inline QString ValorLogicoInvalido(const QString& texto) {
  return QStringLiteral("'%1' não é um valor lógico válido").arg(texto);
}

// A bracket macro that cannot be rewritten; trecho is the statement from the
// macro's keyword on (shortened), so the developer finds it.
inline QString MacroMalformada(const QString& macro, const QString& motivo, const QString& trecho) {
  const QString curto = trecho.size() > 80 ? trecho.left(80) + QStringLiteral("...") : trecho;
  return QStringLiteral("Macro %1...] malformada (%2): %3").arg(macro, motivo, curto);
}
inline QString FaltaFechamento() { return QStringLiteral("falta o \"]\" de fechamento"); }
inline QString FaltaSeparador() { return QStringLiteral("falta o separador entre aspas simples"); }
inline QString FaltaVirgulaHora() { return QStringLiteral("falta a vírgula antes do indicador"); }
inline QString FaltaTipoFirst() { return QStringLiteral("falta o tipo 'E' ou 'I'"); }
inline QString FaltaSelectFirst() { return QStringLiteral("falta o SELECT entre parênteses"); }
// The inner "]" would close the outer macro; the copies of the rest could then grow without end.
inline QString FirstDentroDeFirst() { return QStringLiteral("outra FIRST[ dentro dos argumentos"); }
inline QString FaltaQuantidadeFirst() { return QStringLiteral("falta a quantidade de linhas depois do tipo"); }

// A statement holding every private-use character cannot be marked safely.
inline QString SemMarcaLivre() {
  return QStringLiteral("Instrução SQL com caracteres de uso privado demais para ser traduzida.");
}

// More distinct literals than characters to stand for them while the statement is translated.
inline QString LiteraisDemais() {
  return QStringLiteral("Instrução SQL com literais distintos demais para ser traduzida.");
}

}  // namespace NelMensagens
