/*
 * Turns condition rows into filter text and applies it to a record set. AplicaFiltro first
 * separates the screen's own filter from the conditions of an earlier confirmation, then checks
 * each filled row with ChecaValor, writes it with Termo and joins the rows. UneGruposOu finally
 * regroups the OR conditions before the text is set and filtering is switched on.
 */
#include "NelFiltroCondicoes.h"

#include "NelEstacao.h"
#include "NelFormato.h"
#include "NelRecordSet.h"
#include "NelSqlTexto.h"

namespace {
// Marks where the dialog's part of the filter begins; AplicaFiltro cuts at it, so the text it
// appends must contain exactly this.
const QString kMarcaDialogo = QStringLiteral("AND (3=3)");

QString OperadorInvalido(const QString& tipos) {
  return QStringLiteral(
             "Operador inválido.\rOperadores \"Contém\", \"Não contém\", \"Começa com\" e \"Termina com\" inválidos "
             "para ") +
         tipos;
}

bool OperadorDeTexto(int operador) { return operador >= opContem && operador <= opTerminaCom; }

// Fields compared in upper case on both sides (fixed-width text is not among them).
bool ComparaMaiusculas(TNelFieldType tipo) {
  return tipo == ftString || tipo == ftWideString || tipo == ftMemo || tipo == ftWideMemo || tipo == ftBlob ||
         tipo == ftOraClob;
}

// Returns an empty text when the row passes. The value is checked before the operator, so a bad
// date combined with "Contém" reports the date. Types other than dates and numbers pass unchecked.
QString ChecaValor(const TNelCondicaoFiltro& linha, TNelFieldType tipo) {
  if (tipo == ftDate || tipo == ftDateTime || tipo == ftTimeStamp) {
    if (!TextoParaData(linha.Valor.trimmed()).isValid()) return NelMsgFiltro::kDataInvalida;
    if (OperadorDeTexto(linha.Operador)) return NelMsgFiltro::OperadorInvalidoData();
  } else if (TipoNumerico(tipo)) {
    bool ok = false;
    TextoParaReal(linha.Valor.trimmed(), &ok);
    if (!ok) return NelMsgFiltro::kValorInvalido;
    if (OperadorDeTexto(linha.Operador)) return NelMsgFiltro::OperadorInvalidoNumero();
  }
  return QString();
}

// Writes the condition with its closing parenthesis; the caller writes the opening one, with NOT
// for opNaoContem. The table is indexed by operator code and must follow the enum's order. A
// string field NOME with opContem and ana gives UPPER(NOME) LIKE UPPER('%ana%')).
QString Termo(const TNelCondicaoFiltro& linha, TNelFieldType tipo) {
  static const char* const kOperadores[] = {" = ",    " <> ", " LIKE ", " LIKE ", " LIKE ",
                                            " LIKE ", " >= ", " > ",    " <= ",   " < "};
  const QString v = linha.Valor;
  QString padrao = v;
  if (linha.Operador == opContem || linha.Operador == opNaoContem) padrao = '%' + v + '%';
  if (linha.Operador == opComecaCom) padrao = v + '%';
  if (linha.Operador == opTerminaCom) padrao = '%' + v;
  const bool maiusculas = ComparaMaiusculas(tipo);
  const auto U = [maiusculas](const QString& x) { return maiusculas ? "UPPER(" + x + ")" : x; };
  return U(linha.FieldName) + QLatin1String(kOperadores[linha.Operador]) + U(QuotedStr(padrao)) + ')';
}

// ") OR (" becomes " OR ", so that "A, Ou B" is one group (A OR B); quoted
// values are left as the user typed them.
QString UneGruposOu(const QString& texto) {
  // AND binds tighter than OR, so without this regrouping a row joined by "Ou" would let in
  // records outside the screen's own filter. Rows A, E B, Ou C end as (A) AND (B OR C).
  static const QString kJuncao = QStringLiteral(") OR (");
  QString saida;
  bool emLiteral = false;
  for (int i = 0; i < texto.size(); ++i) {
    // A doubled quote inside a value flips the flag twice and so leaves it unchanged.
    if (texto[i] == '\'') emLiteral = !emLiteral;
    if (!emLiteral && QStringView(texto).mid(i).startsWith(kJuncao)) {
      saida += QStringLiteral(" OR ");
      i += kJuncao.size() - 1;
      continue;
    }
    saida += texto[i];
  }
  return saida;
}
}  // namespace

// The position in the list is the operator code: the dialog fills its combo from here and stores
// the chosen index.
const QStringList& CaptionsOperadores() {
  static const QStringList kCaptions = {"Igual",       "Diferente",      "Contém", "Não contém",     "Começa com",
                                        "Termina com", "Maior ou igual", "Maior",  "Menor ou igual", "Menor"};
  return kCaptions;
}

QString NelMsgFiltro::OperadorInvalidoData() { return OperadorInvalido(QStringLiteral("campos do tipo Data.")); }
QString NelMsgFiltro::OperadorInvalidoNumero() { return OperadorInvalido(QStringLiteral("campos Numéricos.")); }

TNelFiltroAplicado AplicaFiltro(TNelRecordSet& R, const QList<TNelCondicaoFiltro>& linhas) {
  // A blank filter becomes "(1=1)" so that the AND added later has something on its left. The text
  // has to be read before the filter is cleared below.
  QString sFiltrosOriginais = R.Filter().trimmed().isEmpty() ? QStringLiteral("(1=1)") : R.Filter();
  if (const int corte = sFiltrosOriginais.indexOf(kMarcaDialogo); corte >= 0)
    sFiltrosOriginais = sFiltrosOriginais.left(corte);
  R.SetFiltered(false);
  R.SetFilter(QString());

  TNelFiltroAplicado aplicado;
  QString condicoes;
  for (const TNelCondicaoFiltro& linha : linhas) {
    // Skips rows without a column and those with a code out of range, such as the -1 the dialog
    // gives for a null operator; Termo relies on this range for its table.
    if (linha.Coluna.isEmpty() || linha.Operador < opIgual || linha.Operador > opMenor) continue;
    const TNelFieldType tipo = R.FieldByName(linha.FieldName).DataType();
    aplicado.Erro = ChecaValor(linha, tipo);
    if (!aplicado.Erro.isEmpty()) return aplicado;
    aplicado.Campos << '*' + linha.FieldName + '*';
    // The first condition has no connector, even when rows before it were left blank.
    QString conector;
    if (!condicoes.isEmpty()) conector = linha.Condicao == "E" ? "AND" : linha.Condicao == "Ou" ? "OR" : "";
    const QString abertura = linha.Operador == opNaoContem ? QStringLiteral(" (NOT ") : QStringLiteral(" (");
    condicoes += ' ' + conector + abertura + Termo(linha, tipo);
  }

  aplicado.bCondicoes = !condicoes.trimmed().isEmpty();
  if (aplicado.bCondicoes) {
    // A screen filter ATIVO = 1 with the row above gives, spacing aside, ATIVO = 1 AND (3=3) AND
    // (UPPER(NOME) LIKE UPPER('%ana%')).
    aplicado.Colunas = UneGruposOu(sFiltrosOriginais + QStringLiteral(" AND (3=3) AND ") + condicoes);
    R.SetFilter(aplicado.Colunas);
  } else {
    // With no condition left, the screen's own filter alone goes back, which is how emptying the
    // rows undoes an earlier confirmation.
    R.SetFilter(sFiltrosOriginais);
  }
  R.SetFiltered(true);
  return aplicado;
}
