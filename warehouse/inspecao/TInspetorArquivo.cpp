/*
 * Checks a warehouse file against its layout and collects findings by line and position instead of
 * stopping at the first. InspecionaArquivo splits the raw bytes into lines, settles the layout,
 * decodes each line and picks its record type; InspecionaRegistro then cuts the fields and runs
 * the length, character and field checks. Positions count from 1, as in the layout. The results
 * point into the layout, which has to outlive them.
 */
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

// "A\r\nB\nC" gives A with CR LF, B with LF alone and C with no break. A final break does not add
// an empty line, and a file holding only the byte order mark gives no lines.
QList<TLinhaBruta> Linhas(const QByteArray& conteudo) {
  QList<TLinhaBruta> linhas;
  qsizetype inicio = conteudo.startsWith(kBom) ? kBom.size() : 0;
  while (inicio < conteudo.size()) {
    const qsizetype fim = conteudo.indexOf('\n', inicio);
    if (fim < 0) {
      linhas.append({conteudo.mid(inicio), false, false});
      break;
    }
    // The first test keeps an empty line from looking at the byte before its own start.
    const bool crlf = fim > inicio && conteudo.at(fim - 1) == '\r';
    linhas.append({conteudo.mid(inicio, fim - inicio - (crlf ? 1 : 0)), crlf, true});
    inicio = fim + 1;
  }
  return linhas;
}

void Achado(QList<TAchado>& achados, int linha, int posicao, const TCampoLayout* campo, const QString& valor,
            const QString& motivo) {
  achados.append({linha, posicao, campo ? campo->Nome : QString(), valor, motivo});
}

void Tamanho(QList<TAchado>& achados, const TLayoutArquivo& layout, const TRegistroLayout& registro, int linha,
             const QString& texto) {
  // A file we write must match the length exactly; one we read only has to reach the last position
  // used. For a record of 100, a line of 98 is reported in both cases, a line of 105 only for
  // output.
  if (layout.Saida && texto.size() != registro.Tamanho)
    Achado(achados, linha, 1, nullptr, QString(),
           QStringLiteral("registro de %1 caracteres, o layout tem %2").arg(texto.size()).arg(registro.Tamanho));
  else if (!layout.Saida && texto.size() < registro.Tamanho)
    Achado(achados, linha, 1, nullptr, QString(),
           QStringLiteral("registro de %1 caracteres, o leitor vai até a posição %2")
               .arg(texto.size())
               .arg(registro.Tamanho));
}

// Control characters, and characters Windows-1252 cannot hold (its undefined
// bytes are read as the C1 controls); one finding per field.
void Caracteres(QList<TAchado>& achados, const TRegistroLayout& registro, int linha, const QString& texto) {
  const TCampoLayout* ultimo = nullptr;
  // A null ultimo is also what a position outside every field gives, so this flag is needed to
  // keep the first such finding from being taken as a repeat.
  bool primeiro = true;
  for (qsizetype i = 0; i < texto.size(); ++i) {
    // Characters from U+00A0 to U+00FF are the same in Windows-1252 and need no test; above them,
    // conversion to "?" shows that there is no equivalent.
    const char16_t c = texto.at(i).unicode();
    QString motivo;
    if (c < 0x20 || c == 0x7F)
      motivo = QStringLiteral("caractere de controle");
    else if ((c >= 0x80 && c < 0xA0) || (c > 0xFF && ParaAnsi(QString(QChar(c))) == "?"))
      motivo = QStringLiteral("caractere fora do Windows-1252");
    if (motivo.isEmpty()) continue;
    const TCampoLayout* campo = CampoNaPosicao(registro, int(i) + 1);
    if (!primeiro && campo == ultimo) continue;
    primeiro = false;
    ultimo = campo;
    // The value shown is the code, since the character may be invisible: a tab becomes "U+0009".
    Achado(achados, linha, int(i) + 1, campo, QStringLiteral("U+%1").arg(int(c), 4, 16, QLatin1Char('0')).toUpper(),
           motivo);
  }
}

