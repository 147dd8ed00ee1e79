/*
 * Holds the station's date and time formats and converts between Qt's types and the text the
 * program exchanges. One half maps UTF-16 to Windows-1252 bytes and back through kAlto; the other
 * formats and parses dates and times by the formats in Estacao().
 */
#include "NelEstacao.h"

#include <array>

TNelEstacao& Estacao() {
  // One object for the whole process: a format changed through this reference applies from the
  // next conversion on.
  static TNelEstacao estacao;
  return estacao;
}

namespace {
// 0x80..0x9F of Windows-1252; 0 marks the five unassigned bytes.
constexpr std::array<char16_t, 32> kAlto = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// U+20AC sits at index 0 of kAlto and becomes 0x80. Characters without a byte, C1 controls
// included, become '?'.
char ParaByte(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (size_t i = 0; i < kAlto.size(); ++i)
    if (kAlto[i] == c && c != 0) return static_cast<char>(0x80 + i);
  return '?';
}
}  // namespace

QByteArray ParaAnsi(const QString& texto) {
  QByteArray saida;
  AcrescentaAnsi(saida, texto);
  return saida;
}

void AcrescentaAnsi(QByteArray& saida, QStringView texto) {
  const qsizetype inicio = saida.size();
  saida.resize(inicio + texto.size());
  char* p = saida.data() + inicio;
  for (QChar c : texto) *p++ = ParaByte(c.unicode());
}

void AcrescentaAnsi(QByteArray& saida, QLatin1StringView texto) {
  // Latin-1 is Windows-1252 except for the C1 controls, which it lacks.
  const qsizetype inicio = saida.size();
  saida.append(texto.data(), texto.size());
  // Only the bytes just appended are checked; what saida held before stays as it was.
  for (char* p = saida.data() + inicio; p != saida.data() + saida.size(); ++p)
    if (static_cast<unsigned char>(*p) >= 0x80 && static_cast<unsigned char>(*p) < 0xA0) *p = '?';
}

QString DeAnsi(const char* dados, qsizetype tamanho) {
  QString saida(tamanho, Qt::Uninitialized);
  QChar* p = saida.data();
  for (qsizetype i = 0; i < tamanho; ++i) {
    const auto b = static_cast<unsigned char>(dados[i]);
    char16_t c = b;
    // An unassigned byte keeps its own value: 0x81 becomes U+0081.
    if (b >= 0x80 && b < 0xA0) c = kAlto[b - 0x80] ? kAlto[b - 0x80] : b;
    p[i] = QChar(c);
  }
  return saida;
}

// The caller's buffer must hold tamanho units; no terminator is written.
void DeAnsiEm(const char* dados, qsizetype tamanho, char16_t* saida) {
  for (qsizetype i = 0; i < tamanho; ++i) {
    const auto b = static_cast<unsigned char>(dados[i]);
    char16_t c = b;
    if (b >= 0x80 && b < 0xA0) c = kAlto[b - 0x80] ? kAlto[b - 0x80] : b;
    saida[i] = c;
  }
}

namespace {
// Two digits of a number below 100 written at p.
void DoisDigitos(char* p, int n) {
  // Needs n from 0 to 99; 7 gives "07".
  p[0] = static_cast<char>('0' + n / 10);
  p[1] = static_cast<char>('0' + n % 10);
}
}  // namespace

// The usual formats written directly: a log line or a message carries a date
// or a time each, and the general formatter costs microseconds a call.
QString DataParaTexto(const QDate& data) {
  // The short path writes exactly four year digits, so other years go to the general formatter.
  if (Estacao().FormatoData == QLatin1String("dd/MM/yyyy") && data.isValid() && data.year() >= 1000 &&
      data.year() <= 9999) {
    char texto[10] = {0, 0, '/', 0, 0, '/'};
    DoisDigitos(texto, data.day());
    DoisDigitos(texto + 3, data.month());
    // 2024 is written as 20 and 24.
    DoisDigitos(texto + 6, data.year() / 100);
    DoisDigitos(texto + 8, data.year() % 100);
    // The array has no terminator, so its size is passed along.
    return QString::fromLatin1(texto, sizeof texto);
  }
  return data.toString(Estacao().FormatoData);
}
QString HoraParaTexto(const QTime& hora) {
  if (Estacao().FormatoHora == QLatin1String("HH:mm:ss") && hora.isValid()) {
    char texto[8] = {0, 0, ':', 0, 0, ':'};
    DoisDigitos(texto, hora.hour());
    DoisDigitos(texto + 3, hora.minute());
    DoisDigitos(texto + 6, hora.second());
    return QString::fromLatin1(texto, sizeof texto);
  }
  // An invalid time ends here and gives an empty string.
  return hora.toString(Estacao().FormatoHora);
}
QString DataHoraParaTexto(const QDateTime& momento) {
  // An invalid moment gives a single blank, since both halves are empty.
  return DataParaTexto(momento.date()) + QLatin1Char(' ') + HoraParaTexto(momento.time());
}
// Text that does not match the format gives an invalid QDate, which the caller must check.
QDate TextoParaData(const QString& texto) { return QDate::fromString(texto.trimmed(), Estacao().FormatoData); }
