#pragma once
// An export read back by a real reader outside the program (le_exportacao.py).
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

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
