#pragma once
// Reads a Firebird result set in full into a TNelDestinoLinhas, through one
// message buffer reused for every row.
#include <firebird/Interface.h>

#include "NelDriver.h"

void LeResultadoFb(Firebird::IAttachment* anexo, Firebird::ITransaction* transacao, Firebird::IResultSet* cursor,
                   Firebird::IMessageMetadata* metadados, TNelDestinoLinhas* destino);

// The columns of a statement's output, as the layer names their types.
QList<TNelColunaDriver> ColunasFb(Firebird::IMessageMetadata* metadados);
