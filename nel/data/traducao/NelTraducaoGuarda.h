#pragma once
// The string literals of a statement, put aside while the translation runs.
// Each literal, quotes included ('' and a literal never closed as well),
// becomes one character that the statement does not hold, the same character
// for the same literal. No pass can then find a word inside a literal, take
// its "]" or ")" for the end of a call, or cut it between its doubled quotes;
// the passes whose job is a literal ask for it by its mark.
#include <QHash>
#include <QString>
#include <functional>

class TLiteraisGuardados {
 public:
  explicit TLiteraisGuardados(const QString& sql);

  // The statement with each literal replaced by its mark.
  const QString& Texto() const { return FTexto; }
  bool EhMarca(QChar c) const { return FLiterais.contains(c.unicode()); }
  // The mark of the literal written exactly as literal; a null QChar when the statement has none.
  QChar Marca(const QString& literal) const;
  // The literal a mark stands for, quotes included.
  QString Literal(QChar marca) const { return FLiterais.value(marca.unicode()); }

  // Rewrites the value of every closed literal: troca sees it with its doubled
  // quotes undone, and what it answers is quoted again, so it stays one literal.
  void TrocaValores(const std::function<QString(const QString& valor)>& troca);

  // texto with every mark replaced by its literal.
  QString Devolve(const QString& texto) const;

 private:
  QString FTexto;
  QHash<char16_t, QString> FLiterais;
  QHash<QString, char16_t> FMarcas;
};
