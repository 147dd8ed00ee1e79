#include "TClienteFtp.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>
#include <cctype>

#include "NelCurl.h"
#include "NelExcecao.h"
#include "NelGravaArquivo.h"
#include "TFalhaFtpTexto.h"
#include "untCorpEMMensagens.h"

namespace {
// A listing longer than this is broken off (some hundred thousand rows).
constexpr qint64 kListagemMaxima = 64 * 1024 * 1024;
// What is kept of the server's replies to name the last refusal.
constexpr qsizetype kRespostasGuardadas = 4096;

size_t Acumula(char* dados, size_t tamanho, size_t n, void* destino) {
  static_cast<QByteArray*>(destino)->append(dados, static_cast<qsizetype>(tamanho * n));
  return tamanho * n;
}

// Where a transfer's bytes go, with the cap past which it is broken off.
struct TDestino {
  QIODevice* Arquivo = nullptr;  // null: into Memoria
  QByteArray Memoria;
  qint64 Recebidos = 0, Maximo = 0;
  bool Excedeu = false;
};

size_t Recebe(char* dados, size_t tamanho, size_t n, void* destino) {
  auto* d = static_cast<TDestino*>(destino);
  const auto total = static_cast<qint64>(tamanho * n);
  d->Recebidos += total;
  if (d->Recebidos > d->Maximo) {
    d->Excedeu = true;
    return 0;  // libcurl breaks the transfer off
  }
  if (!d->Arquivo) {
    d->Memoria.append(dados, static_cast<qsizetype>(total));
    return tamanho * n;
  }
  return d->Arquivo->write(dados, total) == total ? tamanho * n : 0;
}

// The server's replies, the last few kilobytes of them.
size_t GuardaResposta(char* dados, size_t tamanho, size_t n, void* destino) {
  auto* respostas = static_cast<QByteArray*>(destino);
  respostas->append(dados, static_cast<qsizetype>(tamanho * n));
  if (respostas->size() > kRespostasGuardadas) respostas->remove(0, respostas->size() - kRespostasGuardadas);
  return tamanho * n;
}

// The last refusal (4xx or 5xx) among the server's replies, as the server sent it.
QString UltimaRecusa(const QByteArray& respostas) {
  const QList<QByteArray> linhas = respostas.split('\n');
  for (auto l = linhas.crbegin(); l != linhas.crend(); ++l) {
    const QByteArray linha = l->trimmed();
    if (linha.size() >= 3 && (linha[0] == '4' || linha[0] == '5') &&
        std::isdigit(static_cast<unsigned char>(linha[1])) && std::isdigit(static_cast<unsigned char>(linha[2])))
      return QString::fromUtf8(linha);
  }
  return QString();
}

size_t Le(char* dados, size_t tamanho, size_t n, void* origem) {
  const qint64 lidos = static_cast<QFile*>(origem)->read(dados, static_cast<qint64>(tamanho * n));
  return lidos < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(lidos);
}

class TClienteFtpCurl : public IClienteFtp {
 public:
  ~TClienteFtpCurl() override { Encerra(); }

  void Conecta(const TConfigFtp& config) override {
    Encerra();
    FConfig = config;
    FTls = ModoTls(config.Tls);
    FCurl = NovoCurl();
    FMulti = curl_multi_init();
    if (!FCurl || !FMulti) throw ENelErro(QStringLiteral("Não foi possível iniciar o cliente FTP."));
    FPasta = QStringLiteral("/");
    FSemMlsd = false;
    Executa(Url(QString(), true), [&] { curl_easy_setopt(FCurl, CURLOPT_NOBODY, 1L); });
    char* entrada = nullptr;
    if (curl_easy_getinfo(FCurl, CURLINFO_FTP_ENTRY_PATH, &entrada) == CURLE_OK && entrada)
      FEntrada = QString::fromUtf8(entrada);
    FPasta = FEntrada;
  }

  void MudaPasta(const QString& pasta) override {
    const QString destino = Absoluto(pasta);
    const QString anterior = FPasta;
    FPasta = destino;
    try {
      Executa(Url(QString(), true), [&] { curl_easy_setopt(FCurl, CURLOPT_NOBODY, 1L); });
    } catch (...) {
      FPasta = anterior;
      throw;
    }
  }

