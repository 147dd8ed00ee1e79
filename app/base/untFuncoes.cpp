/*
 * Gathers small helpers that depend on little but their arguments, the clock and the home folder.
 * Both log calls end in RegistraLogs, which writes a batch with one open and one write. The only
 * state kept here is the count of error lines.
 */
#include "untFuncoes.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStringList>

#include "NelEstacao.h"
#include "NelPastas.h"
#include "NelRelogio.h"

void RegistraLog(const QString& sMensagem, const QString& sTitulo, const QString& sTipo) {
  RegistraLogs(QStringList{sMensagem}, sTitulo, sTipo);
}

namespace {
int gLinhasDeErro = 0;
}

int LinhasDeErroRegistradas() { return gLinhasDeErro; }

void RegistraLogs(const QStringList& mensagens, const QString& sTitulo, const QString& sTipo) {
  if (mensagens.isEmpty()) return;
  // Counted before any file work, so an error line counts even when it cannot be written.
  if (sTipo == QLatin1String("E")) gLinhasDeErro += static_cast<int>(mensagens.size());
  try {
    const QString pasta = CaminhoNaHome(QStringLiteral("Log/"));
    if (!QDir().mkpath(pasta)) return;
    // One reading of the clock gives both the file's day and the time on the lines, so a batch at
    // midnight is not split between them.
    const QDateTime agora = Agora();
    QFile arquivo(pasta + QStringLiteral("NelEDI_") + agora.toString(QStringLiteral("yyMMdd")) +
                  QStringLiteral(".log"));
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    const QString inicio =
        HoraParaTexto(agora.time()) + QLatin1Char('|') + sTitulo + QLatin1Char('|') + sTipo + QLatin1Char('|');
    QString linhas;
    for (QString mensagem : mensagens) {
      // Keeps one message on one line of the file; each CR or LF becomes its own space.
      mensagem.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
      linhas += inicio + mensagem + QStringLiteral("|\r\n");
    }
    arquivo.write(ParaAnsi(linhas));
  } catch (...) {
    // The log never fails towards its caller.
  }
}

void CursorAguarde(bool bLigado) {
  // Without a graphical application, as on the command line, there is no cursor to change.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
  if (bLigado) QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
}

namespace {
// Splits at ";", except that a ";" in the very last position stays in the last item.
QStringList SeparaItens(const QString& lista) {
  QStringList itens;
  qsizetype inicio = 0;
  // Stopping before the last character is what keeps a final ";" in its item: "A;B;" gives "A" and
  // "B;".
  for (qsizetype i = 0; i < lista.size() - 1; ++i) {
    if (lista[i] == QLatin1Char(';')) {
      itens << lista.mid(inicio, i - inicio);
      inicio = i + 1;
    }
  }
  itens << lista.mid(inicio);
  return itens;
}
}  // namespace

QString MontaFiltro(const QString& sCampos, const QString& sValores) {
  const QStringList campos = SeparaItens(sCampos);
  const QStringList valores = SeparaItens(sValores);
  QString filtro = QStringLiteral(" 1=1 ");
  for (qsizetype i = 0; i < campos.size(); ++i)
    filtro += QStringLiteral(" and ") + campos[i] + QStringLiteral(" like ") + valores.value(i);
  return filtro;
}

QString FloatToStrPonto(double valor) {
  // The general form of 15 digits, as the workstation writes it, then the
  // decimal separator turned into a point: QString::number already writes a
  // point. Exponents take the workstation's form ("1E20", "1E-5").
  QString texto = QString::number(valor, 'g', 15);
  const qsizetype e = texto.indexOf(QLatin1Char('e'));
  if (e >= 0) {
    // toInt drops the plus sign and leading zeros: "1e+20" gives 20 and "1e-05" gives -5.
    const int expoente = texto.mid(e + 1).toInt();
    texto = texto.left(e) + QLatin1Char('E') + QString::number(expoente);
  }
  return texto;
}
