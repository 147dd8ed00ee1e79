/*
 * Turns loose QVariants into the types of the record set's fields, and lets callers read and write
 * the current record through field objects that hold no value of their own. A write goes from a
 * typed setter to SetAsVariant and on to the record set's GravaValor. A read takes the QVariant
 * from LeValor, or goes straight to the column when ColunaAtual hands one out, and then turns it
 * into the wanted type. ConverteValor and NumeroDe need just a type and a value, so the filter
 * binding uses them for its literals too. The field and index collections own their objects and
 * look names up ignoring case.
 */
#include <cmath>

#include "NelCursor.h"
#include "NelDados.h"
#include "NelEstacao.h"
#include "NelFormato.h"
#include "NelRecordSet.h"
// Blobs count as text too: ConverteValor makes strings of them, and code that must tell them apart
// asks TipoBlob as well.
bool TipoTexto(TNelFieldType t) {
  switch (t) {
    case ftString:
    case ftFixedChar:
    case ftWideString:
    case ftMemo:
    case ftWideMemo:
    case ftBlob:
    case ftOraClob:
    case ftOraBlob:
      return true;
    default:
      return false;
  }
}
bool TipoInteiro(TNelFieldType t) {
  return t == ftSmallint || t == ftInteger || t == ftWord || t == ftAutoInc || t == ftLargeint;
}
bool TipoReal(TNelFieldType t) { return t == ftFloat || t == ftCurrency || t == ftBCD || t == ftFMTBcd; }
bool TipoNumerico(TNelFieldType t) { return TipoInteiro(t) || TipoReal(t); }
bool TipoData(TNelFieldType t) { return t == ftDate || t == ftTime || t == ftDateTime || t == ftTimeStamp; }
bool TipoBlob(TNelFieldType t) {
  return t == ftMemo || t == ftWideMemo || t == ftBlob || t == ftOraClob || t == ftOraBlob;
}
QString NomeTipo(TNelFieldType tipo) {
  // Indexed by the enum value, so the order must follow TNelFieldType exactly: ftSmallint is 4 and
  // nomes[4] is "ftSmallint". A type added in the middle of the enum needs its name at the same
  // place here.
  static const char* nomes[] = {"ftUnknown", "ftString",   "ftFixedChar", "ftWideString", "ftSmallint",  "ftInteger",
                                "ftWord",    "ftAutoInc",  "ftLargeint",  "ftFloat",      "ftCurrency",  "ftBCD",
                                "ftFMTBcd",  "ftDate",     "ftTime",      "ftDateTime",   "ftTimeStamp", "ftBoolean",
                                "ftMemo",    "ftWideMemo", "ftBlob",      "ftOraClob",    "ftOraBlob"};
  return QLatin1String(nomes[tipo]);
}

// The reference points into a vector of values: a later Add may move the items and leave it
// dangling, so use it before adding the next field.
TNelFieldDef& TNelFieldDefs::Add(const QString& nome, TNelFieldType tipo, int tamanho, bool obrigatorio) {
  FItens.push_back({nome, tipo, tamanho, obrigatorio, 0});
  return FItens.back();
}
// With duplicate names the first definition wins.
int TNelFieldDefs::IndexOf(const QString& nome) const {
  for (int i = 0; i < Count(); ++i)
    if (FItens[i].Name.compare(nome, Qt::CaseInsensitive) == 0) return i;
  return -1;
}
const TNelFieldDef* TNelFieldDefs::Find(const QString& nome) const {
  int i = IndexOf(nome);
  return i < 0 ? nullptr : &FItens[i];
}

// ---------------------------------------------------------------- conversion

