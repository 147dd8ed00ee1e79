/*
 * Looks up one value with a SELECT built from the table, result column and filter given, and
 * returns it as a QVariant.
 */
#include "NelEstacao.h"
#include "NelQuery.h"
#include "untDMEDI.h"
#include "untFuncoes.h"

QVariant ConsultaCampo(TNelDatabase* base, const QString& sTabela, const QString& sCampos, const QString& sRetorno,
                       const QString& sValores) {
  TNelQuery consulta;
  consulta.SetDatabase(base);
  consulta.SQL().Clear();
  consulta.SQL().Add(QStringLiteral("SELECT ") + sRetorno + QStringLiteral(" FROM ") + sTabela +
                     QStringLiteral(" WHERE ") + MontaFiltro(sCampos, sValores));
  consulta.Open();
  QVariant resultado;
  if (consulta.IsEmpty()) {
    // No row gives an empty string, whereas a NULL in a found row leaves the QVariant invalid, so
    // callers can tell them apart.
    resultado = QString();
  } else {
    // Only the first column of the first row is used.
    const TNelField& campo = consulta.Fields()[0];
    // A NULL stays without a value; a blob comes as its text.
    if (!campo.IsNull()) {
      const QVariant valor = campo.AsVariant();
      if (valor.typeId() == QMetaType::QByteArray)
        resultado = DeAnsi(valor.toByteArray());
      else
        resultado = campo.IsBlob() ? QVariant(campo.AsString()) : valor;
    }
  }
  consulta.Close();
  return resultado;
}

QVariant ConsultaCampo(const QString& sTabela, const QString& sCampos, const QString& sRetorno,
                       const QString& sValores) {
  // Without the data module the base is passed as null.
  return ConsultaCampo(DMEDI ? DMEDI->NelDatabase : nullptr, sTabela, sCampos, sRetorno, sValores);
}
