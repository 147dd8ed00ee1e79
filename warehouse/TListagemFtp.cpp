// Reading the operator's directory listings: Unix and Windows LIST rows and
// MLSD facts. A row that is neither a file, a folder nor a "total" line is
// kept raw, so that the caller can say so instead of losing a file.
#include <QRegularExpression>
#include <QTimeZone>

#include "TClienteFtp.h"

namespace {
const char* const kMeses[] = {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};

int Mes(const QString& nome) {
  for (int i = 0; i < 12; ++i)
    if (nome.compare(QLatin1String(kMeses[i]), Qt::CaseInsensitive) == 0) return i + 1;
  return 0;
}

// "Dec 16 01:44" (within the last months: this year, or the last when that
// would be ahead of today) or "Jan  1  2026"; invalid when the month is unknown.
QDateTime HoraUnix(const QString& mes, const QString& dia, const QString& horaOuAno) {
  const QDate hoje = QDate::currentDate();
  if (horaOuAno.contains(QLatin1Char(':'))) {
    QDate data(hoje.year(), Mes(mes), dia.toInt());
    if (data.isValid() && data > hoje.addDays(1)) data = data.addYears(-1);
    return QDateTime(data, QTime::fromString(horaOuAno.rightJustified(5, QLatin1Char('0')), QStringLiteral("HH:mm")));
  }
  return QDateTime(QDate(horaOuAno.toInt(), Mes(mes), dia.toInt()), QTime(0, 0));
}

QDateTime HoraWindows(const QString& data, const QString& hora) {
  QDate d = QDate::fromString(data, data.size() > 8 ? QStringLiteral("MM-dd-yyyy") : QStringLiteral("MM-dd-yy"));
  if (d.isValid() && d.year() < 1970) d = d.addYears(100);
  return QDateTime(d, QTime::fromString(hora, hora.size() > 5 ? QStringLiteral("hh:mmAP") : QStringLiteral("HH:mm")));
}

void Adiciona(TListagemFtp& l, const QString& nome, qint64 tamanho, const QDateTime& hora) {
  if (nome != QLatin1String(".") && nome != QLatin1String("..")) l.Arquivos.append({nome, tamanho, hora});
}

QStringList Linhas(const QByteArray& listagem) {
  QStringList linhas;
  for (const QByteArray& bruta : listagem.split('\n')) {
    const QString linha = QString::fromUtf8(bruta).remove(QLatin1Char('\r'));
    if (!linha.trimmed().isEmpty()) linhas << linha;
  }
  return linhas;
}
}  // namespace

TListagemFtp LeListagem(const QByteArray& listagem) {
  // Unix: "-rw-r--r-- 1 owner group size Mon dd hh:mm|yyyy name"; Windows: "12-15-26 10:00PM <DIR>|size name".
  static const QRegularExpression formatoUnix(QStringLiteral(
      R"(^([\-dlbcps])\S*\s+\S+\s+\S+\s+\S+\s+(\d+)\s+(\S+)\s+(\d{1,2})\s+(\d{1,2}:\d\d|\d{4})\s(.+)$)"));
  static const QRegularExpression formatoWindows(
      QStringLiteral(R"(^(\d\d-\d\d-\d\d(?:\d\d)?)\s+(\d\d:\d\d(?:AM|PM)?)\s+(<DIR>|\d+)\s+(.+)$)"),
      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression total(QStringLiteral(R"(^total\s+\d+$)"));
  TListagemFtp l;
  for (const QString& linha : Linhas(listagem)) {
    if (const auto u = formatoUnix.match(linha); u.hasMatch()) {
      const QDateTime hora = HoraUnix(u.captured(3), u.captured(4), u.captured(5));
      if (u.captured(1) == QLatin1String("-"))
        Adiciona(l, u.captured(6), u.captured(2).toLongLong(), hora);
      else if (u.captured(1) == QLatin1String("l"))
        Adiciona(l, u.captured(6).section(QStringLiteral(" -> "), 0, 0), u.captured(2).toLongLong(), hora);
    } else if (const auto w = formatoWindows.match(linha); w.hasMatch()) {
      if (w.captured(3).compare(QLatin1String("<DIR>"), Qt::CaseInsensitive) != 0)
        Adiciona(l, w.captured(4), w.captured(3).toLongLong(), HoraWindows(w.captured(1), w.captured(2).toUpper()));
    } else if (!total.match(linha.trimmed()).hasMatch()) {
      l.Ilegiveis << linha;
    }
  }
  return l;
}

TListagemFtp LeListagemMlsd(const QByteArray& listagem) {
  // "type=file;size=120;modify=20261216014400; name" (times in UTC).
  TListagemFtp l;
  for (const QString& linha : Linhas(listagem)) {
    const qsizetype espaco = linha.indexOf(QLatin1Char(' '));
    QString tipo, tamanho, hora;
    for (const QString& fato : linha.left(espaco).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      const QString chave = fato.section(QLatin1Char('='), 0, 0).toLower(), valor = fato.section(QLatin1Char('='), 1);
      if (chave == QLatin1String("type")) tipo = valor.toLower();
      if (chave == QLatin1String("size")) tamanho = valor;
      if (chave == QLatin1String("modify")) hora = valor.left(14);
    }
    bool numero = false;
    const qint64 bytes = tamanho.toLongLong(&numero);
    if (espaco > 0 && (tipo == QLatin1String("dir") || tipo == QLatin1String("cdir") || tipo == QLatin1String("pdir")))
      continue;
    // A file without its size could not be checked as complete: it is reported, not read.
    if (espaco <= 0 || tipo != QLatin1String("file") || !numero) {
      l.Ilegiveis << linha;
      continue;
    }
    QDateTime quando = QDateTime::fromString(hora, QStringLiteral("yyyyMMddHHmmss"));
    quando.setTimeZone(QTimeZone::utc());
    Adiciona(l, linha.mid(espaco + 1), bytes, quando);
  }
  return l;
}

QStringList NomesDaListagem(const QByteArray& listagem) {
  QStringList nomes;
  for (const TEntradaFtp& e : LeListagem(listagem).Arquivos) nomes << e.Nome;
  return nomes;
}
