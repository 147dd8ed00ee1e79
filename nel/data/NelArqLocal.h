#pragma once
// {TABLE} placeholders in statement texts and their lookup in ARQLOCAL, the
// ERP's list of tables that differ from the plain per-company name. Shared by
// the search form (which falls back to the company suffix) and the grid's
// column layout (which falls back to nothing).
#include <QString>
#include <QStringList>
#include <functional>

// The ARQLOCAL lookup of one name: the name itself or a company copy of it
// (the name, "_" and three more characters), the greatest first.
QStringList SqlArqLocal(const QString& sNome);

// Replaces every "{name}" by Resolve(trimmed name); "{}" and "{ }" are just
// removed. The closing brace is looked for after the opening one, and a lone
// brace stops the walk (it stays in the text).
using TResolveNome = std::function<QString(const QString& sNome)>;
QString TrocaMarcadores(QString sSQL, const TResolveNome& Resolve);
