#pragma once
// Statements that read the connected server's catalogue: one row when the
// table (or its column) exists, none otherwise. Names as the program writes
// them (upper case); PostgreSQL keeps unquoted names in lower case.
#include <QString>

QString SqlExisteTabela(const QString& driver, const QString& tabela);
QString SqlExisteCampo(const QString& driver, const QString& tabela, const QString& campo);
