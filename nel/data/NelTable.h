#pragma once
// The single-table data set: one table of a TNelDatabase, ordered by its
// index field names, with key fields, appending at the end, and rows posted
// and deleted through statements on the key.
#include <QPointer>
#include <QSet>

#include "NelDataSetBanco.h"
#include "NelDatabase.h"

enum class TNelCursorKind { ckAutomatic, ckDynamic, ckStatic, ckForwardOnly };

class TNelCustomTable : public TNelDataSetBanco {
 public:
  TNelCustomTable();
  ~TNelCustomTable() override;

  TNelDatabase* Database() const { return FDatabase; }
  void SetDatabase(TNelDatabase* database);
  QString TableName() const { return FTableName; }
  void SetTableName(const QString& nome) { FTableName = nome; }
  QString SchemaName() const { return FSchemaName; }
  void SetSchemaName(const QString& nome) { FSchemaName = nome; }
  TNelCursorKind CursorKind() const { return FCursorKind; }
  void SetCursorKind(TNelCursorKind k) { FCursorKind = k; }
  // Options fixed by the constructor: live-window fetching, silent mode, and
  // no trimming of string values.
  bool LiveWindowParanoic() const { return FLiveWindowParanoic; }
  bool SilentMode() const { return FSilentMode; }
  bool StrsTrim() const { return FAparaBrancos; }

  // The in-key flag of the fields (by name, ignoring case).
  bool EhChave(const QString& campo) const;
  void MarcaChave(const QString& campo, bool chave = true);
  QStringList CamposChave() const;

  void Open() override;

 protected:
  void OpenCursor();
  void AntesDeGravarLinha(bool bNovo) override;
  void AntesDeExcluirLinha() override;
  void InternalPost(bool bNovo);
  void InternalDelete();

 private:
  void MarcaChaves();
  QString NomeQualificado() const;
  QString CondicaoChave() const;
  TNelCustomDatabase& Conexao() const;

  QPointer<TNelDatabase> FDatabase;
  bool FbCarregado = false;
  QString FTableName, FSchemaName;
  TNelCursorKind FCursorKind = TNelCursorKind::ckAutomatic;
  bool FLiveWindowParanoic = false;
  bool FSilentMode = false;
  QSet<QString> FChaves;  // upper-cased field names
};

class TNelTable : public TNelCustomTable {
 public:
  TNelTable() = default;
  // The new row goes in after the last row, not at the current position.
  void Append();
};

// A value as an SQL literal: NULL, numbers with a point, quoted text with
// single quotes doubled, dates and times in ISO form.
QString LiteralSQL(const QVariant& valor);