  TListagemFtp ListaDetalhes() override {
    // MLSD gives sizes and times to the second in one format; LIST where the
    // server refuses it. A server that fell silent is not asked a second time.
    if (!FSemMlsd) {
      try {
        return LeListagemMlsd(Listagem("MLSD"));
      } catch (const EErroFtp& e) {
        if (e.Esgotado) throw;
        FSemMlsd = true;
      }
    }
    return LeListagem(Listagem("LIST"));
  }

  qint64 Tamanho(const QString& nome) override {
    // libcurl hands the answer on as header lines ("Content-Length: ..."): they go nowhere, never to stdout.
    QByteArray descartado;
    Executa(Url(nome, false), [&] {
      curl_easy_setopt(FCurl, CURLOPT_NOBODY, 1L);
      curl_easy_setopt(FCurl, CURLOPT_WRITEFUNCTION, Acumula);
      curl_easy_setopt(FCurl, CURLOPT_WRITEDATA, &descartado);
    });
    curl_off_t tamanho = -1;
    curl_easy_getinfo(FCurl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &tamanho);
    return static_cast<qint64>(tamanho);
  }

  void Baixa(const QString& nome, const QString& caminhoLocal) override {
    TNelGravaArquivo local(caminhoLocal);
    TDestino destino{&local.Dispositivo(), {}, 0, FConfig.TamanhoMaximo, false};
    try {
      Executa(Url(nome, false), [&] {
        // A server that announces the size is refused before a byte; the cap below catches the others.
        curl_easy_setopt(FCurl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(FConfig.TamanhoMaximo));
        curl_easy_setopt(FCurl, CURLOPT_WRITEFUNCTION, Recebe);
        curl_easy_setopt(FCurl, CURLOPT_WRITEDATA, &destino);
      });
    } catch (const EErroFtp& e) {
      if (destino.Excedeu || FUltimoCodigo == CURLE_FILESIZE_EXCEEDED)
        throw EErroFtp(ArmazemMsg::DownloadGrandeDemais(FConfig.TamanhoMaximo), QString(), false);
      throw;
    }
    local.Conclui();
  }

