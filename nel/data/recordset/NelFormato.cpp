/*
 * Turns numbers, date-times and flags into text and back for the record sets, and words their
 * messages. The readers trim the text first and report a failure through ok or an invalid result
 * instead of raising. For output, FormataReal picks the section of a display format that suits the
 * sign of the value and AplicaSecao fills in its digits, while an empty format falls back to
 * RealParaTexto. Separators and date formats are fetched from Estacao() at each use, so the same
 * value can read differently on another workstation.
 */
#include "NelFormato.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

#include "NelEstacao.h"

// With a comma as separator, "1234,5" gives 1234.5 and "1.5" gives 1.5, but "1.234,5" is refused,
// since a text holding both marks is not converted. A failure returns 0 and ok may be null, so a
// caller that must tell 0 from bad text has to pass ok.
double TextoParaReal(const QString& texto, bool* ok) {
  QString t = texto.trimmed();
  const QChar sep = Estacao().SeparadorDecimal;
  bool certo = false;
  double v = 0;
  if (sep != QLatin1Char('.') && t.contains(sep)) {
    if (!t.contains(QLatin1Char('.'))) v = QString(t).replace(sep, QLatin1Char('.')).toDouble(&certo);
  } else {
    v = t.toDouble(&certo);
  }
  if (ok) *ok = certo && !t.isEmpty();
  return certo ? v : 0.0;
}

QString RealParaTexto(double valor) {
  // Handled apart so that a negative zero does not show as "-0".
  if (valor == 0) return QStringLiteral("0");
  // Fifteen digits hide binary rounding: 0.1 + 0.2 shows as 0.3. Large values turn to an exponent,
  // and 1e+20 is written 1E20.
  QString s = QString::number(valor, 'g', 15);
  s.replace(QLatin1String("e+"), QLatin1String("E")).replace(QLatin1String("e-"), QLatin1String("E-"));
  return s.replace(QLatin1Char('.'), Estacao().SeparadorDecimal);
}

namespace {
// One section of a display format: literal text around the digit pattern.
QString AplicaSecao(double valor, const QString& secao) {
  // The pattern runs from the first to the last of the characters 0 # . and comma; what lies
  // before and after it is literal text.
  int inicio = -1, fim = -1;
  for (int i = 0; i < secao.size(); ++i) {
    const QChar c = secao[i];
    if (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.') || c == QLatin1Char(',')) {
      if (inicio < 0) inicio = i;
      fim = i;
    }
  }
  auto literal = [](QString s) {
    s.remove(QLatin1Char('"'));
    return s.remove(QLatin1Char('\''));
  };
  // A section without digit places shows its text alone and the value is not printed.
  if (inicio < 0) return literal(secao);
  const QString padrao = secao.mid(inicio, fim - inicio + 1);
  const int ponto = padrao.indexOf(QLatin1Char('.'));
  const QString inteira = ponto < 0 ? padrao : padrao.left(ponto);
  const QString decimal = ponto < 0 ? QString() : padrao.mid(ponto + 1);
  // A comma anywhere in the integer part turns grouping on. For "#,##0.00" minInt is 1 and both
  // decimal counts are 2, so 1234.5 becomes 1.234,50 where the point groups thousands and the
  // comma marks decimals.
  const bool milhar = inteira.contains(QLatin1Char(','));
  const int minInt = inteira.count(QLatin1Char('0'));
  const int minDec = decimal.count(QLatin1Char('0'));
  const int maxDec = minDec + decimal.count(QLatin1Char('#'));
  // The sign is dropped here; FormataReal or the literal text of the section supplies it.
  QString num = QString::number(std::fabs(valor), 'f', maxDec);
  QString parteInt = num.section(QLatin1Char('.'), 0, 0);
  QString parteDec = num.section(QLatin1Char('.'), 1, 1);
  while (parteDec.size() > minDec && parteDec.endsWith(QLatin1Char('0'))) parteDec.chop(1);
  // Without a 0 in the integer part a lone zero is not shown: 0.5 through "#.##" gives the
  // separator and a 5.
  if (parteInt == QLatin1String("0") && minInt == 0) parteInt.clear();
  while (parteInt.size() < minInt) parteInt.prepend(QLatin1Char('0'));
  // Inserting from the right keeps the remaining positions valid: 1234567 is split at 4 and then
  // at 1.
  if (milhar)
    for (int i = parteInt.size() - 3; i > 0; i -= 3) parteInt.insert(i, Estacao().SeparadorMilhar);
  QString corpo = parteInt;
  if (!parteDec.isEmpty()) corpo += Estacao().SeparadorDecimal + parteDec;
  if (corpo.isEmpty()) corpo = QStringLiteral("0");
  return literal(secao.left(inicio)) + corpo + literal(secao.mid(fim + 1));
}
}  // namespace

