#pragma once
// Numbers, dates and flags as text, the way the record sets read and show
// them: the workstation's decimal separator and date formats, and the
// display formats of float fields ("0.00", "#,0.00", "#,##0.000;-#,##0.000").
#include <QDateTime>
#include <QString>

// A number typed with the workstation's decimal separator (a point is taken
// as well when the text has no separator of the workstation).
double TextoParaReal(const QString& texto, bool* ok);
// A float as the record set writes it: up to 15 significant digits, the
// workstation's decimal separator, no thousands separator.
QString RealParaTexto(double valor);
// A float through a display format.
QString FormataReal(double valor, const QString& formato);
// A date or date-time text in the workstation's formats (date, date + time,
// time); an invalid QDateTime when the text is none of them.
QDateTime TextoParaMomento(const QString& texto);
QTime TextoParaHora(const QString& texto);
// A date-time as text: the date alone when the time is midnight.
QString MomentoParaTexto(const QDateTime& momento);
// "True"/"False" and their short forms; ok false for anything else.
bool TextoParaLogico(const QString& texto, bool* ok);

// The messages of the record sets, in one place.
namespace NelMsg {
QString CampoNaoEncontrado(const QString& campo);
QString IndiceNaoEncontrado(const QString& nome);
QString ValorInvalido(const QString& texto, const QString& tipoDescricao);
QString NaoEmEdicao();
QString SomenteLeitura();
QString ConjuntoVazio();
QString ConjuntoFechado();
QString CampoObrigatorio(const QString& campo);
QString ErroFiltro(int posicao, const QString& detalhe);
QString RegistroNaoEncontrado();
QString SemDefinicoes();
QString CampoSomenteLeitura(const QString& campo);
}  // namespace NelMsg
