#include "NelDemoScript.h"

#include <QRegularExpression>

#include "NelExcecao.h"

namespace {

// "SET TERM x" (the old terminator follows and is ignored here).
bool LeSetTerm(const QString& comando, QString& terminador) {
  static const QRegularExpression re(QStringLiteral(R"(^\s*SET\s+TERM\s+(\S+)\s*$)"),
                                     QRegularExpression::CaseInsensitiveOption);
  const auto m = re.match(comando);
  if (!m.hasMatch()) return false;
  terminador = m.captured(1);
  return true;
}

}  // namespace

QStringList SeparaComandos(const QString& script) {
  QStringList comandos;
  QString terminador = QStringLiteral(";");
  QString atual;
  const qsizetype n = script.size();
  qsizetype i = 0;
  auto fecha = [&]() {
    const QString comando = atual.trimmed();
    atual.clear();
    if (comando.isEmpty()) return;
    QString novo;
    if (LeSetTerm(comando, novo))
      terminador = novo;
    else
      comandos << comando;
  };
  while (i < n) {
    const QChar c = script[i];
    if (c == u'\'' || c == u'"') {  // literal or quoted name: copied whole
      qsizetype fim = i + 1;
      while (fim < n) {
        if (script[fim] == c) {
          if (fim + 1 < n && script[fim + 1] == c) {
            fim += 2;  // doubled quote inside
            continue;
          }
          break;
        }
        ++fim;
      }
      if (fim >= n) throw ENelErro(QStringLiteral("Texto entre aspas sem fechamento no script SQL."));
      atual += script.mid(i, fim - i + 1);
      i = fim + 1;
    } else if (c == u'-' && i + 1 < n && script[i + 1] == u'-') {
      const qsizetype fim = script.indexOf(u'\n', i);
      i = fim < 0 ? n : fim;
    } else if (c == u'/' && i + 1 < n && script[i + 1] == u'*') {
      const qsizetype fim = script.indexOf(QStringLiteral("*/"), i + 2);
      if (fim < 0) throw ENelErro(QStringLiteral("Comentário sem fechamento no script SQL."));
      atual += u' ';
      i = fim + 2;
    } else if (QStringView(script).mid(i, terminador.size()) == terminador) {
      fecha();
      i += terminador.size();
    } else {
      atual += c;
      ++i;
    }
  }
  fecha();
  return comandos;
}

QString ExpandeEmpresas(const QString& script, const QStringList& sufixos) {
  static const QRegularExpression inicio(QStringLiteral(R"(/\*[-\s]*empresa: inicio\s*\*/)"));
  static const QRegularExpression fim(QStringLiteral(R"(/\*[-\s]*empresa: fim\s*\*/)"));
  const auto mi = inicio.match(script);
  const auto mf = fim.match(script, mi.hasMatch() ? mi.capturedEnd() : 0);
  if (!mi.hasMatch() || !mf.hasMatch())
    throw ENelErro(QStringLiteral("O script do ERP não marca o bloco das tabelas por empresa."));
  const QString bloco = script.mid(mi.capturedEnd(), mf.capturedStart() - mi.capturedEnd());
  QString saida = script.left(mi.capturedStart());
  for (const QString& sufixo : sufixos) saida += QString(bloco).replace(QStringLiteral("_001"), sufixo);
  return saida + script.mid(mf.capturedEnd());
}
