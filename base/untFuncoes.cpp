#include "untFuncoes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStringList>
#include <atomic>
#include <optional>

#include "NelEstacao.h"
#include "NelIdentidadeArquivo.h"
#include "NelPastas.h"
#include "NelRelogio.h"

void RegistraLog(const QString& sMensagem, const QString& sTitulo, const QString& sTipo) {
  RegistraLogs(QStringList{sMensagem}, sTitulo, sTipo);
}

namespace {
// The day's event log, kept open between lines: a line costs one status query
// and one write instead of an open, a seek and a close. Opened again when its
// name changes (a new day, another home) or when the file under the name is
// no longer the one held (removed or moved away).
class TArquivoLog {
 public:
  void Acrescenta(const QString& caminho, const QByteArray& linhas) {
    QMutexLocker trava(&FTrava);
    if (caminho != FArquivo.fileName() || !AindaNoLugar()) Abre(caminho);
    // Unbuffered and appending: each batch of lines lands at the end at once,
    // also beside other processes writing the same log.
    if (FArquivo.isOpen()) FArquivo.write(linhas);
  }

 private:
  void Abre(const QString& caminho) {
    FArquivo.close();
    FArquivo.setFileName(caminho);
    if (!QDir().mkpath(QFileInfo(caminho).absolutePath())) return;
    if (!FArquivo.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) return;
    FIdentidade = IdentidadeDoAberto(FArquivo.handle());
  }
  bool AindaNoLugar() const {
    if (!FArquivo.isOpen()) return false;
    // Without an identity from the system, the name is trusted.
    if (!FIdentidade) return FArquivo.exists();
    return IdentidadeDoCaminho(FArquivo.fileName()) == FIdentidade;
  }

  QMutex FTrava;
  QFile FArquivo;
  std::optional<TIdentidadeArquivo> FIdentidade;
};

// Counted by the jobs' workers and read by their starters.
std::atomic<int> gLinhasDeErro{0};

// The day's log file name. Nearly every line of a run falls on the same day
// in the same home: the name of the last one asked is kept.
QString CaminhoDoLog(const QDate& dia) {
  static QMutex trava;
  static QDate ultimoDia;
  static QString ultimaPasta, ultimo;
  const QString pasta = CaminhoNaHome(QStringLiteral("Log/"));
  const QMutexLocker travado(&trava);
  if (dia != ultimoDia || pasta != ultimaPasta) {
    ultimoDia = dia;
    ultimaPasta = pasta;
    ultimo = pasta + QStringLiteral("NelEDI_") + dia.toString(QStringLiteral("yyMMdd")) + QStringLiteral(".log");
  }
  return ultimo;
}
}  // namespace

int LinhasDeErroRegistradas() { return gLinhasDeErro; }

void RegistraLogs(const QStringList& mensagens, const QString& sTitulo, const QString& sTipo) {
  if (mensagens.isEmpty()) return;
  if (sTipo == QLatin1String("E")) gLinhasDeErro += static_cast<int>(mensagens.size());
  try {
    const QDateTime agora = Agora();
    const QString caminho = CaminhoDoLog(agora.date());
    const QString inicio =
        HoraParaTexto(agora.time()) + QLatin1Char('|') + sTitulo + QLatin1Char('|') + sTipo + QLatin1Char('|');
    QString linhas;
    for (QString mensagem : mensagens) {
      mensagem.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
      linhas += inicio + mensagem + QStringLiteral("|\r\n");
    }
    static TArquivoLog arquivo;
    arquivo.Acrescenta(caminho, ParaAnsi(linhas));
  } catch (...) {
    // The log never fails towards its caller.
  }
}

void RegistraConexaoPerdida(const QString& sMensagem) {
  RegistraLog(sMensagem, QStringLiteral("ConexaoBanco"), QStringLiteral("E"));
}

namespace {
// Splits at ";", except that a ";" in the very last position stays in the last item.
QStringList SeparaItens(const QString& lista) {
  QStringList itens;
  qsizetype inicio = 0;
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
    const int expoente = texto.mid(e + 1).toInt();
    texto = texto.left(e) + QLatin1Char('E') + QString::number(expoente);
  }
  return texto;
}
