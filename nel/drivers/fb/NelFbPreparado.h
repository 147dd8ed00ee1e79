#pragma once
// Running a prepared Firebird statement: with its input message (the
// parameters' values) and its output message, shared by the one-off
// statements and the prepared ones.
#include <firebird/Interface.h>

#include <memory>

#include "NelDriver.h"

class TNelFbConexao;

// Runs comando (of statement type tipo) in transacao: a select delivers its
// rows to destino; anything else runs once and returns the rows it changed.
// entrada/dadosEntrada are the parameters (null when there are none).
qint64 RodaComandoFb(Firebird::IAttachment* anexo, Firebird::ITransaction* transacao, Firebird::IStatement* comando,
                     unsigned tipo, Firebird::IMessageMetadata* entrada, const unsigned char* dadosEntrada,
                     TNelDestinoLinhas* destino);

// Frees a statement; one whose attachment is gone is only released.
void LiberaComandoFb(Firebird::IStatement* comando);

std::unique_ptr<TNelComandoPreparado> NovoComandoFb(TNelFbConexao& conexao, Firebird::IStatement* comando);
