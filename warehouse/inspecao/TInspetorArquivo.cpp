#include "TInspetorArquivo.h"

#include "NelEstacao.h"
#include "TVerificaCampo.h"

namespace {
const QByteArray kBom("\xEF\xBB\xBF");

// The lines of a file with the way each ended: CR LF, LF alone, or nothing
// (a last line without a line break).
struct TLinhaBruta {
  QByteArray Texto;
  bool CrLf, Quebra;
};

QList<TLinhaBruta> Linhas(const QByteArray& conteudo) {
  QList<TLinhaBruta> linhas;
  qsizetype inicio = conteudo.startsWith(kBom) ? kBom.size() : 0;
  while (inicio < conteudo.size()) {
    const qsizetype fim = conteudo.indexOf('\n', inicio);
    if (fim < 0) {
      linhas.append({conteudo.mid(inicio), false, false});
      break;
    }
    const bool crlf = fim > inicio && conteudo.at(fim - 1) == '\r';
    linhas.append({conteudo.mid(inicio, fim - inicio - (crlf ? 1 : 0)), crlf, true});
    inicio = fim + 1;
  }
  return linhas;
}

// Bytes Windows-1252 leaves undefined.
bool ForaDoWindows1252(unsigned char c) { return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D; }

class TInspetor {
 public:
  TInspetor(const TLayoutArquivo& layout, bool utf8, TInspecao& saida) : FLayout(layout), FUtf8(utf8), FSaida(saida) {}

  void Linha(int numero, const TLinhaBruta& bruta) {
    const QString texto = FUtf8 ? QString::fromUtf8(bruta.Texto) : DeAnsi(bruta.Texto);
    const TRegistroLayout* registro = FLayout.RegistroDaLinha(numero, bruta.Texto);
    FSaida.Registros.append({numero, registro, {}});
    if (FLayout.Saida && !bruta.CrLf)
      Achado(numero, texto.size() + 1, nullptr, QString(),
             bruta.Quebra ? QStringLiteral("fim de linha sem CR") : QStringLiteral("última linha sem CR LF"));
    if (!registro) {
      Achado(numero, 1, nullptr, texto.left(1), QStringLiteral("tipo de registro desconhecido"));
      return;
    }
    Tamanho(numero, *registro, texto);
    Caracteres(numero, *registro, bruta.Texto, texto);
    Campos(numero, *registro, texto);
  }

 private:
  void Achado(int linha, int posicao, const TCampoLayout* campo, const QString& valor, const QString& motivo) {
    FSaida.Achados.append({linha, posicao, campo ? campo->Nome : QString(), valor, motivo});
  }

  void Tamanho(int numero, const TRegistroLayout& registro, const QString& texto) {
    if (FLayout.Saida && texto.size() != registro.Tamanho)
      Achado(numero, 1, nullptr, QString(),
             QStringLiteral("registro de %1 caracteres, o layout tem %2").arg(texto.size()).arg(registro.Tamanho));
    else if (!FLayout.Saida && texto.size() < registro.Tamanho)
      Achado(numero, 1, nullptr, QString(),
             QStringLiteral("registro de %1 caracteres, o leitor vai até a posição %2")
                 .arg(texto.size())
                 .arg(registro.Tamanho));
  }

  // Control characters anywhere, and bytes outside Windows-1252; one finding per field.
  void Caracteres(int numero, const TRegistroLayout& registro, const QByteArray& bytes, const QString& texto) {
    const TCampoLayout* ultimo = nullptr;
    bool primeiro = true;
    for (qsizetype i = 0; i < texto.size(); ++i) {
      const char16_t c = texto.at(i).unicode();
      QString motivo;
      if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0 && FUtf8))
        motivo = QStringLiteral("caractere de controle");
      else if (FUtf8 ? ParaAnsi(QString(QChar(c))) == "?" && c != u'?'
                     : ForaDoWindows1252(static_cast<unsigned char>(bytes.at(i))))
        motivo = QStringLiteral("caractere fora do Windows-1252");
      if (motivo.isEmpty()) continue;
      const TCampoLayout* campo = CampoNaPosicao(registro, int(i) + 1);
      if (!primeiro && campo == ultimo) continue;
      primeiro = false;
      ultimo = campo;
      Achado(numero, int(i) + 1, campo, QStringLiteral("U+%1").arg(int(c), 4, 16, QLatin1Char('0')).toUpper(), motivo);
    }
  }

  void Campos(int numero, const TRegistroLayout& registro, const QString& texto) {
    QList<TCampoLido>& lidos = FSaida.Registros.last().Campos;
    for (const TCampoLayout& campo : registro.Campos)
      lidos.append({&campo, texto.mid(campo.Posicao - 1, campo.Largura).trimmed()});
    bool faturado = false;
    for (const TCampoLido& c : lidos)
      if (c.Campo->Nome == QLatin1String("NOTA")) faturado = !c.Valor.isEmpty();
    for (const TCampoLido& c : lidos) {
      const bool exigido = c.Campo->Exigencia == TExigencia::Sempre ||
                           (c.Campo->Exigencia == TExigencia::Faturado && faturado);
      if (c.Valor.isEmpty()) {
        if (exigido) Achado(numero, c.Campo->Posicao, c.Campo, c.Valor, MotivoDoVazio(*c.Campo));
        continue;
      }
      const QString motivo = MotivoDoFormato(*c.Campo, c.Valor);
      if (!motivo.isEmpty()) Achado(numero, c.Campo->Posicao, c.Campo, c.Valor, motivo);
    }
  }

  const TLayoutArquivo& FLayout;
  const bool FUtf8;
  TInspecao& FSaida;
};
}  // namespace

const TCampoLayout* CampoNaPosicao(const TRegistroLayout& registro, int posicao) {
  for (const TCampoLayout& c : registro.Campos)
    if (posicao >= c.Posicao && posicao < c.Posicao + c.Largura) return &c;
  return nullptr;
}

TInspecao InspecionaArquivo(const QString& nomeArquivo, const QByteArray& conteudo, const TLayoutArquivo* layout) {
  TInspecao inspecao;
  const QList<TLinhaBruta> linhas = Linhas(conteudo);
  inspecao.Layout = layout ? layout : ReconheceLayout(nomeArquivo, linhas.value(0).Texto);
  if (!inspecao.Layout) return inspecao;
  if (linhas.isEmpty()) {
    inspecao.Achados.append({1, 1, QString(), QString(), QStringLiteral("arquivo vazio")});
    return inspecao;
  }
  TInspetor inspetor(*inspecao.Layout, conteudo.startsWith(kBom), inspecao);
  for (int i = 0; i < linhas.size(); ++i) inspetor.Linha(i + 1, linhas.at(i));
  return inspecao;
}
