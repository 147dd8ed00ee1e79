#pragma once
// The inspector of the operator's fixed-width files: recognises a file's
// layout, cuts every record into its named fields and flags what the operator
// would reject or misread (lengths, characters, digits, dates, CNPJ/CPF check
// digits, CEP, state codes, empty required fields, unknown return codes).
#include <QByteArray>
#include <QList>
#include <QString>

#include "TLayoutsArmazem.h"

// One flagged spot: line and position counted from 1, the field there (empty
// when the spot lies outside every field), the value as read and why.
struct TAchado {
  int Linha, Posicao;
  QString Campo, Valor, Motivo;
};

struct TCampoLido {
  const TCampoLayout* Campo;
  QString Valor;  // trimmed
};

struct TRegistroLido {
  int Linha;
  const TRegistroLayout* Registro;  // null when no record kind fits the line
  QList<TCampoLido> Campos;
};

struct TInspecao {
  const TLayoutArquivo* Layout = nullptr;  // null: a file of no known layout
  QList<TRegistroLido> Registros;
  QList<TAchado> Achados;
  bool Ok() const { return Layout && Achados.isEmpty(); }
};

// Inspects a file's bytes; the layout is recognised from the name and the
// first record unless one is given. Windows-1252 text unless the file starts
// with a UTF-8 byte-order mark.
TInspecao InspecionaArquivo(const QString& nomeArquivo, const QByteArray& conteudo,
                            const TLayoutArquivo* layout = nullptr);
// The findings of one record's text (without its line end) against a record
// kind of the layout; the fields as read go to campos when given.
QList<TAchado> InspecionaRegistro(const TLayoutArquivo& layout, const TRegistroLayout& registro, int linha,
                                  const QString& texto, QList<TCampoLido>* campos = nullptr);
// The field of a record that covers a position; null outside every field.
const TCampoLayout* CampoNaPosicao(const TRegistroLayout& registro, int posicao);
