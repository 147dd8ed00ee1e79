/*
 * Turns a downloaded return file into numbered lines checked against their layout, and holds the
 * connection and clean-up steps shared by the routines. Bytes become text, text becomes lines,
 * blank lines drop out with a log entry, and the rest go through the layout check before a routine
 * reads their fields by position. Line numbers are fixed before the blank lines are dropped, so
 * messages still point at the place in the file. The classes at the end work through their
 * destructors, so their steps also run on an early return or an exception.
 */
#include "untCorpEMRetornoComum.h"

#include <QFile>
#include <QStringDecoder>
#include <map>

#include "NelDialogos.h"
#include "NelEstacao.h"
#include "NelExcecao.h"
#include "NelRecordSet.h"
#include "TClienteFtp.h"
#include "TInspetorArquivo.h"
#include "untCorpEMMensagens.h"
#include "untCorpEMMensagensRetorno.h"
#include "untCorpEMRetorno.h"
#include "untFuncoes.h"
#include "untUltimasTrocas.h"

QByteArray LeArquivoBaixado(const QString& caminho) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) throw ENelErro(f.errorString());
  return f.readAll();
}

QString TextoDoArquivo(const QByteArray& conteudo) {
  if (const auto bom = QStringConverter::encodingForData(conteudo)) {
    QStringDecoder decodifica(*bom);
    QString texto = decodifica(conteudo);
    // A mark left in the text would push every field of the first line one position to the right.
    if (texto.startsWith(QChar(0xFEFF))) texto.remove(0, 1);
    return texto;
  }
  return DeAnsi(conteudo);
}

QStringList LinhasDoArquivo(const QByteArray& conteudo) {
  const QString texto = TextoDoArquivo(conteudo);
  if (texto.isEmpty()) return {};
  QStringList linhas = texto.split(QLatin1Char('\n'));
  // "A\r\nB\r\n" splits into "A\r", "B\r" and an empty piece; just that last piece goes, so
  // further blank lines at the end keep their numbers.
  if (linhas.last().isEmpty()) linhas.removeLast();
  for (QString& l : linhas)
    if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
  return linhas;
}

// Position 3 and width 4 on "AB 12 X" take " 12 " and give "12".
QString CampoDaLinha(const QString& linha, int posicao, int largura) {
  return linha.mid(posicao - 1, largura).trimmed();
}

QList<TLinhaRetorno> LinhasUteis(const QString& nome, const QStringList& linhas, const QString& titulo) {
  QList<TLinhaRetorno> uteis;
  for (qsizetype i = 0; i < linhas.size(); ++i) {
    const int numero = static_cast<int>(i) + 1;
    if (linhas[i].trimmed().isEmpty())
      RegistraLog(ArmazemRetornoMsg::LinhaEmBranco(nome, numero), titulo, QStringLiteral("I"));
    else
      uteis.append({numero, linhas[i]});
  }
  return uteis;
}

QString TextoVisivel(QString texto) {
  for (QChar& c : texto)
    if (c.unicode() < 32 || c.unicode() == 127) c = QLatin1Char('?');
  return texto;
}

QStringList RecusasDoLayout(const QString& nome, const QList<TLinhaRetorno>& linhas, const QString& layout) {
  const TLayoutArquivo* arquivo = LayoutPorNome(layout);
  if (!arquivo) throw ENelErro(QStringLiteral("Layout desconhecido: ") + layout);
  QStringList recusas;
  // The return codes are the routines' own: each record is checked without them, made once per record type.
  std::map<const TRegistroLayout*, TRegistroLayout> semCodigos;
  for (qsizetype i = 0; i < linhas.size(); ++i) {
    const TLinhaRetorno& linha = linhas[i];
    // The place among the lines read tells the processing header (its first line).
    const TRegistroLayout* registro = arquivo->RegistroDaLinha(static_cast<int>(i) + 1, QByteArray());
    if (!registro) continue;
    // A short line gets this one refusal and skips the field checks.
    if (linha.Texto.size() < registro->Tamanho) {
      recusas << ArmazemRetornoMsg::LinhaCurta(nome, linha.Numero, static_cast<int>(linha.Texto.size()),
                                               registro->Tamanho);
      continue;
    }
    // The copy is made on the first line of each record type and changed only then, which leaves
    // the inspector's own layout as it was.
    auto [semCodigo, novo] = semCodigos.try_emplace(registro, *registro);
    if (novo)
      for (TCampoLayout& campo : semCodigo->second.Campos)
        if (campo.Formato == TFormatoCampo::Opcao) {
          campo.Formato = TFormatoCampo::Texto;
          campo.Exigencia = TExigencia::Livre;
        }
    // Positions outside every field are not read: what they hold is not the reading's business.
    for (const TAchado& a : InspecionaRegistro(*arquivo, semCodigo->second, linha.Numero, linha.Texto))
      if (!a.Campo.isEmpty())
        recusas << ArmazemRetornoMsg::LinhaRecusada(nome, a.Linha, a.Posicao, a.Campo, TextoVisivel(a.Valor), a.Motivo);
  }
  return recusas;
}

// The comparison is exact, case included; a null status counts as empty.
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
    MessageDlg(mensagem + QStringLiteral("\r\n\r\n") + e.Mensagem(), ArmazemMsg::TituloCaixa, TNelIcone::Aviso);
    // Never null: the caller tells a failure by it.
    return e.Mensagem().isNull() ? QStringLiteral("") : e.Mensagem();
  }
}

void MostraSemPasta(const QString& titulo, const QString& erro) {
  RegistraLog(ArmazemRetornoMsg::LogSemPasta, titulo, QStringLiteral("E"));
  MessageDlg(ArmazemRetornoMsg::SemPasta + erro, ArmazemMsg::TituloCaixa, TNelIcone::Aviso);
}

// Server "ftp", port 21 and folder "IN" give "ftp:21/IN", so the same folder name on two servers
// has two keys.
QString ChaveDaPasta(const TConfigFtp& config, const QString& pasta) {
  return config.Servidor + QLatin1Char(':') + QString::number(config.Porta) + QLatin1Char('/') + pasta;
}

// Create it before the routine's work: only errors logged after this count are seen. With 4 before
// and 5 at the end, the run is recorded as having failed.
TMarcaRotina::TMarcaRotina(QString rotina) : FRotina(std::move(rotina)), FErrosAntes(LinhasDeErroRegistradas()) {}

TMarcaRotina::~TMarcaRotina() { RegistraRotina(ParceiroArmazem, FRotina, LinhasDeErroRegistradas() > FErrosAntes); }

TFimDaRotina::TFimDaRotina(IClienteFtp& ftp, QString fim, QString titulo)
    : FFtp(ftp), FFim(std::move(fim)), FTitulo(std::move(titulo)) {}

// The error is swallowed because an exception leaving a destructor would end the program.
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
    // When the post fails, the pending edit is dropped so that the row does not stay in edit.
    FT.Cancel();
  }
}
