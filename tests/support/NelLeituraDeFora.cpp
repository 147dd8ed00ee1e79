/*
 * Fetches a statement's rows as plain text by a route that does not go through the writer's own
 * connection: a second connection, or a child program whose output is taken as it comes.
 */
#include "NelLeituraDeFora.h"

#include <QProcess>

#include "NelDatabase.h"
#include "NelQuery.h"

QString LeDeFora(const TNelCustomDatabase& escritor, const QString& sql) {
  TNelDatabase outra;
  outra.SetDriverName(escritor.DriverName());
  outra.SetHostName(escritor.HostName());
  outra.SetPort(escritor.Port());
  outra.SetDatabase(escritor.Database());
  outra.SetUser(escritor.User());
  outra.SetPassword(escritor.Password());
  outra.SetDriverODBC(escritor.DriverODBC());
  // Declared after its connection, so it is destroyed first, while the connection still exists.
  TNelQuery consulta;
  consulta.SetDatabase(&outra);
  consulta.SQL().Add(sql);
  consulta.Open();
  QString texto;
  for (int i = 0; i < consulta.FieldCount(); ++i) texto += consulta.Fields()[i].FieldName() + QLatin1Char(';');
  texto += QLatin1Char('\n');
  for (consulta.First(); !consulta.Eof(); consulta.Next()) {
    for (int i = 0; i < consulta.FieldCount(); ++i) texto += consulta.Fields()[i].DisplayText() + QLatin1Char(';');
    texto += QLatin1Char('\n');
  }
  return texto;
}

QString LeDeForaPorProcesso(const QString& executavel, const QString& home, const QString& sql) {
  QProcess processo;
  processo.start(executavel, {QStringLiteral("--home"), home, QStringLiteral("sql"), QStringLiteral("-e"), sql});
  // The child finds its input at an end and cannot wait there for more.
  processo.closeWriteChannel();
  // A child that never started or overran 60 seconds also lands here, perhaps with nothing after
  // the prefix.
  if (!processo.waitForFinished(60000) || processo.exitStatus() != QProcess::NormalExit || processo.exitCode() != 0)
    return QStringLiteral("erro: ") + QString::fromLocal8Bit(processo.readAllStandardError());
  return QString::fromLocal8Bit(processo.readAllStandardOutput());
}
