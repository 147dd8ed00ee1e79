/*
 * Turns the daily log files back into records and narrows them by the operator's filters. The
 * files are picked by the date in their names, split into lines with the byte offset of each, and
 * parsed; the result is then ordered newest first. Filtering works on that list alone and keeps
 * its order. The offsets make a line comparable with a mark taken from the size of today's file
 * before or after a run.
 */
#include "untLeituraRegistro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

#include "NelEstacao.h"
#include "NelPastas.h"
#include "NelRelogio.h"

namespace {
const QRegularExpression kNomeArquivo(QStringLiteral("^NelEDI_(\\d{6})\\.log$"),
                                      QRegularExpression::CaseInsensitiveOption);

// One line of a day's file. Only the message may hold a "|" of its own: the
// title and the kind are the first two fields, the message runs up to the
// line's final separator.
TLinhaRegistro LeLinha(const QDate& dia, const QString& texto) {
  TLinhaRegistro linha;
  // A line without the layout keeps this time, the start of its day, and so sorts below the day's
  // timed lines.
  linha.Momento = dia.startOfDay();
  const qsizetype a = texto.indexOf(QLatin1Char('|'));
  const qsizetype b = a < 0 ? -1 : texto.indexOf(QLatin1Char('|'), a + 1);
  const qsizetype c = b < 0 ? -1 : texto.indexOf(QLatin1Char('|'), b + 1);
  const QTime hora = a < 0 ? QTime() : QTime::fromString(texto.left(a), Estacao().FormatoHora);
  if (c < 0 || !hora.isValid()) {
    linha.Mensagem = texto;
    return linha;
  }
  linha.Momento = QDateTime(dia, hora);
  // In "14:05:09|T|E|a|b|" the separators found are at 8, 10 and 12; the rest, "a|b|", loses its
  // last "|" and the message is "a|b".
  linha.Titulo = texto.mid(a + 1, b - a - 1);
  linha.Tipo = texto.mid(b + 1, c - b - 1);
  linha.Mensagem = texto.mid(c + 1);
  if (linha.Mensagem.endsWith(QLatin1Char('|'))) linha.Mensagem.chop(1);
  return linha;
}

void LeArquivo(const QString& caminho, const QDate& dia, QList<TLinhaRegistro>& linhas) {
  QFile arquivo(caminho);
  // Read-only and shared: the writer keeps appending while the viewer reads.
  if (!arquivo.open(QIODevice::ReadOnly)) return;
  const QList<QByteArray> brutas = arquivo.readAll().split('\n');
  qint64 posicao = 0;
  for (QByteArray bruta : brutas) {
    const qint64 inicio = posicao;
    // Counted in raw bytes, with 1 for the "\n" that split removed, and before the "\r" is cut or
    // an empty line skipped; otherwise later offsets would no longer match the file.
    posicao += bruta.size() + 1;
    if (bruta.endsWith('\r')) bruta.chop(1);
    if (bruta.isEmpty()) continue;
    linhas.append(LeLinha(dia, DeAnsi(bruta)));
    linhas.last().Marca = {dia, inicio};
  }
}
}  // namespace

QString PastaRegistro() { return CaminhoNaHome(QStringLiteral("Log/")); }

TMarcaRegistro MarcaRegistro(const QString& pasta) {
  const QDate hoje = Agora().date();
  const QString nome = QStringLiteral("NelEDI_") + hoje.toString(QStringLiteral("yyMMdd")) + QStringLiteral(".log");
  // The size of the file is the offset where the next line will start.
  return {hoje, QFileInfo(QDir(pasta).filePath(nome)).size()};
}

QList<TLinhaRegistro> LeRegistro(const QString& pasta, const QDate& de, const QDate& ate) {
  QList<QPair<QDate, QString>> arquivos;
  for (const QString& nome : QDir(pasta).entryList(QDir::Files)) {
    const QRegularExpressionMatch m = kNomeArquivo.match(nome);
    if (!m.hasMatch()) continue;
    // Two-digit years: the logs of this century.
    const QDate dia = QDate::fromString(QStringLiteral("20") + m.captured(1), QStringLiteral("yyyyMMdd"));
    if (!dia.isValid() || (de.isValid() && dia < de) || (ate.isValid() && dia > ate)) continue;
    arquivos.append({dia, QDir(pasta).filePath(nome)});
  }
  QList<TLinhaRegistro> linhas;
  for (const auto& [dia, caminho] : arquivos) LeArquivo(caminho, dia, linhas);
  // QDir lists by name, so within a century the days come oldest first; reversing puts the last
  // written line on top. The sort must be stable to keep that order among lines of the same
  // second.
  std::reverse(linhas.begin(), linhas.end());
  std::stable_sort(linhas.begin(), linhas.end(),
                   [](const TLinhaRegistro& x, const TLinhaRegistro& y) { return x.Momento > y.Momento; });
  return linhas;
}

QList<TLinhaRegistro> FiltraRegistro(const QList<TLinhaRegistro>& linhas, const TFiltroRegistro& f) {
  // The number standing alone, as the partners' lines name it ("pedido 1001",
  // "'1001'", a file name PED1001.TXT), never inside a longer number.
  const QString pedido = f.Pedido.trimmed();
  // Order 1001 is found in "PED1001.TXT" but not in "21001" or "10015". The text is escaped, so
  // typed signs are matched literally.
  const QRegularExpression numero(QStringLiteral("(?<![0-9])") + QRegularExpression::escape(pedido) +
                                  QStringLiteral("(?![0-9])"));
  QList<TLinhaRegistro> aceitas;
  for (const TLinhaRegistro& l : linhas) {
    if ((f.De.isValid() && l.Momento < f.De) || (f.Ate.isValid() && l.Momento > f.Ate)) continue;
    // The first mark is included and the second is not: between 100 and 250, a line starting at
    // 100 stays and one at 250 is dropped.
    if ((f.Desde.Valida() && !(f.Desde <= l.Marca)) || (f.Antes.Valida() && f.Antes <= l.Marca)) continue;
    if (!f.Tipo.isEmpty() && l.Tipo != f.Tipo) continue;
    if (!f.Titulo.isEmpty() && l.Titulo.compare(f.Titulo, Qt::CaseInsensitive) != 0) continue;
    if (!f.Texto.isEmpty() && !l.Mensagem.contains(f.Texto, Qt::CaseInsensitive) &&
        !l.Titulo.contains(f.Texto, Qt::CaseInsensitive))
      continue;
    if (!pedido.isEmpty() && !numero.match(l.Mensagem).hasMatch()) continue;
    aceitas.append(l);
  }
  return aceitas;
}
