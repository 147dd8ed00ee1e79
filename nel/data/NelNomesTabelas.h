#pragma once
// The ERP's per-company table names, in one place. The engine's and the
// window's DBLocal, and the {TABLE} placeholders of the search form's
// statements and of the grid's column layout, all ask this object, given the
// company suffix and the ARQLOCAL list (the tables whose name is not simply
// the base name followed by the suffix), read once by CarregaArqLocal.
//
// Two rules pick among the ARQLOCAL rows of a name, as the ERP's screens
// always have: DBLocal takes the first row of the name's root (ARQUIVO
// order), a placeholder the greatest row that is the name or a copy of it
// four characters longer. Both stay: the ERPs in use are set up for them.
#include <QString>
#include <QStringList>

class TNelDatabase;

class TNomesTabelas {
 public:
  // sEmpresaPat: the chosen company's EMP_PAT (underscore included), blank
  // while none is chosen. arqLocal: the ARQUIVO column of ARQLOCAL in ARQUIVO
  // order, as CarregaArqLocal returns it; empty: no overrides.
  explicit TNomesTabelas(QString sEmpresaPat = {}, QStringList arqLocal = {});

  // The statement that reads the list (ARQLOCAL is shared by all companies:
  // its own name takes no suffix), and the list it reads.
  static QStringList SqlArqLocal();
  static QStringList CarregaArqLocal(TNelDatabase* base);

  // A name without its company suffix: PEDIDO_002 gives PEDIDO; PEDIDO,
  // ITEM_X01 (not a number) and PEDIDO_999 stay as they are.
  static QString NmRaiz(const QString& sNmArquivo);

  // The table of a base name: the name + "_001" while no company is chosen
  // (ARQLOCAL is then not consulted); otherwise the first ARQLOCAL row whose
  // upper-cased root is the upper-cased name, else the name + the suffix.
  QString DBLocal(const QString& sTabela) const;

  // The ARQLOCAL row of a placeholder's name: the greatest row that is the
  // name itself or matches LIKE upper(name) + "_%" with exactly four
  // characters more (a company copy such as OPCOES_USUARIO_001), trimmed;
  // empty when there is none.
  QString ArqLocal(const QString& sNome) const;

  // What a placeholder becomes when ARQLOCAL lists nothing for its name: the
  // name followed by the trimmed suffix (the search form), or nothing (the
  // grid's column layout).
  enum TSemArqLocal { NomeComSufixo, Nada };
  // Replaces every "{name}" by the ArqLocal of the trimmed name, or without
  // one as semArqLocal says; "{}" and "{ }" are just removed. The closing
  // brace is looked for after the opening one, and a lone brace stops the
  // walk (it stays in the text).
  QString TrocaMarcadores(QString sSQL, TSemArqLocal semArqLocal) const;

 private:
  QString FEmpresaPat;
  QStringList FArqLocal;
};
