#pragma once
// Fields of the in-memory record sets: types, definitions and the field
// objects through which screens read and write the current record.
#include <QAnyStringView>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "NelExcecao.h"

class TNelRecordSet;
class TNelField;

// A silent abort: raised by an event handler to reject an operation without
// a message. Callers that see it skip the step and show nothing.
class EAbort : public ENelErro {
 public:
  EAbort() : ENelErro(QStringLiteral("Operation aborted")) {}
};
[[noreturn]] inline void Abort() { throw EAbort(); }

enum TNelFieldType {
  ftUnknown,
  ftString,      // text with a size in characters
  ftFixedChar,   // fixed-width text (CHAR)
  ftWideString,  // text with a size in characters
  ftSmallint,
  ftInteger,
  ftWord,
  ftAutoInc,
  ftLargeint,
  ftFloat,
  ftCurrency,
  ftBCD,
  ftFMTBcd,
  ftDate,
  ftTime,
  ftDateTime,
  ftTimeStamp,
  ftBoolean,
  ftMemo,
  ftWideMemo,
  ftBlob,
  ftOraClob,
  ftOraBlob
};

// Families of types, as the screens and the filter language see them.
bool TipoTexto(TNelFieldType tipo);     // string kinds, fixed char, memo, blob, clob
bool TipoInteiro(TNelFieldType tipo);   // smallint, integer, word, autoinc, largeint
bool TipoReal(TNelFieldType tipo);      // float, currency, BCD
bool TipoNumerico(TNelFieldType tipo);  // inteiro or real
bool TipoData(TNelFieldType tipo);      // date, time, date-time, timestamp
bool TipoBlob(TNelFieldType tipo);      // memo, wide memo, blob, clob, ora blob
QString NomeTipo(TNelFieldType tipo);   // "ftString"...

using TNelFieldNotifyEvent = std::function<void(TNelField&)>;

struct TNelFieldDef {
  QString Name;
  TNelFieldType DataType = ftUnknown;
  int Size = 0;  // characters for string kinds; 0 means no limit
  bool Required = false;
  int Precision = 0;
};

// The definitions a record set is created from (CreateDataSet).
class TNelFieldDefs {
 public:
  TNelFieldDef& Add(const QString& nome, TNelFieldType tipo, int tamanho = 0, bool obrigatorio = false);
  void Clear() { FItens.clear(); }
  int Count() const { return static_cast<int>(FItens.size()); }
  TNelFieldDef& operator[](int i) { return FItens.at(i); }
  const TNelFieldDef& operator[](int i) const { return FItens.at(i); }
  int IndexOf(const QString& nome) const;  // ignoring case; -1 when absent
  const TNelFieldDef* Find(const QString& nome) const;

 private:
  std::vector<TNelFieldDef> FItens;
};

// One column of a record set. Reads give the current record (the edit buffer
// while editing or inserting); writes need the edit or insert state.
class TNelField {
 public:
  TNelField(TNelRecordSet* dataSet, const TNelFieldDef& def, int indice);

  TNelRecordSet* DataSet() const { return FDataSet; }
  const QString& FieldName() const { return FDef.Name; }
  TNelFieldType DataType() const { return FDef.DataType; }
  int Size() const { return FDef.Size; }
  bool Required() const { return FDef.Required; }
  int Index() const { return FIndice; }
  int FieldNo() const { return FIndice + 1; }
  bool IsBlob() const { return TipoBlob(FDef.DataType); }

  // Display settings.
  QString DisplayLabel() const { return FDisplayLabel.isEmpty() ? FDef.Name : FDisplayLabel; }
  void SetDisplayLabel(const QString& v) { FDisplayLabel = v; }
  const QString& DisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const QString& v) { FDisplayFormat = v; }
  bool Currency() const { return FCurrency; }  // money display of currency fields
  void SetCurrency(bool v) { FCurrency = v; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool v) { FReadOnly = v; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool v) { FVisible = v; }
  int DisplayWidth() const;
  void SetDisplayWidth(int v) { FDisplayWidth = v; }

  // Values of the current record.
  bool IsNull() const;
  QString AsString() const;
  // The same text without a copy when the store holds it as text (Latin-1 or
  // UTF-16, valid until the record set changes); otherwise AsString() kept
  // in `apoio`. For readers that only pass the text on (file records).
  QAnyStringView VisaoTexto(QString& apoio) const;
  int AsInteger() const;
  qint64 AsLargeInt() const;
  double AsFloat() const;
  double AsCurrency() const { return AsFloat(); }
  QDateTime AsDateTime() const;  // invalid when null
  QDate AsDate() const;
  QTime AsTime() const;
  bool AsBoolean() const;
  QVariant AsVariant() const;  // invalid QVariant when null
  QVariant Value() const { return AsVariant(); }
  QVariant OldValue() const;    // the stored value before the pending edit
  QString DisplayText() const;  // as a grid shows it: display format, workstation settings
  QString Text() const { return AsString(); }
  // The same for any value of this field (a model reads rows other than the current one).
  QString TextoDe(const QVariant& valor) const;
  QString DisplayTextDe(const QVariant& valor) const;

  void SetAsString(const QString& v);
  void SetAsInteger(int v);
  void SetAsLargeInt(qint64 v);
  void SetAsFloat(double v);
  void SetAsCurrency(double v) { SetAsFloat(v); }
  void SetAsDateTime(const QDateTime& v);
  void SetAsDate(const QDate& v);
  void SetAsTime(const QTime& v);
  void SetAsBoolean(bool v);
  void SetAsVariant(const QVariant& v);  // invalid or null QVariant stores null
  void SetValue(const QVariant& v) { SetAsVariant(v); }
  void Clear();  // stores null

  // Fired by every write before it is stored (throw EAbort to reject it
  // silently) and after it is stored.
  TNelFieldNotifyEvent OnValidate;
  TNelFieldNotifyEvent OnChange;

 private:
  friend class TNelRecordSet;
  TNelRecordSet* FDataSet;
  TNelFieldDef FDef;
  int FIndice;
  QString FDisplayLabel;
  QString FDisplayFormat;
  bool FCurrency = true;
  bool FReadOnly = false;
  bool FVisible = true;
  int FDisplayWidth = 0;
};

// The field objects of a record set, in definition order.
class TNelFields {
 public:
  int Count() const { return static_cast<int>(FItens.size()); }
  TNelField& operator[](int i) const { return *FItens.at(i); }
  TNelField* FindField(const QString& nome) const;    // ignoring case
  TNelField& FieldByName(const QString& nome) const;  // raises the field-not-found error
  int IndexOf(const QString& nome) const;
  // Removes every field object (only while the record set is closed).
  void Clear();

 private:
  friend class TNelRecordSet;
  std::vector<std::unique_ptr<TNelField>> FItens;
  TNelRecordSet* FDono = nullptr;
};
