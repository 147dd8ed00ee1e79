/*
 * Writes the fixed-width text lines of the outbound files, appending to a buffer the caller owns.
 * The TCampos constructors look a record set's fields up by name, and the Registro functions then
 * format them, so the name search is not repeated for each line. Each Registro call adds one
 * complete line through TRegistro, whose chained calls put the columns down from left to right.
 * The order and widths in each chain are therefore the file's layout: changing one shifts each
 * column after it.
 */
#include "untCorpEMRegistros.h"

#include <type_traits>

#include "NelEstacao.h"
#include "NelRecordSet.h"
#include "untCorpEMTexto.h"
#include "untDocumentos.h"

namespace {
const TNelField& Campo(const TNelRecordSet& t, const char* nome) { return t.FieldByName(QString::fromLatin1(nome)); }

// One record appended to its file: each field padded or cut to its size as
// it is copied, without a string of its own. Into a file's bytes the text
// goes straight to Windows-1252 (one byte per UTF-16 unit, so the sizes
// hold); into a QString it stays as it is. Fim ends the line.
template <class Saida>
class TRegistro {
 public:
  // Keeps a reference to the caller's buffer and appends to it, so earlier lines stay. The writer
  // is meant to live for one chain of calls.
  explicit TRegistro(Saida& arquivo) : FSaida(arquivo) {}
  // Neither pads nor cuts, so the value's own length becomes the column's width. Use it only for
  // text whose length is already fixed.
  TRegistro& Texto(QStringView valor) { return Parte(valor, 0, valor.size()); }
  // Left-aligned: the first characters, or the value followed by the fill.
  TRegistro& Esquerda(QStringView valor, qsizetype tamanho) { return Alinha(valor, tamanho, false, ' '); }
  TRegistro& Esquerda(const TNelField& campo, qsizetype tamanho) {
    // Working storage lent to VisaoTexto for the view it returns; it has to stay alive until
    // Alinha has copied the characters.
    QString apoio;
    return Alinha(campo.VisaoTexto(apoio), tamanho, false, ' ');
  }
  // Right-aligned: the last characters, or the fill followed by the value.
  TRegistro& Direita(QStringView valor, qsizetype tamanho, char preenche) {
    // Cutting drops the leading characters: "12345678901" in 10 columns becomes "2345678901".
    return Alinha(valor, tamanho, true, preenche);
  }
  TRegistro& Direita(const TNelField& campo, qsizetype tamanho, char preenche) {
    QString apoio;
    return Alinha(campo.VisaoTexto(apoio), tamanho, true, preenche);
  }
  // "7" in 3 columns becomes "007", and an empty value becomes all zeros.
  TRegistro& Zeros(QStringView valor, qsizetype tamanho) { return Direita(valor, tamanho, '0'); }
  TRegistro& Zeros(const TNelField& campo, qsizetype tamanho) { return Direita(campo, tamanho, '0'); }
  // "CODIGO|COR", left-aligned.
  TRegistro& Par(const TNelField& a, const TNelField& b, qsizetype tamanho) {
    QString apoio;
    const QAnyStringView va = a.VisaoTexto(apoio);
    // When the first value fills the column, both the bar and the second value are left out. With
    // 29 characters in 30 columns the bar still fits and the second value gets no room.
    if (va.size() >= tamanho) return Parte(va, 0, tamanho);
    Parte(va, 0, va.size());
    Texto(u"|");
    // The bar takes one column, so "ABC" and "AZ" in 30 leave 26 for the second part: "AZ" and 24
    // spaces. The total is always tamanho.
    return Esquerda(b, tamanho - va.size() - 1);
  }
  void Fim() { Texto(u"\r\n"); }

