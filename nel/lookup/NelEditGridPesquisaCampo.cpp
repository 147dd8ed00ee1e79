// The typed views of a value of the drop-down search edit's chosen row.
#include "NelEditGridPesquisa.h"
#include "NelEstacao.h"
#include "NelExcecao.h"

// With a decimal comma, "12,5" gives 12.5. Thousands separators are not removed: "1.234,5" becomes
// "1.234.5", which is no number, and gives 0.
double TNelEditGridPesquisaField::AsFloat() const {
  bool ok = false;
  const double v = QString(Valor.trimmed()).replace(Estacao().SeparadorDecimal, QLatin1Char('.')).toDouble(&ok);
  return ok ? v : 0;
}

void TNelEditGridPesquisaField::SetAsFloat(double v) {
  // Fifteen significant digits keep binary rounding noise out of the text: 0.1 + 0.2 is stored as
  // 0.3, with the workstation's separator.
  Valor = QString::number(v, 'g', 15).replace(QLatin1Char('.'), Estacao().SeparadorDecimal);
}

int TNelEditGridPesquisaField::AsInteger() const {
  bool ok = false;
  const int v = Valor.trimmed().toInt(&ok);
  return ok ? v : 0;
}

QDate TNelEditGridPesquisaField::AsDate() const {
  const QDate data = TextoParaData(Valor.trimmed());
  if (!data.isValid()) throw ENelErro(QStringLiteral("'%1' não é uma data válida.").arg(Valor));
  return data;
}

void TNelEditGridPesquisaField::SetAsDate(const QDate& v) { Valor = DataParaTexto(v); }
