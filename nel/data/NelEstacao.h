#pragma once
// The workstation's regional settings. Every place that formats a date, a
// time or a number, or writes text in the ANSI code page, reads them here.
// The defaults are those of a Brazilian office workstation; tests may change them.
#include <QByteArray>
#include <QDateTime>
#include <QString>

struct TNelEstacao {
  QString FormatoData = QStringLiteral("dd/MM/yyyy");  // short date
  QString FormatoHora = QStringLiteral("HH:mm:ss");    // long time
  QChar SeparadorDecimal = QLatin1Char(',');
  QChar SeparadorMilhar = QLatin1Char('.');
  QString CodePage = QStringLiteral("Windows-1252");  // the ANSI code page
};

// The settings in force (one per process).
TNelEstacao& Estacao();

// Text to and from the ANSI code page (Windows-1252). Characters the code
// page lacks become "?".
QByteArray ParaAnsi(const QString& texto);
// The same appended to a buffer (a partner file built record by record).
void AcrescentaAnsi(QByteArray& saida, QStringView texto);
void AcrescentaAnsi(QByteArray& saida, QLatin1StringView texto);
QString DeAnsi(const char* dados, qsizetype tamanho);
inline QString DeAnsi(const QByteArray& dados) { return DeAnsi(dados.constData(), dados.size()); }
// The same into a caller's buffer of at least tamanho units (no allocation).
void DeAnsiEm(const char* dados, qsizetype tamanho, char16_t* saida);

// Dates and times in the workstation's formats.
QString DataParaTexto(const QDate& data);
QString HoraParaTexto(const QTime& hora);
QString DataHoraParaTexto(const QDateTime& momento);  // short date + blank + long time
// A text in the short date format; an invalid QDate when it is not a date.
QDate TextoParaData(const QString& texto);
