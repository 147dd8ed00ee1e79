#pragma once
// Reading a return or partner file from the local disk with a bound: only a
// regular file (a FIFO would block for ever, a device never end) and only up
// to a size far above any real one, so that a stray file cannot take the
// memory of the workstation.
#include <QByteArray>
#include <QString>

// The file's bytes; ENelErro (naming the file) when it is not a regular file,
// cannot be read or holds more than `maximo` bytes.
QByteArray LeArquivoLimitado(const QString& caminho, qint64 maximo);
