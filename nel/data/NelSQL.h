#pragma once
// The SQL lines of a query. The text always ends with a line break: lines
// are joined by CR LF and the last one is followed by one too.
#include <QStringList>

class TNelSQL {
 public:
  void Clear() { FLinhas.clear(); }
  void Add(const QString& linha) { FLinhas << linha; }
  int Count() const { return static_cast<int>(FLinhas.size()); }
  const QString& operator[](int i) const { return FLinhas.at(i); }
  bool IsEmpty() const { return FLinhas.isEmpty(); }

  QString Text() const {
    QString texto;
    for (const QString& l : FLinhas) texto += l + QStringLiteral("\r\n");
    return texto;
  }
  // Splits at CR LF, CR or LF; a final line break adds no empty line.
  void SetText(const QString& texto) {
    FLinhas.clear();
    QString t = texto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (t.endsWith(QLatin1Char('\n'))) t.chop(1);
    if (!texto.isEmpty()) FLinhas = t.split(QLatin1Char('\n'));
  }

 private:
  QStringList FLinhas;
};
