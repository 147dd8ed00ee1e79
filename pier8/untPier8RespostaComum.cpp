#include "untPier8RespostaComum.h"

#include <vector>

namespace {
bool Espaco(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }
bool InicioDeNome(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; }
bool ParteDeNome(char16_t c) { return InicioDeNome(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.'; }

// A qualified name split at its colon.
struct TNome {
  QStringView Completo, Prefixo, Local;
};

// One pass over the text; every method answers false as soon as the text
// leaves the usual shape (or is not well formed).
class TLeitura {
 public:
  explicit TLeitura(QStringView xml) : x(xml) {}

  std::optional<QString> Le() {
    if (Segue(u"<?xml") && !Declaracao()) return std::nullopt;
    PulaEspacos();
    if (!Segue(u"<") || i + 1 >= x.size() || !InicioDeNome(x[i + 1].unicode())) return std::nullopt;
    while (i < x.size()) {
      if (x[i] != u'<') {
        if (abertos.empty() || !Texto()) return std::nullopt;
      } else if (i + 1 < x.size() && x[i + 1] == u'/') {
        if (abertos.empty() || !Fim()) return std::nullopt;
      } else if (!Inicio()) {
        return std::nullopt;
      }
      if (falhou) return std::nullopt;
      if (abertos.empty()) {
        PulaEspacos();
        if (i < x.size()) return std::nullopt;  // content (or a second root) after the root
      }
    }
    if (!abertos.empty() || !achou) return std::nullopt;
    return texto;
  }

 private:
  struct TAberto {
    QStringView Nome;
    size_t Prefixos;  // how many prefixes were declared before it
  };

  bool Segue(QStringView s) const { return x.sliced(i).startsWith(s); }
  void PulaEspacos() {
    while (i < x.size() && Espaco(x[i].unicode())) ++i;
  }

  // <?xml version="1.0" [encoding="utf-8"] [standalone="yes|no"]?>
  bool Declaracao() {
    i += 5;
    QStringView nome, valor;
    bool versao = false, codificacao = false, autonomo = false;
    for (;;) {
      const qsizetype antes = i;
      PulaEspacos();
      if (Segue(u"?>")) {
        i += 2;
        return versao;
      }
      if (i == antes || !ValorDeclarado(nome, valor)) return false;
      if (nome == u"version" && !versao && !codificacao && !autonomo && valor == u"1.0")
        versao = true;
      else if (nome == u"encoding" && versao && !codificacao && !autonomo &&
               valor.compare(u"utf-8", Qt::CaseInsensitive) == 0)
        codificacao = true;
      else if (nome == u"standalone" && versao && !autonomo && (valor == u"yes" || valor == u"no"))
        autonomo = true;
      else
        return false;
    }
  }
  bool ValorDeclarado(QStringView& nome, QStringView& valor) {
    const qsizetype inicio = i;
    while (i < x.size() && InicioDeNome(x[i].unicode())) ++i;
    nome = x.sliced(inicio, i - inicio);
    return Valor(valor);
  }
  // ="value" or ='value', blanks allowed around the "=".
  bool Valor(QStringView& valor) {
    PulaEspacos();
    if (i >= x.size() || x[i] != u'=') return false;
    ++i;
    PulaEspacos();
    if (i >= x.size() || (x[i] != u'"' && x[i] != u'\'')) return false;
    const QChar aspa = x[i++];
    const qsizetype de = i;
    while (i < x.size() && x[i] != aspa)
      if (!Caractere(nullptr)) return false;
    if (i >= x.size()) return false;
    valor = x.sliced(de, i++ - de);
    return true;
  }

  bool Nome(TNome& nome) {
    const qsizetype inicio = i;
    qsizetype dois = -1;
    if (i >= x.size() || !InicioDeNome(x[i].unicode())) return false;
    for (++i; i < x.size(); ++i) {
      const char16_t c = x[i].unicode();
      if (c == u':' && dois < 0 && i + 1 < x.size() && InicioDeNome(x[i + 1].unicode()))
        dois = i;
      else if (!ParteDeNome(c))
        break;
    }
    nome.Completo = x.sliced(inicio, i - inicio);
    nome.Prefixo = dois < 0 ? QStringView() : x.sliced(inicio, dois - inicio);
    nome.Local = dois < 0 ? nome.Completo : x.sliced(dois + 1, i - dois - 1);
    return true;
  }

  // One character of text or of an attribute value at i, appended to
  // `destino` when given: the five named entities are resolved; "<", other
  // references, control characters, noncharacters and a lone surrogate are
  // outside the shape.
  bool Caractere(QString* destino) {
    const char16_t c = x[i].unicode();
    if (c == u'&') {
      static const struct {
        const char16_t* nome;
        char16_t valor;
      } kEntidades[] = {{u"&amp;", u'&'}, {u"&lt;", u'<'}, {u"&gt;", u'>'}, {u"&quot;", u'"'}, {u"&apos;", u'\''}};
      for (const auto& e : kEntidades) {
        const QStringView nome(e.nome);
        if (!x.sliced(i).startsWith(nome)) continue;
        if (destino) *destino += QChar(e.valor);
        i += nome.size();
        return true;
      }
      return false;
    }
    if (c == u'<' || (c < 0x20 && c != u'\t' && c != u'\n' && (c != u'\r' || destino)) || c == 0xFFFE || c == 0xFFFF)
      return false;  // a CR in the value would be read as a line feed
    if (QChar::isHighSurrogate(c)) {
      if (i + 1 >= x.size() || !QChar::isLowSurrogate(x[i + 1].unicode())) return false;
      if (destino) *destino += x.sliced(i, 2);
      i += 2;
      return true;
    }
    if (QChar::isLowSurrogate(c)) return false;
    if (destino) *destino += QChar(c);
    ++i;
    return true;
  }

  bool Texto() {
    QString* destino = dentro ? &texto : nullptr;
    while (i < x.size() && x[i] != u'<') {
      if (x[i] == u'>' && i >= 2 && x[i - 1] == u']' && x[i - 2] == u']') return false;  // "]]>"
      if (!Caractere(destino)) return false;
    }
    return true;
  }

  bool Declarado(QStringView prefixo) const {
    if (prefixo.isEmpty() || prefixo == u"xml") return true;
    for (const QStringView p : prefixos)
      if (p == prefixo) return true;
    return false;
  }

  bool Inicio() {
    ++i;
    TNome nome;
    if (!Nome(nome) || nome.Prefixo == u"xmlns") return false;
    const size_t prefixosAntes = prefixos.size();
    std::vector<TNome> atributos;
    for (;;) {
      const qsizetype antes = i;
      PulaEspacos();
      if (i >= x.size()) return false;
      if (x[i] == u'>' || Segue(u"/>")) break;
      TNome atributo;
      QStringView uri;
      if (i == antes || !Nome(atributo) || !Valor(uri)) return false;
      // Namespace declarations: none of the reserved prefixes or names, no
      // empty prefixed one (each an error for the reader).
      if (atributo.Prefixo == u"xmlns") {
        if (atributo.Local == u"xml" || atributo.Local == u"xmlns" || uri.isEmpty()) return false;
        prefixos.push_back(atributo.Local);
      }
      if (uri.contains(u"www.w3.org/XML/1998/namespace") || uri.contains(u"www.w3.org/2000/xmlns")) return false;
      // Two attributes of one local name might be one attribute to the reader.
      for (const TNome& outro : atributos)
        if (outro.Local == atributo.Local) return false;
      atributos.push_back(atributo);
    }
    if (!Declarado(nome.Prefixo)) return false;
    for (const TNome& a : atributos)
      if (a.Prefixo != u"xmlns" && !Declarado(a.Prefixo)) return false;
    if (dentro) return false;  // an element inside parameters
    const bool vazio = x[i] == u'/';
    i += vazio ? 2 : 1;
    if (!achou && nome.Completo.startsWith(u"parameters")) {
      if (nome.Completo != u"parameters" || !atributos.empty() || vazio) return false;
      dentro = true;
    }
    abertos.push_back({nome.Completo, prefixosAntes});
    if (vazio) Fecha();
    return true;
  }

  bool Fim() {
    i += 2;
    TNome nome;
    if (!Nome(nome)) return false;
    PulaEspacos();
    if (i >= x.size() || x[i] != u'>' || nome.Completo != abertos.back().Nome) return false;
    ++i;
    Fecha();
    return true;
  }

  void Fecha() {
    prefixos.resize(abertos.back().Prefixos);
    abertos.pop_back();
    if (!dentro) return;
    dentro = false;
    achou = true;
    falhou = texto.isEmpty();  // <parameters></parameters>: the reader decides
  }

  QStringView x;
  qsizetype i = 0;
  std::vector<TAberto> abertos;
  std::vector<QStringView> prefixos;  // declared in the open elements, in order
  bool dentro = false;                // inside the parameters element
  bool achou = false;                 // the parameters element is behind
  bool falhou = false;
  QString texto;
};
}  // namespace

std::optional<QString> ParametersDaRespostaComum(QStringView xml) { return TLeitura(xml).Le(); }