 private:
  TRegistro& Alinha(QAnyStringView valor, qsizetype tamanho, bool direita, char preenche) {
    // Characters that fit. As n never exceeds tamanho, the fill is zero or more and the column
    // comes out exactly tamanho wide, whether the value is short, long or empty.
    const qsizetype n = qMin(valor.size(), tamanho);
    if (direita) Preenche(tamanho - n, preenche);
    Parte(valor, direita ? valor.size() - n : 0, n);
    if (!direita) Preenche(tamanho - n, preenche);
    return *this;
  }
  // Characters [inicio, inicio + n) of a Latin-1 or UTF-16 text, what the
  // records and the field views hold (a UTF-8 view, which neither gives,
  // would be counted in bytes).
  TRegistro& Parte(QAnyStringView valor, qsizetype inicio, qsizetype n) {
    // Resolves the view to its real encoding once, so the characters are copied without first
    // building a QString.
    valor.visit([&](auto v) {
      if constexpr (std::is_same_v<decltype(v), QUtf8StringView>)
        Acrescenta(QStringView(v.sliced(inicio, n).toString()));
      else
        Acrescenta(v.sliced(inicio, n));
    });
    return *this;
  }
  template <class Visao>
  void Acrescenta(Visao v) {
    if constexpr (std::is_same_v<Saida, QByteArray>)
      AcrescentaAnsi(FSaida, v);
    else
      FSaida += v;
  }
  void Preenche(qsizetype n, char preenche) {
    // Alinha asks for a fill of zero whenever the value takes the whole column. A negative count
    // would make resize cut off text already written.
    if (n <= 0) return;
    if constexpr (std::is_same_v<Saida, QByteArray>)
      FSaida.resize(FSaida.size() + n, preenche);
    else
      FSaida.resize(FSaida.size() + n, QLatin1Char(preenche));
  }

  Saida& FSaida;
};
}  // namespace

TCamposMercadoria::TCamposMercadoria(const TNelRecordSet& t)
    : Codigo(Campo(t, "CODIGO")),
      Cor(Campo(t, "COR")),
      Descricao(Campo(t, "DESCRICAO")),
      DescricaoCor(Campo(t, "DESC_COR")),
      Unidade(Campo(t, "UNIDADE")),
      Divisor(Campo(t, "DIVISOR")),
      Barra(Campo(t, "BARRA")) {}

void RegistroMercadoria(const TCamposMercadoria& c, QByteArray& arquivo) {
  // The columns add up to 174 characters (30, 100, 20, 10 and 14) before the line end.
  TRegistro<QByteArray>(arquivo)
      .Par(c.Codigo, c.Cor, 30)
      .Par(c.Descricao, c.DescricaoCor, 100)
      .Esquerda(c.Unidade, 20)
      .Zeros(c.Divisor, 10)
      .Esquerda(c.Barra, 14)
      .Fim();
}

TCamposNotaCompra::TCamposNotaCompra(const TNelRecordSet& t)
    : Nota(Campo(t, "NOTAFISCAL")),
      Serie(Campo(t, "SERIE")),
      Emissao(Campo(t, "EMISSAO")),
      Valor(Campo(t, "VALOR")),
      Codigo(Campo(t, "CODIGO")),
      Cor(Campo(t, "COR")),
      Quantidade(Campo(t, "QTDE")),
      ValorUnitario(Campo(t, "VALOR_UNIT")) {}

// Invoice and item fields come from the same record, so the invoice's data is repeated on each
// item's line. The purchase order is passed in because it is not among the fields of c.
void RegistroNotaCompra(const TCamposNotaCompra& c, const QString& sOrdemCompra, QByteArray& arquivo) {
  TRegistro<QByteArray>(arquivo)
      .Esquerda(sOrdemCompra, 30)
      .Esquerda(c.Nota, 10)
      .Zeros(c.Serie, 3)
      .Texto(DataArquivo(c.Emissao.AsDate()))
      .Zeros(NumeroDigitos(c.Valor.AsFloat()), 10)
      .Par(c.Codigo, c.Cor, 30)
      .Zeros(NumeroInteiro(c.Quantidade.AsFloat()), 10)
      .Zeros(NumeroDigitos(c.ValorUnitario.AsFloat()), 10)
      .Fim();
}

TCamposCabecalhoPedido::TCamposCabecalhoPedido(const TNelRecordSet& t)
    : Nota(Campo(t, "NOTA")),
      Serie(Campo(t, "SERIE")),
      Emissao(Campo(t, "DT_EMISSAO")),
      Valor(Campo(t, "VALOR")),
      Numero(Campo(t, "NUMERO")),
      NomeCliente(Campo(t, "NOME_CLI")),
      Cnpj(Campo(t, "CNPJ")),
      Cep(Campo(t, "CEP")),
      Estado(Campo(t, "COD_EST")),
      Cidade(Campo(t, "NOME_CID")),
      Bairro(Campo(t, "BAIRRO")),
      Endereco(Campo(t, "ENDERECO")),
      NumeroEndereco(Campo(t, "NUM_END")),
      Complemento(Campo(t, "COMPLEMENTO")),
      CnpjTransportadora(Campo(t, "CNPJ_TRANS")) {}

TCamposItemPedido::TCamposItemPedido(const TNelRecordSet& t)
    : Codigo(Campo(t, "CODIGO")),
      Cor(Campo(t, "COR")),
      Quantidade(Campo(t, "QTDE")),
      Preco(Campo(t, "PRECO")),
      Lote(Campo(t, "LOTE")) {}

