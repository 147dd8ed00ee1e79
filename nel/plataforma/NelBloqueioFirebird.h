#pragma once
// Makes sure the embedded Firebird engine has a lock folder it can write to
// (on Linux the packaged default belongs to the server's group). Call before
// the first attach; FIREBIRD_LOCK, when set, is left alone.
void PreparaBloqueioFirebird();