QVariant ConverteValor(const TNelFieldDef& def, const QVariant& valor) {
  // Null in, null out, whatever the field type; the code below can count on a real value.
  if (!valor.isValid() || valor.isNull()) return {};
  const int tipoQt = valor.typeId();
  const bool ehTexto = tipoQt == QMetaType::QString || tipoQt == QMetaType::QByteArray;
  const TNelFieldType tipo = def.DataType;
  if (TipoTexto(tipo)) {
    QString s;
    if (tipoQt == QMetaType::Double || tipoQt == QMetaType::Float)
      s = RealParaTexto(valor.toDouble());
    else if (tipoQt == QMetaType::QDate)
      s = DataParaTexto(valor.toDate());
    else if (tipoQt == QMetaType::QDateTime)
      s = MomentoParaTexto(valor.toDateTime());
    else if (tipoQt == QMetaType::QTime)
      s = HoraParaTexto(valor.toTime());
    else if (tipoQt == QMetaType::Bool)
      s = valor.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    else if (tipoQt == QMetaType::QByteArray && (tipo == ftBlob || tipo == ftOraBlob))
      s = QString::fromLatin1(valor.toByteArray());  // binary: one character per byte, none decoded away
    else
      s = valor.toString();
    // Size counts UTF-16 units: with Size 5, "ABCDEFG" is stored as "ABCDE". Zero means no limit,
    // and blob kinds are not cut even when they carry a size.
    if (def.Size > 0 && !TipoBlob(tipo) && s.size() > def.Size) s.truncate(def.Size);
    return s;
  }
  if (ehTexto) {
    const QString s = valor.toString();
    // Blank text going into a field that is not text means null, not a conversion error, so an
    // emptied edit box clears a number or a date.
    if (s.trimmed().isEmpty()) return {};
    bool ok = false;
    if (TipoInteiro(tipo)) {
      const qlonglong v = s.trimmed().toLongLong(&ok);
      if (!ok) throw ENelErro(NelMsg::ValorInvalido(s, QStringLiteral("um valor inteiro")));
      // The second pass takes the numeric branch further down, which gives the value the width of
      // the field. It ends there because the value is no longer text.
      return ConverteValor(def, QVariant(v));
    }
    if (TipoReal(tipo)) {
      const double v = TextoParaReal(s, &ok);
      if (!ok) throw ENelErro(NelMsg::ValorInvalido(s, QStringLiteral("um valor de ponto flutuante")));
      // Passed through again so that a currency typed as text gets the same four-place rounding as
      // one given as a number.
      return ConverteValor(def, QVariant(v));
    }
    if (tipo == ftBoolean) {
      const bool v = TextoParaLogico(s, &ok);
      if (!ok) throw ENelErro(NelMsg::ValorInvalido(s, QStringLiteral("um valor lógico")));
      return v;
    }
    // Text that does not read as a plain time falls through to the date-time parser, and the
    // second pass then keeps its time part.
    if (tipo == ftTime) {
      const QTime h = TextoParaHora(s);
      if (h.isValid()) return h;
    }
    const QDateTime m = TextoParaMomento(s);
    if (!m.isValid())
      throw ENelErro(
          NelMsg::ValorInvalido(s, tipo == ftDate ? QStringLiteral("uma data") : QStringLiteral("uma data e hora")));
    // The date-time is narrowed by the second pass: the date for ftDate, the time for ftTime,
    // unchanged for the date-time kinds.
    return ConverteValor(def, QVariant(m));
  }
  if (TipoInteiro(tipo)) {
    if (tipoQt == QMetaType::Double || tipoQt == QMetaType::Float) {
      // std::round takes halves away from zero: 2.5 gives 3 and -2.5 gives -3.
      const double r = std::round(valor.toDouble());
      return tipo == ftLargeint ? QVariant(static_cast<qlonglong>(r)) : QVariant(static_cast<int>(r));
    }
    return tipo == ftLargeint ? QVariant(valor.toLongLong()) : QVariant(valor.toInt());
  }
  if (TipoReal(tipo)) {
    double v = valor.toDouble();
    // For example 1.23456 becomes 12345.6, rounds to 12346 and is kept as 1.2346.
    if (tipo == ftCurrency) v = std::round(v * 10000.0) / 10000.0;  // four decimal places
    return v;
  }
  if (tipo == ftBoolean) return valor.toBool();
  if (tipo == ftDate)
    return tipoQt == QMetaType::QDateTime ? QVariant(valor.toDateTime().date()) : QVariant(valor.toDate());
  if (tipo == ftTime)
    return tipoQt == QMetaType::QDateTime ? QVariant(valor.toDateTime().time()) : QVariant(valor.toTime());
  if (TipoData(tipo)) {
    // A bare date gets midnight, so it compares equal to the same day in a date column.
    if (tipoQt == QMetaType::QDate) return QDateTime(valor.toDate(), QTime(0, 0));
    return valor.toDateTime();
  }
  return valor;
}

