/*
 * Presents one table as a data set. Opening runs a SELECT of the whole table, ordered by the index
 * field names, and the overridden row hooks send an INSERT, UPDATE or DELETE built as text. The
 * flags in FChaves, set by the caller or taken from the index fields at the first opening, decide
 * the WHERE clause of the last two. A database must be set before opening or writing, because
 * Conexao raises without one.
 */
#include "NelTable.h"

#include <QDateTime>

#include "NelMensagensDB.h"
#include "NelSqlTexto.h"

TNelCustomTable::TNelCustomTable() : TNelDataSetBanco(TNelTipoRecordSet::Table) {
  FLiveWindowParanoic = true;
  FSilentMode = true;
  FAparaBrancos = false;
}

TNelCustomTable::~TNelCustomTable() {
  if (Active()) Close();
}

void TNelCustomTable::SetDatabase(TNelDatabase* database) {
  FDatabase = database;
  if (!database) return;
  SetConnection(database);
  // Only the "Ora" driver with a non-blank user qualifies the table: user NEL and table PEDIDO
  // give NEL.PEDIDO. Other databases clear the schema, so a schema of the caller's own must be set
  // after this call.
  if (!database->User().trimmed().isEmpty() && database->DriverName() == QLatin1String("Ora"))
    FSchemaName = database->User();
  else
    FSchemaName.clear();
}

TNelCustomDatabase& TNelCustomTable::Conexao() const {
  // The QPointer becomes null when the database object is destroyed, so a table that outlives it
  // raises here instead of following a dangling pointer.
  if (!FDatabase) throw EDatabaseError(MsgSemConexaoQuery());
  return *FDatabase;
}

bool TNelCustomTable::EhChave(const QString& campo) const { return FChaves.contains(campo.toUpper()); }

void TNelCustomTable::MarcaChave(const QString& campo, bool chave) {
  if (chave)
    FChaves.insert(campo.toUpper());
  else
    FChaves.remove(campo.toUpper());
}

QStringList TNelCustomTable::CamposChave() const {
  QStringList campos;
  // The result follows the order of the field definitions, not of the marking, and leaves out
  // marked names that have no definition.
  const TNelFieldDefs& defs = const_cast<TNelCustomTable*>(this)->FieldDefs();
  for (int i = 0; i < defs.Count(); ++i)
    if (EhChave(defs[i].Name)) campos << defs[i].Name;
  return campos;
}

void TNelCustomTable::MarcaChaves() {
  // Keys the caller has marked take precedence; the index names count only when there are none.
  if (!FChaves.isEmpty()) return;
  for (const QString& nome : IndexFieldNames().trimmed().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const QString campo = nome.trimmed();
    if (FieldDefs().IndexOf(campo) < 0) throw ENelErro(QStringLiteral("Campo '%1' não encontrado.").arg(campo));
    MarcaChave(campo);
  }
}

QString TNelCustomTable::NomeQualificado() const {
  return FSchemaName.isEmpty() ? FTableName : FSchemaName + QLatin1Char('.') + FTableName;
}

void TNelCustomTable::Open() { OpenCursor(); }

void TNelCustomTable::OpenCursor() {
  QString indice = IndexFieldNames().trimmed();
  // Ascending is the default order, so dropping the suffix keeps the sorting and leaves a plain
  // name that MarcaChaves can find: "CODIGO ASC" becomes "CODIGO".
  if (indice.size() > 4 && indice.right(4).toUpper() == QLatin1String(" ASC")) {
    indice.chop(4);
    SetIndexFieldNames(indice);
  }
  if (!FbCarregado) {
    // Fields defined before the first opening are the table's persistent fields.
    if (!indice.trimmed().isEmpty() && FieldDefs().Count() > 0) {
      MarcaChaves();
      if (FCursorKind == TNelCursorKind::ckAutomatic) FCursorKind = TNelCursorKind::ckDynamic;
    }
    // Set before the query runs, so an opening whose SELECT fails still counts as the first. An
    // unknown index field raises earlier and leaves the flag unset.
    FbCarregado = true;
  }
  QString sql = QStringLiteral("SELECT * FROM ") + NomeQualificado();
  const QString ordem = IndexFieldNames().trimmed();
  if (!ordem.isEmpty()) {
    // Index names are separated by semicolons, SQL columns by commas: "CODIGO; ITEM" gives ORDER
    // BY CODIGO, ITEM.
    QStringList partes = ordem.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& p : partes) p = p.trimmed();
    sql += QStringLiteral(" ORDER BY ") + partes.join(QStringLiteral(", "));
  }
  try {
    CarregaResultado(Conexao(), sql, CSemLimite);
  } catch (const ENelErro& e) {
    throw EDatabaseError(e.Mensagem());
  }
}