void Campos(QList<TAchado>& achados, int linha, const QList<TCampoLido>& lidos) {
  // Found in a pass of its own, because fields required only when invoiced may come before NOTA in
  // the record. Without a NOTA field they are not required.
  bool faturado = false;
  for (const TCampoLido& c : lidos)
    if (c.Campo->Nome == QLatin1String("NOTA")) faturado = !c.Valor.isEmpty();
  for (const TCampoLido& c : lidos) {
    const bool exigido =
        c.Campo->Exigencia == TExigencia::Sempre || (c.Campo->Exigencia == TExigencia::Faturado && faturado);
    // An empty field is reported only when required and never reaches the format check, so a field
    // gives at most one finding here.
    if (c.Valor.isEmpty()) {
      if (exigido) Achado(achados, linha, c.Campo->Posicao, c.Campo, c.Valor, MotivoDoVazio(*c.Campo));
      continue;
    }
    const QString motivo = MotivoDoFormato(*c.Campo, c.Valor);
    if (!motivo.isEmpty()) Achado(achados, linha, c.Campo->Posicao, c.Campo, c.Valor, motivo);
  }
}
}  // namespace

const TCampoLayout* CampoNaPosicao(const TRegistroLayout& registro, int posicao) {
  // The end is exclusive: a field at position 11 with width 5 covers 11 to 15, and 16 belongs to
  // the next one.
  for (const TCampoLayout& c : registro.Campos)
    if (posicao >= c.Posicao && posicao < c.Posicao + c.Largura) return &c;
  return nullptr;
}

QList<TAchado> InspecionaRegistro(const TLayoutArquivo& layout, const TRegistroLayout& registro, int linha,
                                  const QString& texto, QList<TCampoLido>* campos) {
  QList<TAchado> achados;
  QList<TCampoLido> lidos;
  // On a short line mid() returns what is there or nothing, so cut-off required fields are
  // reported as empty besides the length finding.
  for (const TCampoLayout& campo : registro.Campos)
    lidos.append({&campo, texto.mid(campo.Posicao - 1, campo.Largura).trimmed()});
  Tamanho(achados, layout, registro, linha, texto);
  Caracteres(achados, registro, linha, texto);
  Campos(achados, linha, lidos);
  if (campos) *campos = lidos;
  return achados;
}

TInspecao InspecionaArquivo(const QString& nomeArquivo, const QByteArray& conteudo, const TLayoutArquivo* layout) {
  TInspecao inspecao;
  const QList<TLinhaBruta> linhas = Linhas(conteudo);
  // Without lines, value(0) supplies an empty one and recognition still has the file name. If no
  // layout is found, the result has a null Layout and no findings, so callers have to test Layout
  // before taking an empty list as approval.
  inspecao.Layout = layout ? layout : ReconheceLayout(nomeArquivo, linhas.value(0).Texto);
  if (!inspecao.Layout) return inspecao;
  if (linhas.isEmpty()) {
    inspecao.Achados.append({1, 1, QString(), QString(), QStringLiteral("arquivo vazio")});
    return inspecao;
  }
  // Only the byte order mark selects UTF-8; without it the bytes are read as ANSI.
  const bool utf8 = conteudo.startsWith(kBom);
  for (int numero = 1; numero <= linhas.size(); ++numero) {
    const TLinhaBruta& bruta = linhas.at(numero - 1);
    const QString texto = utf8 ? QString::fromUtf8(bruta.Texto) : DeAnsi(bruta.Texto);
    const TRegistroLayout* registro = inspecao.Layout->RegistroDaLinha(numero, bruta.Texto);
    // Kept for unknown record types as well, with a null record and no fields, so Registros has
    // one entry per line.
    TRegistroLido lido{numero, registro, {}};
    // Line endings are checked only in files we write; the position reported is the one just after
    // the last character.
    if (inspecao.Layout->Saida && !bruta.CrLf)
      Achado(inspecao.Achados, numero, texto.size() + 1, nullptr, QString(),
             bruta.Quebra ? QStringLiteral("fim de linha sem CR") : QStringLiteral("última linha sem CR LF"));
    if (registro)
      inspecao.Achados += InspecionaRegistro(*inspecao.Layout, *registro, numero, texto, &lido.Campos);
    else
      Achado(inspecao.Achados, numero, 1, nullptr, texto.left(1), QStringLiteral("tipo de registro desconhecido"));
    inspecao.Registros.append(lido);
  }
  return inspecao;
}
