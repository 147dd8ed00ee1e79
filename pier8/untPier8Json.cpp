/*
 * Writes an order as JSON text by appending to strings, without a document tree. MontaJsonPedido
 * takes the order and the settings, serialises each item first, then chains the members of the
 * outer object and inserts the items as a ready-made array. Every member goes through Membro,
 * which adds the separator and the name to FMembros, and the value follows at once. Texts are
 * escaped on the way in and numbers pass through JsonNumero, so the calls' order is the document's
 * order.
 */
#include "untPier8Json.h"

#include <charconv>
#include <cmath>

#include "NelEstacao.h"

namespace {
// The JSON string of a text appended to `saida`: the characters that need no
// escape are copied in runs, not one by one.
void AcrescentaJsonTexto(QString& saida, QStringView valor) {
  saida += QLatin1Char('"');
  qsizetype corrido = 0;  // start of the run not yet copied
  for (qsizetype i = 0; i < valor.size(); ++i) {
    const char16_t c = valor[i].unicode();
    // An ordinary character only lengthens the run; it is copied when a special one or the end of
    // the text is reached.
    if (c >= 0x20 && c != u'"' && c != u'\\') continue;
    saida += valor.mid(corrido, i - corrido);
    // The next run starts after the special character, whose escape is written below. For a"b the
    // pieces are a, then \", then b.
    corrido = i + 1;
    switch (c) {
      case u'"':
        saida += QStringLiteral("\\\"");
        break;
      case u'\\':
        saida += QStringLiteral("\\\\");
        break;
      case u'\b':
        saida += QStringLiteral("\\b");
        break;
      case u'\f':
        saida += QStringLiteral("\\f");
        break;
      case u'\n':
        saida += QStringLiteral("\\n");
        break;
      case u'\r':
        saida += QStringLiteral("\\r");
        break;
      case u'\t':
        saida += QStringLiteral("\\t");
        break;
      default:
        saida += QStringLiteral("\\u%1").arg(c, 4, 16, QLatin1Char('0'));
    }
  }
  saida += valor.mid(corrido);
  saida += QLatin1Char('"');
}
}  // namespace

QString JsonTexto(const QString& valor) {
  QString saida;
  // Room for the text and its two quotes; escapes make the string grow further.
  saida.reserve(valor.size() + 2);
  AcrescentaJsonTexto(saida, valor);
  return saida;
}

QString JsonNumero(double valor) {
  // JSON has no NaN or infinity; a value the database cannot hold anyway.
  if (!std::isfinite(valor)) return QStringLiteral("0");
  if (valor == 0) return QStringLiteral("0");  // also -0
  // The general form of 15 significant digits (as printf's "%.15g"); whole
  // quantities, the usual case, are their digits.
  char numero[32];
  // Below 1e15 a whole value fits a long long and has at most 15 digits, so 12.0 gives 12. Others
  // are rounded to 15 significant digits: 0.1 + 0.2 gives 0.3, not 0.30000000000000004.
  const auto [fim, erro] = std::fabs(valor) < 1e15 && valor == std::trunc(valor)
                               ? std::to_chars(numero, numero + sizeof numero, static_cast<long long>(valor))
                               : std::to_chars(numero, numero + sizeof numero, valor, std::chars_format::general, 15);
  const QString texto = QString::fromLatin1(numero, erro == std::errc() ? fim - numero : 0);
  const qsizetype e = texto.indexOf(QLatin1Char('e'));
  if (e < 0) return texto;
  // Very large or very small values: the same 15 digits without the exponent.
  QString mantissa = texto.left(e);
  // Reads the signed exponent after the "e", such as "-07" or "+20".
  const int expoente = texto.mid(e + 1).toInt();
  const bool negativo = mantissa.startsWith(QLatin1Char('-'));
  if (negativo) mantissa.remove(0, 1);
  const QString digitos = QString(mantissa).remove(QLatin1Char('.'));  // one digit before the point
  // For 1.5e-07 the digits are 15 and the point falls at -6, so six zeros go between "0." and 15:
  // 0.00000015. For 1.23e+20 it falls at 21, past the three digits, so 18 zeros are appended.
  const qsizetype ponto = 1 + expoente;                                // position of the point in digitos
  QString saida;
  if (ponto <= 0)
    saida = QStringLiteral("0.") + QString(-ponto, QLatin1Char('0')) + digitos;
  else if (ponto >= digitos.size())
    saida = digitos + QString(ponto - digitos.size(), QLatin1Char('0'));
  else
    saida = digitos.left(ponto) + QLatin1Char('.') + digitos.mid(ponto);
  return negativo ? QLatin1Char('-') + saida : saida;
}