QString LiteralSQL(const QVariant& valor) {
  if (!valor.isValid() || valor.isNull()) return QStringLiteral("NULL");
  switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
      return valor.toString();
    case QMetaType::Double:
    case QMetaType::Float:
      // Seventeen significant digits let a double be read back exactly, and the point does not
      // depend on the locale: 0.1 is written 0.10000000000000001.
      return QString::number(valor.toDouble(), 'g', 17);
    case QMetaType::Bool:
      return valor.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case QMetaType::QDate:
      return QLatin1Char('\'') + valor.toDate().toString(Qt::ISODate) + QLatin1Char('\'');
    case QMetaType::QTime:
      return QLatin1Char('\'') + valor.toTime().toString(QStringLiteral("HH:mm:ss.zzz")) + QLatin1Char('\'');
    case QMetaType::QDateTime:
      return QLatin1Char('\'') + valor.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) +
             QLatin1Char('\'');
    default:
      return QuotedStr(valor.toString());
  }
}

QString TNelCustomTable::CondicaoChave() const {
  const QStringList chaves = CamposChave();
  // Without a key no condition could single out the row, so this raises before a statement is
  // built.
  if (chaves.isEmpty())
    throw EDatabaseError(QStringLiteral("A tabela %1 não tem campos-chave para localizar o registro.").arg(FTableName));
  QStringList termos;
  for (const QString& campo : chaves) {
    // The condition takes the old value while InternalPost's SET takes the current one: a key
    // edited from 5 to 7 gives SET CODIGO = 7 and WHERE CODIGO = 5. A missing old value needs IS
    // NULL, since "= NULL" is not true for any row.
    const QVariant antigo = FieldByName(campo).OldValue();
    termos << (antigo.isValid() ? campo + QStringLiteral(" = ") + LiteralSQL(antigo)
                                : campo + QStringLiteral(" IS NULL"));
  }
  return termos.join(QStringLiteral(" AND "));
}

void TNelCustomTable::InternalPost(bool bNovo) {
  QString sql;
  if (bNovo) {
    QStringList campos, valores;
    for (int i = 0; i < Fields().Count(); ++i) {
      const TNelField& f = Fields()[i];
      // Null fields are left out of the INSERT, so the database applies its column defaults to
      // them.
      if (f.IsNull()) continue;
      campos << f.FieldName();
      valores << LiteralSQL(f.AsVariant());
    }
    // One arg call with all the texts replaces the markers in a single pass, so a value that
    // itself contains "%2" stays as it is. Chained calls would substitute inside it.
    sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(NomeQualificado(), campos.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
  } else {
    QStringList atribuicoes;
    for (int i = 0; i < Fields().Count(); ++i) {
      const TNelField& f = Fields()[i];
      // Each field is written, changed or not; a null one becomes "= NULL" and clears its column.
      atribuicoes << f.FieldName() + QStringLiteral(" = ") + LiteralSQL(f.AsVariant());
    }
    sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
              .arg(NomeQualificado(), atribuicoes.join(QStringLiteral(", ")), CondicaoChave());
  }
  Conexao().ExecutaComando(sql, nullptr, CSemLimite);
}

// CondicaoChave raises when there is no key, so a DELETE without a condition is not sent.
void TNelCustomTable::InternalDelete() {
  Conexao().ExecutaComando(QStringLiteral("DELETE FROM %1 WHERE %2").arg(NomeQualificado(), CondicaoChave()), nullptr,
                           CSemLimite);
}

void TNelCustomTable::AntesDeGravarLinha(bool bNovo) {
  try {
    InternalPost(bNovo);
  } catch (const ENelErro& e) {
    // Statement errors leave here as EDatabaseError with their message kept, as they do when
    // opening and deleting.
    throw EDatabaseError(e.Mensagem());
  }
}

void TNelCustomTable::AntesDeExcluirLinha() {
  try {
    InternalDelete();
  } catch (const ENelErro& e) {
    throw EDatabaseError(e.Mensagem());
  }
}

void TNelTable::Append() {
  Last();
  TNelRecordSet::Append();
}
