#pragma once
// Secrets of EDI.ini kept protected per user: a libsodium secret box under a
// key that only the user can read (created on first use). The protected form
// is "NELSEC1:" followed by Base64 of nonce and cipher text.
#include <QString>

bool SegredoProtegido(const QString& valor);
QString ProtegeSegredo(const QString& segredo);
// Opens a protected value; raises ENelErro naming `onde` (the key), never the value.
QString AbreSegredo(const QString& valor, const QString& onde);
// The key file: NELEDI_CHAVE, or ~/.config/neledi/segredo.key.
QString CaminhoChaveSegredo();