// One layout serves both output types, so the header written to the file and the one built as a
// QString cannot drift apart. The unnamed empty column after the address number writes 50 spaces
// and has to stay, or Complemento and the carrier's CNPJ would move. ReduzCNPJ and SoNumeros run
// before the fitting, so the widths apply to their results.
template <class Saida>
void Cabecalho(const TCamposCabecalhoPedido& c, Saida& arquivo) {
  TRegistro<Saida>(arquivo)
      .Texto(u"1")
      .Esquerda(c.Nota, 9)
      .Esquerda(c.Serie, 2)
      .Texto(DataArquivo(c.Emissao.AsDate()))
      .Esquerda(NumeroDuasCasas(c.Valor.AsFloat()), 10)
      .Esquerda(c.Numero, 30)
      .Esquerda(c.NomeCliente, 50)
      .Esquerda(ReduzCNPJ(c.Cnpj.AsString()), 14)
      .Esquerda(SoNumeros(c.Cep.AsString()), 8)
      .Esquerda(c.Estado, 2)
      .Esquerda(c.Cidade, 40)
      .Esquerda(c.Bairro, 30)
      .Esquerda(c.Endereco, 60)
      .Esquerda(c.NumeroEndereco, 10)
      .Esquerda(QStringView(), 50)
      .Esquerda(c.Complemento, 50)
      .Esquerda(ReduzCNPJ(c.CnpjTransportadora.AsString()), 14)
      .Fim();
}
void RegistroCabecalhoPedido(const TCamposCabecalhoPedido& c, QByteArray& arquivo) { Cabecalho(c, arquivo); }
// Same line as the overload above, but left in UTF-16 instead of being converted to Windows-1252.
void RegistroCabecalhoPedido(const TCamposCabecalhoPedido& c, QString& registro) { Cabecalho(c, registro); }

void RegistroItemPedido(const TCamposItemPedido& c, QByteArray& arquivo) {
  // Type "2" marks an item, against "1" for the header, and the line has 71 characters before its
  // end. The lot is right-aligned with spaces: "L7" follows 18 spaces, and a longer lot keeps its
  // last 20 characters.
  TRegistro<QByteArray>(arquivo)
      .Texto(u"2")
      .Par(c.Codigo, c.Cor, 30)
      .Zeros(NumeroInteiro(c.Quantidade.AsFloat()), 10)
      .Zeros(NumeroDuasCasas(c.Preco.AsFloat()), 10)
      .Direita(c.Lote, 20, ' ')
      .Fim();
}

// Date and time come from the same momento, so they cannot disagree around midnight; 14:07:09 is
// written "140709". momento must be valid: Qt formats an invalid one as empty text, and the line
// would lose those 14 columns.
void RegistroCancelamento(const QString& sNumero, const QDateTime& momento, QByteArray& arquivo) {
  TRegistro<QByteArray>(arquivo)
      .Esquerda(sNumero, 30)
      .Texto(momento.toString(QStringLiteral("ddMMyyyy")))
      .Texto(momento.toString(QStringLiteral("HHmmss")))
      .Fim();
}

TCamposNotaSaida::TCamposNotaSaida(const TNelRecordSet& t)
    : Numero(Campo(t, "NUMERO")),
      Fatura(Campo(t, "FATURA")),
      Serie(Campo(t, "SERIE")),
      Emissao(Campo(t, "DT_EMISSAO")),
      Valor(Campo(t, "VALOR")),
      CnpjTransportadora(Campo(t, "CNPJ_TRANS")),
      Volumes(Campo(t, "VOLUMES")) {}

void RegistroNotaSaida(const TCamposNotaSaida& c, QByteArray& arquivo) {
  // Serie is zero-filled here, so "1" becomes "01", while the order header writes it left-aligned
  // as "1" and a space. The volumes are reduced by SoNumeros before being filled to 4 columns, so
  // an empty result gives "0000".
  TRegistro<QByteArray>(arquivo)
      .Texto(u"1")
      .Esquerda(c.Numero, 30)
      .Esquerda(c.Fatura, 9)
      .Zeros(c.Serie, 2)
      .Texto(DataArquivo(c.Emissao.AsDate()))
      .Esquerda(NumeroDuasCasas(c.Valor.AsFloat()), 10)
      .Esquerda(ReduzCNPJ(c.CnpjTransportadora.AsString()), 14)
      .Zeros(SoNumeros(c.Volumes.AsString()), 4)
      .Fim();
}
