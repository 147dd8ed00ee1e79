#include "untCorpEMRetornoComum.h"

#include <QFile>
#include <QStringDecoder>

#include "NelDialogos.h"
#include "NelEstacao.h"
#include "NelExcecao.h"
#include "NelRecordSet.h"
#include "TClienteFtp.h"
#include "untCorpEMMensagens.h"
#include "untCorpEMMensagensRetorno.h"
#include "untCorpEMRetorno.h"
#include "untFuncoes.h"

QByteArray LeArquivoBaixado(const QString& caminho) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) throw ENelErro(f.errorString());
  return f.readAll();
}

QString TextoDoArquivo(const QByteArray& conteudo) {
  if (const auto bom = QStringConverter::encodingForData(conteudo)) {
    QStringDecoder decodifica(*bom);
    QString texto = decodifica(conteudo);
    if (texto.startsWith(QChar(0xFEFF))) texto.remove(0, 1);
    return texto;
  }
  return DeAnsi(conteudo);
}

QStringList LinhasDoArquivo(const QByteArray& conteudo) {
  const QString texto = TextoDoArquivo(conteudo);
  if (texto.isEmpty()) return {};
  QStringList linhas = texto.split(QLatin1Char('\n'));
  if (linhas.last().isEmpty()) linhas.removeLast();
  for (QString& l : linhas)
    if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
  return linhas;
}

QString CampoDaLinha(const QString& linha, int posicao, int largura) {
  return linha.mid(posicao - 1, largura).trimmed();
}

bool LinhasCompletas(const QString& nome, const QStringList& linhas, int primeira, int demais, const QString& titulo) {
  for (qsizetype i = 0; i < linhas.size(); ++i) {
    const int minimo = i == 0 ? primeira : demais;
    if (linhas[i].size() >= minimo) continue;
    RegistraLog(
        ArmazemRetornoMsg::LinhaCurta(nome, static_cast<int>(i) + 1, static_cast<int>(linhas[i].size()), minimo),
        titulo, QStringLiteral("E"));
    return false;
  }
  return true;
}

bool StatusAntesDaSeparacao(const QString& status) {
  return status.isEmpty() || kStatusAntesDaSeparacao.contains(status);
}

QString ConectaFtp(IClienteFtp& ftp, const TConfigFtp& config, const QString& tituloConectado, const QString& logFalha,
                   const QString& tituloFalha, const QString& mensagem) {
  try {
    ftp.Conecta(config);
    RegistraLog(ArmazemRetornoMsg::Conectado, tituloConectado, QStringLiteral("I"));
    return QString();
  } catch (const ENelErro& e) {
    RegistraLog(logFalha + e.Mensagem(), tituloFalha, QStringLiteral("E"));
    MessageDlg(mensagem + QStringLiteral("\r\n\r\n") + e.Mensagem(), ArmazemMsg::TituloCaixa);
    // Never null: the caller tells a failure by it.
    return e.Mensagem().isNull() ? QStringLiteral("") : e.Mensagem();
  }
}

void MostraSemPasta(const QString& titulo, const QString& erro) {
  RegistraLog(ArmazemRetornoMsg::LogSemPasta, titulo, QStringLiteral("E"));
  MessageDlg(ArmazemRetornoMsg::SemPasta + erro, ArmazemMsg::TituloCaixa);
}

TFimDaRotina::TFimDaRotina(IClienteFtp& ftp, QString fim, QString titulo)
    : FFtp(ftp), FFim(std::move(fim)), FTitulo(std::move(titulo)) {}

TFimDaRotina::~TFimDaRotina() {
  try {
    FFtp.Encerra();
  } catch (const ENelErro&) {
    // The connection is going away anyway.
  }
  if (!FFim.isEmpty()) RegistraLog(FFim, FTitulo, QStringLiteral("I"));
}

TPostaAoSair::~TPostaAoSair() {
  try {
    FT.CheckBrowseMode();
  } catch (const ENelErro&) {
    FT.Cancel();
  }
}
