#pragma once
// The operator's fixed-width layouts as data: the five files the bridge
// writes, and the four return files and the storage file it reads. Each field
// carries the check the operator applies to it, so one walk of a file finds
// what the operator would reject before the file leaves.
#include <QByteArray>
#include <QList>
#include <QString>

enum class TFormatoCampo {
  Texto,      // any printable text
  Fixo,       // exactly the record's constant (Opcoes)
  Digitos,    // "0" to "9" only
  Data,       // DDMMYYYY, a real date
  Hora,       // HHMMSS, a real time
  Valor,      // two-decimal short form: digits with at most one comma
  Documento,  // a CNPJ (14, letters allowed before the check digits) or a CPF (11)
  Cnpj,       // a CNPJ only
  Cep,        // 8 digits
  Uf,         // one of the 27 state codes
  Opcao,      // one of the characters of Opcoes (a return code, a picking code)
};

// When the operator requires a field: never, always, or only on an invoiced
// order (one whose header carries an invoice number).
enum class TExigencia { Livre, Sempre, Faturado };

struct TCampoLayout {
  QString Nome;
  int Posicao;  // counted from 1
  int Largura;
  TFormatoCampo Formato = TFormatoCampo::Texto;
  TExigencia Exigencia = TExigencia::Livre;
  QString Opcoes;        // the constant of Fixo, the characters of Opcao
  QChar CodigoOperador;  // the operator's rejection code for the field, when it has one
};

// Which lines a record kind describes: told by the type in column 1, or by
// the line's place (the processing confirmation's header is its first line).
enum class TLugarRegistro { Qualquer, Primeira, Seguintes };

struct TRegistroLayout {
  QString Nome;
  QChar Tipo;  // the record type in column 1; null when the place or nothing tells
  TLugarRegistro Linha = TLugarRegistro::Qualquer;
  int Tamanho;  // the record's length; for a file the bridge reads, the last position read
  QList<TCampoLayout> Campos;
};

struct TLayoutArquivo {
  QString Nome;  // "pedido", "confirmacao", ...
  bool Saida;    // written by the bridge: exact lengths and CR LF; otherwise read from the operator
  QList<TRegistroLayout> Registros;

  // The record kind of a line (numbered from 1); null when none fits.
  const TRegistroLayout* RegistroDaLinha(int linha, const QByteArray& texto) const;
};

const QList<TLayoutArquivo>& LayoutsArmazem();
const TLayoutArquivo* LayoutPorNome(const QString& nome);
// A file's layout from its name first (the names the bridge and the operator
// give), from its first record's type and length second; null when neither tells.
const TLayoutArquivo* ReconheceLayout(const QString& nomeArquivo, const QByteArray& primeiraLinha);
