#pragma once
// Where the query hands its statement to the dialect translation: the full
// translation, with the data dictionary read on the query's connection,
// unless a test installs a translation of its own.
#include <QString>
#include <functional>

class TNelCustomDatabase;

// sql: the untranslated text; driver: the connection's driver name ("FB",
// "Ora", "PG"); database: the query's connection (for steps that read the
// data dictionary), may be null. Returns the translated text.
using TTradutorSQL = std::function<QString(const QString& sql, const QString& driver, TNelCustomDatabase* database)>;

// Installs a translation; an empty function restores the full one.
void DefineTradutorSQL(TTradutorSQL tradutor);
// Runs the installed translation; without one, TraduzDialeto with the data
// dictionary read on database.
QString TraduzComTradutorInstalado(const QString& sql, const QString& driver, TNelCustomDatabase* database);
