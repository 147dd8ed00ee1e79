#pragma once
// The data module: the one database connection of the process and its
// transaction, opened at start-up from section "Banco" of EDI.ini.
#include <QObject>

#include "NelDatabase.h"
#include "NelTransaction.h"

class TDMEDI : public QObject {
  Q_OBJECT
 public:
  explicit TDMEDI(QObject* owner = nullptr);
  ~TDMEDI() override;

  TNelDatabase* NelDatabase;
  TNelTransaction* NelTransaction;

  // Reads section "Banco" of the EDI.ini in the folder of sCaminhoINI,
  // configures NelDatabase and opens it. Shows its own message boxes; true
  // only when the file existed and the connection opened.
  bool ConectaBase(const QString& sCaminhoINI);

  // "Ora" for ORACLE in any case, "FB" for anything else; the version changes nothing.
  static QString RetornaDriver(const QString& sBanco, const QString& sVersao);
};

// The instance of the process (created by the start-up; null before).
extern TDMEDI* DMEDI;
