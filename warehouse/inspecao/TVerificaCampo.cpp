/*
 * Holds the checks of a single field value, each answering with a reason or an empty string when
 * the value passes. MotivoDoFormato chooses the check by the field's format, and MotivoDoVazio
 * words the absence of a required value. The caller decides first whether a value is empty,
 * because most formats would reject an empty one as malformed.
 */
#include "TVerificaCampo.h"

#include <QDate>
#include <QTime>

#include "untCorpEM.h"
#include "untCorpEMRetorno.h"
#include "untDocumentos.h"

namespace {
// Digits only: the shared digit filter keeps everything.
bool Algarismos(const QString& valor) { return !valor.isEmpty() && SoDigitos(valor).size() == valor.size(); }

// Only capitals A to Z pass; lower-case and accented letters do not.
bool SoDigitosELetras(const QString& valor) {
  for (QChar c : valor)
    if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && !(c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
      return false;
  return true;
}

// A CNPJ (14 characters, letters allowed before the two check digits) or, when
// the field takes one, a CPF (11 digits).
QString MotivoDoDocumento(const QString& valor, bool aceitaCpf) {
  // Tested before the length, so a number typed with dots, slash or hyphen is reported for its
  // characters, not its size.
  if (!SoDigitosELetras(valor)) return QStringLiteral("caractere fora de dígitos e letras");
  if (valor.size() == 14) return ValidaCNPJ(valor) ? QString() : QStringLiteral("CNPJ com dígito verificador errado");
  if (aceitaCpf && valor.size() == 11)
    return ValidaCPF(valor) ? QString() : QStringLiteral("CPF com dígito verificador errado");
  return aceitaCpf ? QStringLiteral("CNPJ/CPF com tamanho errado") : QStringLiteral("CNPJ com tamanho errado");
}
}  // namespace

// Eight digits are not enough: "29022024" passes, while "29022023" has the right shape but names
// no real day.
bool DataValida(const QString& ddmmaaaa) {
  return ddmmaaaa.size() == 8 && Algarismos(ddmmaaaa) &&
         QDate::fromString(ddmmaaaa, QStringLiteral("ddMMyyyy")).isValid();
}

// "235959" passes and "240000" does not.
bool HoraValida(const QString& hhmmss) {
  return hhmmss.size() == 6 && Algarismos(hhmmss) && QTime::fromString(hhmmss, QStringLiteral("HHmmss")).isValid();
}

// The comparison is case-sensitive, so "sp" fails.
bool UfValida(const QString& uf) {
  static const QStringList estados =
      QStringLiteral("AC AL AM AP BA CE DF ES GO MA MG MS MT PA PB PE PI PR RJ RN RO RR RS SC SE SP TO")
          .split(QLatin1Char(' '));
  return estados.contains(uf);
}

QString MotivoDoFormato(const TCampoLayout& campo, const QString& valor) {
  switch (campo.Formato) {
    case TFormatoCampo::Texto:
      return {};
    case TFormatoCampo::Fixo:
      return valor == campo.Opcoes ? QString() : QStringLiteral("deveria ser \"%1\"").arg(campo.Opcoes);
    case TFormatoCampo::Digitos:
      return Algarismos(valor) ? QString() : QStringLiteral("não numérico");
    case TFormatoCampo::Data:
      return DataValida(valor) ? QString() : QStringLiteral("data inexistente ou fora de DDMMAAAA");
    case TFormatoCampo::Hora:
      return HoraValida(valor) ? QString() : QStringLiteral("hora inexistente ou fora de HHMMSS");
    // The comma is taken out before the digit test: "1234,56" leaves "123456" and passes.
    // "1,234,56" fails on its two commas, "12," on the trailing one, and "," alone because no
    // digit is left.
    case TFormatoCampo::Valor: {
      const QString digitos = QString(valor).remove(QLatin1Char(','));
      return Algarismos(digitos) && valor.count(QLatin1Char(',')) <= 1 && !valor.endsWith(QLatin1Char(','))
                 ? QString()
                 : QStringLiteral("valor fora da forma 1234,56");
    }
    case TFormatoCampo::Documento:
      return MotivoDoDocumento(valor, true);
    case TFormatoCampo::Cnpj:
      return MotivoDoDocumento(valor, false);
    case TFormatoCampo::Cep:
      return valor.size() == 8 && Algarismos(valor) ? QString() : QStringLiteral("CEP sem 8 dígitos");
    case TFormatoCampo::Uf:
      return UfValida(valor) ? QString() : QStringLiteral("UF inexistente");
    // The size test is needed because contains also finds longer pieces: with options "12", the
    // value "12" would otherwise pass. Case is ignored.
    case TFormatoCampo::Opcao:
      return valor.size() == 1 && campo.Opcoes.contains(valor, Qt::CaseInsensitive)
                 ? QString()
                 : QStringLiteral("código fora da tabela do operador (%1)").arg(campo.Opcoes);
  }
  // Every enumerator returns above; leaving out a default lets the compiler warn when a new format
  // has no case.
  return {};
}

QString MotivoDoVazio(const TCampoLayout& campo) {
  // The processing table is fixed: loaded once, not per empty field of every order.
  static const QList<TStrObj> tabela = [] {
    QList<TStrObj> t;
    CarregaStatusProcPedido(t);
    return t;
  }();
  // A field without a code, or whose code the table lacks, falls through to the general text.
  if (!campo.CodigoOperador.isNull())
    if (const auto texto = TextoDoCodigo(tabela, campo.CodigoOperador)) return *texto;
  return QStringLiteral("campo obrigatório vazio");
}
