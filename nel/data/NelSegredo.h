#pragma once
// Secrets of EDI.ini kept protected per user, in the platform's form:
// - on Windows, the system's own per-user protection (DPAPI): "NELDPAPI1:"
//   followed by Base64 of what the system returned;
// - elsewhere, a libsodium secret box under a key that only the user can read
//   (created on first use): "NELSEC1:" followed by Base64 of nonce and cipher text.
// A value of the other platform's form is refused with a message that says so.
#include <QString>

bool SegredoProtegido(const QString& valor);
QString ProtegeSegredo(const QString& segredo);
// Opens a protected value; raises ENelErro naming `onde` (the key), never the value.
QString AbreSegredo(const QString& valor, const QString& onde);
// The key file of the libsodium form: NELEDI_CHAVE, or ~/.config/neledi/segredo.key.
QString CaminhoChaveSegredo();
