#pragma once
// The start-up steps the window and the unattended runs share: the
// transmission-status column of the order table and the company list.
#include <QStringList>

class TNelDatabase;
class TTabelasEmpresa;

// Whether the column exists in the company's table (Firebird catalogue).
bool ExisteCampo(TNelDatabase* base, const TTabelasEmpresa& tabelas, const QString& sTabela, const QString& sCampo);

// Adds STATUS_EDI to the order table when it is missing (commit-retaining).
// Answers false after showing "Não foi possível criar o campo STATUS_EDI ..."
// when the column cannot be added.
bool GaranteCampoStatusEdi(TNelDatabase* base, const TTabelasEmpresa& tabelas);

// The company list: EMP_PAT + "|" + EMP_NOME, ordered by EMP_PAT.
QStringList CarregaEmpresas(TNelDatabase* base);
// The EMP_PAT of each entry of that list.
QStringList PatsDasEmpresas(const QStringList& empresas);
