#pragma once
// The drivers built into the program, made known to the connection: "FB" the
// Firebird client, "Ora" and "PG" the ODBC driver. Called once at start-up by
// whoever links them; a second call changes nothing.
void RegistraDriversNativos();