  qint64 Envia(const QString& caminhoLocal, const QString& nome) override {
    QFile local(caminhoLocal);
    if (!local.open(QIODevice::ReadOnly))
      throw ENelErro(QStringLiteral("Não foi possível abrir o arquivo ") + caminhoLocal + QStringLiteral("."));
    // SIZE goes after the store in the same exchange ("*": a refusal does not
    // fail the upload); its answer arrives with the server's other replies.
    const QByteArray tamanho = "*SIZE " + nome.toUtf8();
    curl_slist* depois = curl_slist_append(nullptr, tamanho.constData());
    QByteArray respostas;
    try {
      Executa(Url(nome, false), [&] {
        curl_easy_setopt(FCurl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(FCurl, CURLOPT_READFUNCTION, Le);
        curl_easy_setopt(FCurl, CURLOPT_READDATA, &local);
        curl_easy_setopt(FCurl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(local.size()));
        curl_easy_setopt(FCurl, CURLOPT_POSTQUOTE, depois);
        curl_easy_setopt(FCurl, CURLOPT_HEADERFUNCTION, Acumula);
        curl_easy_setopt(FCurl, CURLOPT_HEADERDATA, &respostas);
      });
    } catch (...) {
      curl_slist_free_all(depois);
      throw;
    }
    curl_slist_free_all(depois);
    return TamanhoDaResposta(respostas);
  }

  void Renomeia(const QString& nome, const QString& novoCaminho) override {
    const QByteArray de = "RNFR " + Junta(FPasta, nome).toUtf8();
    const QByteArray para = "RNTO " + Absoluto(novoCaminho).toUtf8();
    curl_slist* comandos = curl_slist_append(nullptr, de.constData());
    comandos = curl_slist_append(comandos, para.constData());
    Comandos(comandos);
  }

  void Apaga(const QString& nome) override {
    const QByteArray dele = "DELE " + Junta(FPasta, nome).toUtf8();
    Comandos(curl_slist_append(nullptr, dele.constData()));
  }

  void Encerra() override {
    // The connection is kept by the multi handle: cleaning it up sends QUIT.
    if (FCurl) curl_easy_cleanup(FCurl);
    if (FMulti) curl_multi_cleanup(FMulti);
    FCurl = nullptr;
    FMulti = nullptr;
  }

 private:
  // Commands on the kept connection, with no transfer; the list is freed here.
  void Comandos(curl_slist* comandos) {
    try {
      Executa(Url(QString(), true), [&] {
        curl_easy_setopt(FCurl, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(FCurl, CURLOPT_QUOTE, comandos);
      });
    } catch (...) {
      curl_slist_free_all(comandos);
      throw;
    }
    curl_slist_free_all(comandos);
  }

  QByteArray Listagem(const char* comando) {
    TDestino destino{nullptr, {}, 0, kListagemMaxima, false};
    Executa(Url(QString(), true), [&] {
      curl_easy_setopt(FCurl, CURLOPT_CUSTOMREQUEST, comando);
      curl_easy_setopt(FCurl, CURLOPT_WRITEFUNCTION, Recebe);
      curl_easy_setopt(FCurl, CURLOPT_WRITEDATA, &destino);
    });
    return destino.Memoria;
  }

  // The size in the last "213" reply after the store's "226"; -1 when none.
  static qint64 TamanhoDaResposta(const QByteArray& respostas) {
    const QList<QByteArray> linhas = respostas.split('\n');
    qint64 tamanho = -1;
    bool armazenado = false;
    for (const QByteArray& linha : linhas) {
      if (linha.startsWith("226")) armazenado = true;
      if (!armazenado || !linha.startsWith("213 ")) continue;
      bool ok = false;
      const qint64 n = linha.mid(4).trimmed().toLongLong(&ok);
      if (ok) tamanho = n;
    }
    return tamanho;
  }

  static QString Junta(const QString& pasta, const QString& nome) {
    return pasta.endsWith(QLatin1Char('/')) ? pasta + nome : pasta + QLatin1Char('/') + nome;
  }
  QString Absoluto(const QString& caminho) const {
    const QString base = FEntrada.isEmpty() ? QStringLiteral("/") : FEntrada;
    return caminho.startsWith(QLatin1Char('/')) ? caminho : Junta(base, caminho);
  }

  // The URL of the current folder (or of a file in it); absolute from the root.
  QByteArray Url(const QString& nome, bool pasta) const {
    QString caminho = nome.isEmpty() ? FPasta : Junta(FPasta, nome);
    if (pasta && !caminho.endsWith(QLatin1Char('/'))) caminho += QLatin1Char('/');
    QByteArray url = (FTls == TTls::Implicito ? "ftps://" : "ftp://") + FConfig.Servidor.toUtf8() + ':' +
                     QByteArray::number(FConfig.Porta) + "/%2F";
    url += QUrl::toPercentEncoding(caminho.mid(1), "/");
    return url;
  }

  template <typename Prepara>
  void Executa(const QByteArray& url, Prepara prepara) {
    // Another routine of this reading found the server silent: no second wait.
    if (FConfig.Travado && !FConfig.Travado->isNull()) throw EErroFtp(*FConfig.Travado, QString(), true);
    curl_easy_reset(FCurl);
    FRespostas.clear();
    char erro[CURL_ERROR_SIZE] = {0};
    TPreparoCurl preparo;
    preparo.ConexaoSegundos = FConfig.ConexaoSegundos;
    preparo.SemDadosSegundos = FConfig.SemDadosSegundos;
    preparo.Tls = FTls != TTls::Nenhum;
    preparo.CertificadoCA = FCa;
    preparo.Erro = erro;
    PreparaCurl(FCurl, preparo);
    curl_easy_setopt(FCurl, CURLOPT_URL, url.constData());
    const QByteArray usuario = FConfig.Usuario.toUtf8(), senha = FConfig.Senha.toUtf8();
    curl_easy_setopt(FCurl, CURLOPT_USERNAME, usuario.constData());
    curl_easy_setopt(FCurl, CURLOPT_PASSWORD, senha.constData());
    curl_easy_setopt(FCurl, CURLOPT_IPRESOLVE, CURL_IPRESOLVE_V4);
    // An FTP answer awaited longer than the limit without data ends the command too.
    curl_easy_setopt(FCurl, CURLOPT_FTP_RESPONSE_TIMEOUT, static_cast<long>(FConfig.SemDadosSegundos));
    curl_easy_setopt(FCurl, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(FCurl, CURLOPT_FTP_USE_EPSV, 1L);
    curl_easy_setopt(FCurl, CURLOPT_HEADERFUNCTION, GuardaResposta);
    curl_easy_setopt(FCurl, CURLOPT_HEADERDATA, &FRespostas);
    if (FTls != TTls::Nenhum) curl_easy_setopt(FCurl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    prepara();
    const CURLcode rc = Transfere();
    FUltimoCodigo = rc;
    if (rc == CURLE_OK) return;
    const QString biblioteca = SemSenha(QString::fromUtf8(erro[0] ? erro : curl_easy_strerror(rc)));
    const QString resposta = RespostaFtp(biblioteca, SemSenha(UltimaRecusa(FRespostas)));
    const QString causa = CausaFtp(rc, biblioteca, resposta);
    const bool esgotado = rc == CURLE_OPERATION_TIMEDOUT;
    const EErroFtp falha(causa, resposta, esgotado);
    if (esgotado && FConfig.Travado) *FConfig.Travado = falha.Mensagem();
    throw falha;
  }

  // Runs the prepared transfer. libcurl's own perform (7.88) can sit out a
  // whole second when a passive-mode answer arrives at once: the data
  // connection is due but nothing wakes the wait. Driving the handle with a
  // short wait keeps a run of a thousand uploads from costing minutes; the
  // time limits stay libcurl's.
  CURLcode Transfere() {
    constexpr int kEsperaMs = 10;
    curl_multi_add_handle(FMulti, FCurl);
    int ativos = 1;
    CURLMcode mc = curl_multi_perform(FMulti, &ativos);
    while (mc == CURLM_OK && ativos > 0) {
      mc = curl_multi_poll(FMulti, nullptr, 0, kEsperaMs, nullptr);
      if (mc == CURLM_OK) mc = curl_multi_perform(FMulti, &ativos);
    }
    CURLcode rc = CURLE_FAILED_INIT;  // when the multi handle itself failed
    int restantes = 0;
    while (const CURLMsg* m = curl_multi_info_read(FMulti, &restantes))
      if (m->msg == CURLMSG_DONE) rc = m->data.result;
    curl_multi_remove_handle(FMulti, FCurl);
    return rc;
  }

  // libcurl's texts may quote the URL or a server answer: the password never leaves here.
  QString SemSenha(const QString& texto) const { return MascaraSegredos(texto, FConfig); }

  enum class TTls { Nenhum, Explicito, Implicito };
  // An unknown value is refused: a typo must not fall back to plain FTP.
  TTls ModoTls(const QString& valor) {
    FCa = FConfig.CertificadoCA.toLocal8Bit();
    const QString modo = valor.trimmed().toLower();
    if (modo.isEmpty() || modo == QLatin1String("nao") || modo == QStringLiteral("não")) return TTls::Nenhum;
    if (modo == QLatin1String("explicito")) return TTls::Explicito;
    if (modo == QLatin1String("implicito")) return TTls::Implicito;
    throw ENelErro(QStringLiteral("Valor inválido em [FTP] TLS: \"%1\" (nao, explicito ou implicito).").arg(valor));
  }

  CURL* FCurl = nullptr;
  CURLM* FMulti = nullptr;  // holds the kept connection between transfers
  TConfigFtp FConfig;
  TTls FTls = TTls::Nenhum;
  QByteArray FCa;
  QString FEntrada = QStringLiteral("/");
  QString FPasta = QStringLiteral("/");
  bool FSemMlsd = false;
  QByteArray FRespostas;  // the server's replies to the last command
  CURLcode FUltimoCodigo = CURLE_OK;
};
}  // namespace

QString MascaraSegredos(QString texto, const TConfigFtp& config) {
  QStringList formas;
  for (const QString& segredo : QStringList{config.Senha} + config.Segredos) {
    if (segredo.isEmpty()) continue;
    formas << segredo << QString::fromLatin1(QUrl::toPercentEncoding(segredo));
  }
  // Longest first, so that no secret is half hidden by a shorter one inside it.
  std::sort(formas.begin(), formas.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
  for (const QString& forma : formas) texto.replace(forma, QStringLiteral("****"));
  return texto;
}

std::unique_ptr<IClienteFtp> NovoClienteFtp() { return std::make_unique<TClienteFtpCurl>(); }

QStringList IClienteFtp::Lista() {
  QStringList nomes;
  for (const TEntradaFtp& e : ListaDetalhes().Arquivos) nomes << e.Nome;
  return nomes;
}

qint64 TamanhoRemoto(IClienteFtp& ftp, const QString& nome) {
  if (const qint64 tamanho = ftp.Tamanho(nome); tamanho >= 0) return tamanho;
  for (const TEntradaFtp& e : ftp.ListaDetalhes().Arquivos)
    if (e.Nome == nome) return e.Tamanho;
  return -1;
}