// Gives the number the filter compares with a column's Numero, so both must use one scale. A date
// is its Julian day in milliseconds: 1 January 2000 is day 2451545, hence 211813488000000, well
// within the 53 exact bits of a double. A time is just the milliseconds since midnight: 01:30 is
// 5400000.
double NumeroDe(TNelFieldType tipo, const QVariant& valor) {
  switch (tipo) {
    case ftDate:
      return static_cast<double>(valor.toDate().toJulianDay()) * 86400000.0;
    case ftTime:
      return valor.toTime().msecsSinceStartOfDay();
    case ftDateTime:
    case ftTimeStamp:
      return static_cast<double>(MsDe(valor.toDateTime()));
    case ftBoolean:
      return valor.toBool() ? 1 : 0;
    default:
      return valor.toDouble();
  }
}

// ---------------------------------------------------------------- field

TNelField::TNelField(TNelRecordSet* dataSet, const TNelFieldDef& def, int indice)
    : FDataSet(dataSet), FDef(def), FIndice(indice) {}

// A width set by hand wins. Otherwise sized text uses its size, with 1 as the least for text
// without a limit; memos, blobs and the other types get 10.
int TNelField::DisplayWidth() const {
  if (FDisplayWidth > 0) return FDisplayWidth;
  if (TipoTexto(FDef.DataType) && !IsBlob()) return std::max(FDef.Size, 1);
  return 10;
}

bool TNelField::IsNull() const { return FDataSet->LeValor(FIndice).isNull(); }
QVariant TNelField::AsVariant() const { return FDataSet->LeValor(FIndice); }
QVariant TNelField::OldValue() const { return FDataSet->LeValorAntigo(FIndice); }

// For a text column the cell is read in place, which saves building a QVariant. When ColunaAtual
// gives no column, or the column is not text, the value comes through LeValor and is formatted by
// TextoDe.
QString TNelField::AsString() const {
  uint32_t id = 0;
  if (const TNelColuna* c = TNelCursorInterno::ColunaAtual(*FDataSet, FIndice, id);
      c && c->Armazem == TNelArmazem::Texto)
    return c->Nulo(id) ? QString() : c->Texto(id).ParaString();
  return TextoDe(AsVariant());
}

QAnyStringView TNelField::VisaoTexto(QString& apoio) const {
  uint32_t id = 0;
  if (const TNelColuna* c = TNelCursorInterno::ColunaAtual(*FDataSet, FIndice, id);
      c && c->Armazem == TNelArmazem::Texto) {
    if (c->Nulo(id)) return {};
    const TNelTexto t = c->Texto(id);
    // A view has one of its two pointers set; Larga set means the cell is UTF-16, otherwise Latin
    // holds the bytes.
    if (t.Larga) return QStringView(t.Larga, t.Tamanho);
    return QLatin1StringView(t.Latin, t.Tamanho);
  }
  // The view returned below points into apoio, so the caller's string must outlive it and stay
  // unchanged meanwhile.
  apoio = AsString();
  return apoio;
}

QString TNelField::TextoDe(const QVariant& v) const {
  if (v.isNull()) return {};
  switch (FDef.DataType) {
    case ftDate:
      return DataParaTexto(v.toDate());
    case ftTime:
      return HoraParaTexto(v.toTime());
    case ftDateTime:
    case ftTimeStamp:
      return MomentoParaTexto(v.toDateTime());
    case ftBoolean:
      return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
      break;
  }
  if (TipoReal(FDef.DataType)) return RealParaTexto(v.toDouble());
  return v.toString();
}

// Goes through AsLargeInt so that nulls, texts, reals and dates follow the same rules in both
// widths.
int TNelField::AsInteger() const { return static_cast<int>(AsLargeInt()); }

// Null reads as 0, but text that is not a whole number raises an error, blank text included.
qint64 TNelField::AsLargeInt() const {
  const QVariant v = AsVariant();
  if (v.isNull()) return 0;
  if (TipoTexto(FDef.DataType)) {
    bool ok = false;
    const qint64 r = v.toString().trimmed().toLongLong(&ok);
    if (!ok) throw ENelErro(NelMsg::ValorInvalido(v.toString(), QStringLiteral("um valor inteiro")));
    return r;
  }
  if (TipoReal(FDef.DataType)) return static_cast<qint64>(std::round(v.toDouble()));
  // A date gives its whole day count with the time cut off, not rounded: 1 January 1900 at 18:00
  // is 2.75 and reads as 2.
  if (TipoData(FDef.DataType)) return static_cast<qint64>(AsFloat());
  return v.toLongLong();
}

