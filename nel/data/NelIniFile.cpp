/*
 * Parses the INI text once, in the constructor, into a map of sections holding keys and values;
 * the reads answer from that memory and do not see later changes to the file. Names are lowered
 * both when stored and when looked up, which makes the comparison ignore case. ReadInteger and
 * ReadSegredo build on ReadString.
 */
#include "NelIniFile.h"

#include <QFile>

#include "NelEstacao.h"
#include "NelPastas.h"
#include "NelSegredo.h"

TNelIniFile::TNelIniFile(const QString& caminho) {
  QFile arquivo(caminho);
  // A file that exists but cannot be opened also leaves Existe false and every read at its
  // default.
  if (!arquivo.open(QIODevice::ReadOnly)) return;
  FExiste = true;
  QByteArray dados = arquivo.readAll();
  // The file is ANSI as Windows writes it; a UTF-8 BOM says otherwise.
  const bool utf8 = dados.startsWith("\xEF\xBB\xBF");
  const QString texto = utf8 ? QString::fromUtf8(dados.mid(3)) : DeAnsi(dados);

  QHash<QString, QString>* secao = nullptr;
  // Splitting at LF leaves the CR of a Windows line at its end; the trim removes it.
  for (QStringView linha : QStringView(texto).split(QLatin1Char('\n'))) {
    linha = linha.trimmed();
    if (linha.isEmpty() || linha.startsWith(QLatin1Char(';'))) continue;
    if (linha.startsWith(QLatin1Char('['))) {
      const qsizetype fim = linha.indexOf(QLatin1Char(']'));
      // Without a closing "]" the length is -1, which takes the rest of the line as the name.
      const QString nome = linha.mid(1, fim < 0 ? -1 : fim - 1).trimmed().toString().toLower();
      // A repeated header continues the section already stored. Inserting a new one may move the
      // others in the hash, so the pointer is taken afresh here.
      secao = &FSecoes[nome];
      continue;
    }
    const qsizetype igual = linha.indexOf(QLatin1Char('='));
    if (!secao || igual < 0) continue;
    const QString chave = linha.left(igual).trimmed().toString().toLower();
    if (chave.isEmpty() || secao->contains(chave)) continue;
    QString valor = linha.mid(igual + 1).trimmed().toString();
    // The size test keeps a lone quote from counting as both ends of a pair.
    if (valor.size() >= 2 && (valor.front() == QLatin1Char('"') || valor.front() == QLatin1Char('\'')) &&
        valor.back() == valor.front())
      valor = valor.mid(1, valor.size() - 2);
    secao->insert(chave, valor);
  }
}

QString TNelIniFile::ReadString(const QString& secao, const QString& chave, const QString& padrao) const {
  const auto s = FSecoes.constFind(secao.toLower());
  if (s == FSecoes.constEnd()) return padrao;
  const auto v = s->constFind(chave.toLower());
  return v == s->constEnd() ? padrao : *v;
}

int TNelIniFile::ReadInteger(const QString& secao, const QString& chave, int padrao) const {
  bool ok = false;
  // A missing key gives empty text, which toInt rejects just like letters or a number beyond the
  // range of int, so all of them return padrao.
  const int valor = ReadString(secao, chave).toInt(&ok);
  return ok ? valor : padrao;
}

QString TNelIniFile::ReadSegredo(const QString& secao, const QString& chave) const {
  const QString valor = ReadString(secao, chave);
  if (!SegredoProtegido(valor)) return valor;
  return AbreSegredo(valor, QStringLiteral("%1 da seção %2").arg(chave, secao));
}

QString CaminhoEDIIni() { return CaminhoNaHome(QStringLiteral("EDI.ini")); }
