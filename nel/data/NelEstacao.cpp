#include "NelEstacao.h"

#include <array>

TNelEstacao& Estacao() {
  static TNelEstacao estacao;
  return estacao;
}

namespace {
// 0x80..0x9F of Windows-1252; 0 marks the five unassigned bytes.
constexpr std::array<char16_t, 32> kAlto = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char ParaByte(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (size_t i = 0; i < kAlto.size(); ++i)
    if (kAlto[i] == c && c != 0) return static_cast<char>(0x80 + i);
  return '?';
}
}  // namespace

QByteArray ParaAnsi(const QString& texto) {
  QByteArray saida(texto.size(), Qt::Uninitialized);
  char* p = saida.data();
  for (QChar c : texto) *p++ = ParaByte(c.unicode());
  return saida;
}

QString DeAnsi(const char* dados, qsizetype tamanho) {
  QString saida(tamanho, Qt::Uninitialized);
  QChar* p = saida.data();
  for (qsizetype i = 0; i < tamanho; ++i) {
    const auto b = static_cast<unsigned char>(dados[i]);
    char16_t c = b;
    if (b >= 0x80 && b < 0xA0) c = kAlto[b - 0x80] ? kAlto[b - 0x80] : b;
    p[i] = QChar(c);
  }
  return saida;
}

void DeAnsiEm(const char* dados, qsizetype tamanho, char16_t* saida) {
  for (qsizetype i = 0; i < tamanho; ++i) {
    const auto b = static_cast<unsigned char>(dados[i]);
    char16_t c = b;
    if (b >= 0x80 && b < 0xA0) c = kAlto[b - 0x80] ? kAlto[b - 0x80] : b;
    saida[i] = c;
  }
}

QString DataParaTexto(const QDate& data) { return data.toString(Estacao().FormatoData); }
QString HoraParaTexto(const QTime& hora) { return hora.toString(Estacao().FormatoHora); }
QString DataHoraParaTexto(const QDateTime& momento) {
  return DataParaTexto(momento.date()) + QLatin1Char(' ') + HoraParaTexto(momento.time());
}
QDate TextoParaData(const QString& texto) { return QDate::fromString(texto.trimmed(), Estacao().FormatoData); }
