#pragma once
// Where the query hands its statement to the dialect translation. The
// translation itself lives elsewhere and is installed here; until then the
// text goes to the server unchanged.
#include <QString>
#include <functional>

class TNelCustomDatabase;

// sql: the untranslated text; driver: the connection's driver name ("FB",
// "Ora", "PG"); database: the query's connection (for steps that read the
// data dictionary), may be null. Returns the translated text.
using TTradutorSQL = std::function<QString(const QString& sql, const QString& driver, TNelCustomDatabase* database)>;

// Installs the translation; an empty function restores the identity.
void DefineTradutorSQL(TTradutorSQL tradutor);
// Runs the installed translation.
QString TraduzSQL(const QString& sql, const QString& driver, TNelCustomDatabase* database);