QString FormataReal(double valor, const QString& formato) {
  if (formato.isEmpty()) return RealParaTexto(valor);
  QStringList secoes;
  QString atual;
  bool aspas = false;
  for (QChar c : formato) {
    // A semicolon between quotes is text, not a section break. The quotes stay in the section
    // until AplicaSecao removes them.
    if (c == QLatin1Char('"') || c == QLatin1Char('\'')) aspas = !aspas;
    if (c == QLatin1Char(';') && !aspas) {
      secoes << atual;
      atual.clear();
    } else {
      atual += c;
    }
  }
  secoes << atual;
  // The negative section must bring its own minus, as in "0.00;-0.00"; without one the value shows
  // unsigned.
  if (valor < 0 && secoes.size() > 1) return AplicaSecao(valor, secoes[1]);
  if (valor == 0 && secoes.size() > 2) return AplicaSecao(valor, secoes[2]);
  QString s = AplicaSecao(valor, secoes[0]);
  // A negative value shown through the positive section keeps its sign,
  // unless every shown digit is zero.
  if (valor < 0 && s.contains(QRegularExpression(QStringLiteral("[1-9]")))) s.prepend(QLatin1Char('-'));
  return s;
}

// The workstation's formats are tried before the ISO ones, so a text that fits both is read the
// local way.
QDateTime TextoParaMomento(const QString& texto) {
  const QString t = texto.trimmed();
  if (t.isEmpty()) return {};
  const QString fd = Estacao().FormatoData, fh = Estacao().FormatoHora;
  for (const QString& f : {fd + QLatin1Char(' ') + fh, fd + QStringLiteral(" HH:mm"), fd}) {
    QDateTime m = QDateTime::fromString(t, f);
    if (m.isValid()) return m;
  }
  for (const QString& f :
       {QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-ddTHH:mm:ss"), QStringLiteral("yyyy-MM-dd")}) {
    QDateTime m = QDateTime::fromString(t, f);
    if (m.isValid()) return m;
  }
  const QTime h = TextoParaHora(t);
  // A time alone is placed on 1899-12-30 to make a valid QDateTime.
  if (h.isValid()) return QDateTime(QDate(1899, 12, 30), h);
  return {};
}

QTime TextoParaHora(const QString& texto) {
  const QString t = texto.trimmed();
  for (const QString& f : {Estacao().FormatoHora, QStringLiteral("HH:mm:ss"), QStringLiteral("HH:mm")}) {
    QTime h = QTime::fromString(t, f);
    if (h.isValid()) return h;
  }
  return {};
}

QString MomentoParaTexto(const QDateTime& momento) {
  if (!momento.isValid()) return {};
  if (momento.time() == QTime(0, 0)) return DataParaTexto(momento.date());
  return DataHoraParaTexto(momento);
}

// Both FALSE and an unreadable text return false, so the caller has to test ok, which must not be
// null here.
bool TextoParaLogico(const QString& texto, bool* ok) {
  const QString t = texto.trimmed().toUpper();
  *ok = true;
  if (t == QLatin1String("TRUE") || t == QLatin1String("T") || t == QLatin1String("S") || t == QLatin1String("1"))
    return true;
  if (t == QLatin1String("FALSE") || t == QLatin1String("F") || t == QLatin1String("N") || t == QLatin1String("0"))
    return false;
  *ok = false;
  return false;
}

namespace NelMsg {
QString CampoNaoEncontrado(const QString& campo) { return QStringLiteral("Campo '%1' não encontrado.").arg(campo); }
QString IndiceNaoEncontrado(const QString& nome) { return QStringLiteral("Índice '%1' não encontrado.").arg(nome); }
QString ValorInvalido(const QString& texto, const QString& tipoDescricao) {
  // The two-argument form fills both places in one pass, so a "%2" inside the typed text is left
  // as it is.
  return QStringLiteral("'%1' não é %2 válido.").arg(texto, tipoDescricao);
}
QString NaoEmEdicao() { return QStringLiteral("O conjunto de dados não está em modo de edição ou inserção."); }
QString SomenteLeitura() { return QStringLiteral("Não é possível modificar um conjunto de dados somente leitura."); }
QString ConjuntoVazio() {
  return QStringLiteral("Não é possível executar esta operação em um conjunto de dados vazio.");
}
QString ConjuntoFechado() {
  return QStringLiteral("Não é possível executar esta operação em um conjunto de dados fechado.");
}
QString CampoObrigatorio(const QString& campo) { return QStringLiteral("O campo '%1' deve ter um valor.").arg(campo); }
QString ErroFiltro(int posicao, const QString& detalhe) {
  // The detail goes in last because it can quote the filter text, and a "%" mark in it must not be
  // taken for a place to fill.
  return QStringLiteral("Erro no filtro na posição %1: %2").arg(posicao).arg(detalhe);
}
QString RegistroNaoEncontrado() { return QStringLiteral("Registro não encontrado."); }
QString SemDefinicoes() { return QStringLiteral("Nenhum campo definido para criar o conjunto de dados."); }
QString CampoSomenteLeitura(const QString& campo) {
  return QStringLiteral("O campo '%1' não pode ser modificado.").arg(campo);
}
}  // namespace NelMsg