// Leaves the object waiting for a value, so the caller must append one straight away. The comma
// depends on FMembros being non-empty, which keeps it off the first member.
TJsonObjeto& TJsonObjeto::Membro(const QString& nome) {
  if (!FMembros.isEmpty()) FMembros += QLatin1Char(',');
  AcrescentaJsonTexto(FMembros, nome);
  FMembros += QLatin1Char(':');
  return *this;
}
// The value is inserted without escaping or checking, so it must already be valid JSON.
TJsonObjeto& TJsonObjeto::Bruto(const QString& nome, const QString& json) {
  Membro(nome).FMembros += json;
  return *this;
}
TJsonObjeto& TJsonObjeto::Texto(const QString& nome, const QString& valor) {
  AcrescentaJsonTexto(Membro(nome).FMembros, valor);
  return *this;
}
TJsonObjeto& TJsonObjeto::Numero(const QString& nome, double valor) { return Bruto(nome, JsonNumero(valor)); }

QString TransportadoraPier8(const QString& sContato, const QString& sTransportadora) {
  // Trimming only decides whether the contact is blank; the chosen text keeps its outer spaces.
  // "Rapida Sul Expressa" gives "Rapida Sul", and a single word is returned whole.
  const QString texto = sContato.trimmed().isEmpty() ? sTransportadora : sContato;
  const qsizetype branco = texto.lastIndexOf(QLatin1Char(' '));
  return branco < 0 ? texto : texto.left(branco);
}

QString ModalidadePostagem(const QString& sTransportadora) {
  const qsizetype branco = sTransportadora.lastIndexOf(QLatin1Char(' '));
  return branco < 0 ? QString() : sTransportadora.mid(branco + 1);
}

QString DataPedidoPier8(const QDateTime& dtEmissao) {
  // An invalid date gives an empty text, so "datapedido" is still written, with "" as its value.
  if (!dtEmissao.isValid()) return QString();
  if (dtEmissao.time() == QTime(0, 0)) return DataParaTexto(dtEmissao.date());
  return DataHoraParaTexto(dtEmissao);
}

// The mode comes from Transportadora even when the carrier's name is taken from Contato. An order
// without items gets "itens":[], because joining an empty list gives an empty text between the
// brackets.
QString MontaJsonPedido(const TPedidoPier8& pedido, const TConfigPier8& config) {
  QStringList itens;
  itens.reserve(pedido.Itens.size());
  for (const TItemPedidoPier8& item : pedido.Itens)
    itens << TJsonObjeto()
                 .Texto(QStringLiteral("codigo"), item.Codigo)
                 .Numero(QStringLiteral("quantidade"), item.Qtde)
                 .Texto(QStringLiteral("departamento"), QStringLiteral("GERAL"))
                 .Numero(QStringLiteral("pesounitario"), item.Peso)
                 .Json();
  return TJsonObjeto()
      .Texto(QStringLiteral("pedido"), pedido.Numero)
      .Texto(QStringLiteral("datapedido"), DataPedidoPier8(pedido.DtEmissao))
      .Texto(QStringLiteral("cliente_pier"), config.ClientePier)
      .Texto(QStringLiteral("cliente_final"), pedido.Cnpj)
      .Texto(QStringLiteral("cliente_final_nome"), pedido.Nome)
      .Texto(QStringLiteral("cliente_final_logradouro"), pedido.Endereco)
      .Texto(QStringLiteral("cliente_final_numero"), pedido.NumEnd)
      .Texto(QStringLiteral("cliente_final_bairro"), pedido.Bairro)
      .Texto(QStringLiteral("cliente_final_complemento"), pedido.Complemento)
      .Texto(QStringLiteral("cliente_final_cidade"), pedido.NomeCid)
      .Texto(QStringLiteral("cliente_final_uf"), pedido.CodEst)
      .Texto(QStringLiteral("cliente_final_cep"), pedido.Cep)
      .Texto(QStringLiteral("cliente_final_email"), pedido.Email)
      .Texto(QStringLiteral("almoxarifado"), config.Almoxarifado)
      .Texto(QStringLiteral("transportadora"), TransportadoraPier8(pedido.Contato, pedido.Transportadora))
      .Texto(QStringLiteral("modalidade_postagem"), ModalidadePostagem(pedido.Transportadora))
      .Texto(QStringLiteral("cotacao"), pedido.Cotacao)
      .Bruto(QStringLiteral("itens"), QLatin1Char('[') + itens.join(QLatin1Char(',')) + QLatin1Char(']'))
      .Json();
}