double TNelField::AsFloat() const {
  uint32_t id = 0;
  // Columns kept as doubles are read without a QVariant; the other storages go through the
  // conversions below.
  if (const TNelColuna* c = TNelCursorInterno::ColunaAtual(*FDataSet, FIndice, id); c && c->Armazem == TNelArmazem::F64)
    return c->Nulo(id) ? 0 : c->F64[id];
  const QVariant v = AsVariant();
  if (v.isNull()) return 0;
  if (TipoTexto(FDef.DataType)) {
    bool ok = false;
    const double r = TextoParaReal(v.toString(), &ok);
    if (!ok) throw ENelErro(NelMsg::ValorInvalido(v.toString(), QStringLiteral("um valor de ponto flutuante")));
    return r;
  }
  if (TipoData(FDef.DataType)) {
    // Days since 30/12/1899 with the time as a fraction, as the platform counts dates.
    const QDateTime m = AsDateTime();
    // 1 January 1900 at 06:00 is 2 days plus 21600000 / 86400000, so 2.25. A time field has day 0,
    // since AsDateTime puts it on the base date, and gives the fraction alone.
    return QDate(1899, 12, 30).daysTo(m.date()) + m.time().msecsSinceStartOfDay() / 86400000.0;
  }
  return v.toDouble();
}

QDateTime TNelField::AsDateTime() const {
  const QVariant v = AsVariant();
  if (v.isNull()) return {};
  switch (FDef.DataType) {
    case ftDate:
      return QDateTime(v.toDate(), QTime(0, 0));
    case ftTime:
      return QDateTime(QDate(1899, 12, 30), v.toTime());
    case ftDateTime:
    case ftTimeStamp:
      return v.toDateTime();
    default:
      break;
  }
  if (TipoTexto(FDef.DataType)) {
    const QDateTime m = TextoParaMomento(v.toString());
    if (!m.isValid()) throw ENelErro(NelMsg::ValorInvalido(v.toString(), QStringLiteral("uma data e hora")));
    return m;
  }
  // Numbers and flags have no date reading: the result is invalid, as for null, and no error is
  // raised.
  return {};
}

QDate TNelField::AsDate() const {
  // The day straight from the store: a local date and time made only to
  // take its date back would cost a time zone lookup.
  uint32_t id = 0;
  if (const TNelColuna* c = TNelCursorInterno::ColunaAtual(*FDataSet, FIndice, id)) {
    // Date columns keep the Julian day in I32, while the date-time kinds keep naive milliseconds
    // in I64, hence the two ways back to a day.
    if (c->Tipo == ftDate) return c->Nulo(id) ? QDate() : QDate::fromJulianDay(c->I32[id]);
    if (c->Tipo == ftDateTime || c->Tipo == ftTimeStamp) return c->Nulo(id) ? QDate() : DiaDe(c->I64[id]);
  }
  return AsDateTime().date();
}
QTime TNelField::AsTime() const { return AsDateTime().time(); }

// Null reads as false, so a caller that must tell the two apart has to ask IsNull first. Text goes
// through TextoParaLogico and raises an error when it is not a logical value.
bool TNelField::AsBoolean() const {
  const QVariant v = AsVariant();
  if (v.isNull()) return false;
  if (TipoTexto(FDef.DataType)) {
    bool ok = false;
    const bool r = TextoParaLogico(v.toString(), &ok);
    if (!ok) throw ENelErro(NelMsg::ValorInvalido(v.toString(), QStringLiteral("um valor lógico")));
    return r;
  }
  return v.toBool();
}

QString TNelField::DisplayText() const { return DisplayTextDe(AsVariant()); }

QString TNelField::DisplayTextDe(const QVariant& valor) const {
  // Integers come in here just when they have a display format; without one they fall to TextoDe,
  // which prints them exactly rather than by way of a double.
  if (TipoReal(FDef.DataType) || (TipoInteiro(FDef.DataType) && !FDisplayFormat.isEmpty())) {
    if (valor.isNull()) return {};
    const double v = valor.toDouble();
    if (!FDisplayFormat.isEmpty()) return FormataReal(v, FDisplayFormat);
    // An explicit format was already handled above, so the money layout applies to currency fields
    // without one, unless SetCurrency(false) turned it off.
    if (FDef.DataType == ftCurrency && FCurrency)
      return QStringLiteral("R$ ") + FormataReal(v, QStringLiteral("#,0.00"));
    return RealParaTexto(v);
  }
  if (TipoData(FDef.DataType) && !FDisplayFormat.isEmpty() && !valor.isNull()) {
    QString f = FDisplayFormat;
    // Display formats write minutes as nn, where Qt wants mm, and Qt needs HH for a 24-hour clock
    // whatever else the format holds. "dd/MM/yyyy hh:nn" becomes "dd/MM/yyyy HH:mm".
    f.replace(QLatin1String("nn"), QLatin1String("mm")).replace(QLatin1String("hh"), QLatin1String("HH"));
    // Formatting needs a full date-time, so a date gets midnight and a time gets the base date.
    const QDateTime m = FDef.DataType == ftDate   ? QDateTime(valor.toDate(), QTime(0, 0))
                        : FDef.DataType == ftTime ? QDateTime(QDate(1899, 12, 30), valor.toTime())
                                                  : valor.toDateTime();
    return m.toString(f);
  }
  return TextoDe(valor);
}

