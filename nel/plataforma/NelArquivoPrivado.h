#pragma once
// Files that belong to their user alone (the key of the protected secrets).
#include <QFileDevice>
#include <QString>

// The permissions a private file is created with: read and write for its
// owner only (0600 on POSIX).
QFileDevice::Permissions PermissoesSoDoDono();
// The mode of a file that group or others may read, as chmod writes it
// ("0644"); empty when only the owner can read it, or where the system keeps
// no such bits (Windows guards a profile's files with access lists).
QString ModoAbertoAOutros(const QString& caminho);
