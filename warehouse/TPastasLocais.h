#pragma once
// The local folders a run needs (Gerados, Enviados, Retorno and theirs),
// checked before the run touches the server: a run that could not keep what it
// reads or sends must not start, and must say why.
#include <QString>
#include <QStringList>

// Creates each folder (and its parents) and proves it takes a file; ENelErro
// naming the first one that cannot (a file in its place, no permission, a
// full disk).
void GarantePastasLocais(const QStringList& pastas);
// The same, logged (kind "E", under titulo) and shown; false when one failed.
bool PastasLocaisProntas(const QStringList& pastas, const QString& titulo);