void TNelField::SetAsString(const QString& v) { SetAsVariant(v); }
void TNelField::SetAsInteger(int v) { SetAsVariant(v); }
void TNelField::SetAsLargeInt(qint64 v) { SetAsVariant(static_cast<qlonglong>(v)); }
void TNelField::SetAsFloat(double v) { SetAsVariant(v); }
// An invalid date-time is stored as null; the date and time setters below do the same.
void TNelField::SetAsDateTime(const QDateTime& v) { SetAsVariant(v.isValid() ? QVariant(v) : QVariant()); }
void TNelField::SetAsDate(const QDate& v) { SetAsVariant(v.isValid() ? QVariant(v) : QVariant()); }
void TNelField::SetAsTime(const QTime& v) { SetAsVariant(v.isValid() ? QVariant(v) : QVariant()); }
void TNelField::SetAsBoolean(bool v) { SetAsVariant(v); }
// The single way in for writes: the typed setters and Clear end here, so a rule placed in
// GravaValor covers them too.
void TNelField::SetAsVariant(const QVariant& v) { FDataSet->GravaValor(*this, v); }
void TNelField::Clear() { SetAsVariant(QVariant()); }

// ---------------------------------------------------------------- collections

TNelField* TNelFields::FindField(const QString& nome) const {
  const int i = IndexOf(nome);
  return i < 0 ? nullptr : FItens[i].get();
}
// For fields that must exist; use FindField when absence is a normal case, as it returns null
// instead of raising.
TNelField& TNelFields::FieldByName(const QString& nome) const {
  if (auto* f = FindField(nome)) return *f;
  throw ENelErro(NelMsg::CampoNaoEncontrado(nome));
}
int TNelFields::IndexOf(const QString& nome) const {
  // Case folding keeps the length: unequal sizes skip the compare (this runs
  // for every field read by name, once per row in the file generations).
  for (int i = 0; i < Count(); ++i) {
    const QString& campo = FItens[i]->FieldName();
    if (campo.size() == nome.size() && campo.compare(nome, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}
// Destroys the field objects, so pointers and references to them die here; an open record set
// refuses this. A collection without an owner can be cleared freely.
void TNelFields::Clear() {
  if (FDono && FDono->Active())
    throw ENelErro(QStringLiteral("Não é possível remover os campos de um conjunto de dados aberto."));
  FItens.clear();
}

TNelIndexDef& TNelIndexDefs::Add(const QString& nome, const QString& campos, TNelIndexOptions opcoes) {
  auto& d = AddIndexDef();
  d.Name = nome;
  d.Fields = campos;
  d.Options = opcoes;
  return d;
}
// Definitions are held by pointer, so the returned reference stays valid as more are added, unlike
// the one from TNelFieldDefs::Add.
TNelIndexDef& TNelIndexDefs::AddIndexDef() {
  FItens.push_back(std::make_unique<TNelIndexDef>());
  return *FItens.back();
}
TNelIndexDef& TNelIndexDefs::Find(const QString& nome) {
  if (auto* d = FindIndex(nome)) return *d;
  throw ENelErro(NelMsg::IndiceNaoEncontrado(nome));
}
TNelIndexDef* TNelIndexDefs::FindIndex(const QString& nome) {
  const int i = IndexOf(nome);
  return i < 0 ? nullptr : FItens[i].get();
}
int TNelIndexDefs::IndexOf(const QString& nome) const {
  for (int i = 0; i < Count(); ++i)
    if (FItens[i]->Name.compare(nome, Qt::CaseInsensitive) == 0) return i;
  return -1;
}
// The index must be within range, as nothing checks it. Later definitions move down one place, and
// references to the deleted one die.
void TNelIndexDefs::Delete(int i) { FItens.erase(FItens.begin() + i); }
