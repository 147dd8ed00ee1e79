#pragma once
// An export read back by a real reader outside the program (le_exportacao.py).
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

#include "NelTestSupport.h"

// Documents (doc) may be several files read in one run: LibreOffice's start is slow.
inline QJsonValue LeExportacao(const QString& formato, const QStringList& arquivos) {
  QProcess leitor;
  leitor.start(QStringLiteral("/usr/bin/python3"),
               QStringList{PastaFontes() + QStringLiteral("/tests/exporta/le_exportacao.py"), formato} + arquivos);
  leitor.waitForFinished(360000);
  const QByteArray saida = leitor.readAllStandardOutput();
  EXPECT_EQ(leitor.exitCode(), 0) << leitor.readAllStandardError().toStdString();
  const QJsonDocument doc = QJsonDocument::fromJson(saida);
  return doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
}
inline QJsonValue LeExportacao(const QString& formato, const QString& arquivo) {
  return LeExportacao(formato, QStringList{arquivo});
}

// One part of a zip package (an .xlsx), byte for byte, as Python's zipfile reads it.
inline QByteArray ParteDoPacote(const QString& arquivo, const QString& parte) {
  QProcess leitor;
  leitor.start(
      QStringLiteral("/usr/bin/python3"),
      {QStringLiteral("-c"),
       QStringLiteral("import sys, zipfile; sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]))"),
       arquivo, parte});
  leitor.waitForFinished(60000);
  EXPECT_EQ(leitor.exitCode(), 0) << leitor.readAllStandardError().toStdString();
  return leitor.readAllStandardOutput();
}

// The numbers of a worksheet's XML meant for a reader program (cell values and
// column widths) that are not written with a decimal point: "1234,5" is what
// the C library writes under pt_BR, and readers refuse or misread it.
inline QStringList NumerosForaDoPadrao(const QByteArray& xml, int* vistos = nullptr, int* comPonto = nullptr) {
  static const QRegularExpression numero(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?([eE][-+]?[0-9]+)?$"));
  static const QRegularExpression valores(QStringLiteral(
      "<v>([^<]*)</v>|\\b(?:width|defaultRowHeight|ht|left|right|top|bottom|header|footer)=\"([^\"]*)\""));
  QStringList fora;
  int n = 0, ponto = 0;
  for (auto it = valores.globalMatch(QString::fromUtf8(xml)); it.hasNext();) {
    const auto m = it.next();
    const QString valor = m.captured(1).isNull() ? m.captured(2) : m.captured(1);
    ++n;
    if (valor.contains(QLatin1Char('.'))) ++ponto;
    if (!numero.match(valor).hasMatch()) fora << m.captured(0);
  }
  if (vistos) *vistos = n;
  if (comPonto) *comPonto = ponto;
  return fora;
}
