#pragma once
// Read-only INI file with the semantics of the Windows profile API: section
// and key names compared without regard to case, values trimmed (and one pair
// of enclosing quotes removed), the first occurrence of a key wins, and a
// missing file, section or key reads as the empty string. Nothing is written.
#include <QHash>
#include <QString>

class TNelIniFile {
 public:
  explicit TNelIniFile(const QString& caminho);

  bool Existe() const { return FExiste; }
  QString ReadString(const QString& secao, const QString& chave, const QString& padrao = QString()) const;
  int ReadInteger(const QString& secao, const QString& chave, int padrao = 0) const;
  // A secret (password, API key, token): protected values are opened, plain
  // values come back unchanged. Raises ENelErro naming the key, never the value.
  QString ReadSegredo(const QString& secao, const QString& chave) const;

 private:
  bool FExiste = false;
  QHash<QString, QHash<QString, QString>> FSecoes;  // lower-case names
};

// The path of EDI.ini in the home folder.
QString CaminhoEDIIni();
