#include "untCorpEMRegistros.h"

#include "NelRecordSet.h"
#include "untCorpEMTexto.h"
#include "untDocumentos.h"

namespace {
const TNelField& Campo(const TNelRecordSet& t, const char* nome) { return t.FieldByName(QString::fromLatin1(nome)); }

// One record appended to its file's text: each field padded or cut to its
// size in place, without a string of its own; Fim ends the line.
class TRegistro {
 public:
  explicit TRegistro(QString& arquivo) : FTexto(arquivo) {}
  TRegistro& Texto(QStringView valor) {
    FTexto += valor;
    return *this;
  }
  // Left-aligned: the first characters, or the value followed by the fill.
  TRegistro& Esquerda(QStringView valor, int tamanho, QChar preenche = QLatin1Char(' ')) {
    if (valor.size() > tamanho) return Texto(valor.left(tamanho));
    Texto(valor);
    FTexto.resize(FTexto.size() + tamanho - valor.size(), preenche);
    return *this;
  }
  // Right-aligned: the last characters, or the fill followed by the value.
  TRegistro& Direita(QStringView valor, int tamanho, QChar preenche) {
    if (valor.size() > tamanho) return Texto(valor.right(tamanho));
    FTexto.resize(FTexto.size() + tamanho - valor.size(), preenche);
    return Texto(valor);
  }
  TRegistro& Zeros(QStringView valor, int tamanho) { return Direita(valor, tamanho, QLatin1Char('0')); }
  // "CODIGO|COR", left-aligned.
  TRegistro& Par(const TNelField& a, const TNelField& b, int tamanho) {
    return Esquerda(a.AsString() + QLatin1Char('|') + b.AsString(), tamanho);
  }
  void Fim() { FTexto += u"\r\n"; }

 private:
  QString& FTexto;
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

void RegistroMercadoria(const TCamposMercadoria& c, QString& arquivo) {
  TRegistro(arquivo)
      .Par(c.Codigo, c.Cor, 30)
      .Par(c.Descricao, c.DescricaoCor, 100)
      .Esquerda(c.Unidade.AsString(), 20)
      .Zeros(c.Divisor.AsString(), 10)
      .Esquerda(c.Barra.AsString(), 14)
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

void RegistroNotaCompra(const TCamposNotaCompra& c, const QString& sOrdemCompra, QString& arquivo) {
  TRegistro(arquivo)
      .Esquerda(sOrdemCompra, 30)
      .Esquerda(c.Nota.AsString(), 10)
      .Zeros(c.Serie.AsString(), 3)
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

void RegistroCabecalhoPedido(const TCamposCabecalhoPedido& c, QString& arquivo) {
  TRegistro(arquivo)
      .Texto(u"1")
      .Esquerda(c.Nota.AsString(), 9)
      .Esquerda(c.Serie.AsString(), 2)
      .Texto(DataArquivo(c.Emissao.AsDate()))
      .Esquerda(NumeroDuasCasas(c.Valor.AsFloat()), 10)
      .Esquerda(c.Numero.AsString(), 30)
      .Esquerda(c.NomeCliente.AsString(), 50)
      .Esquerda(ReduzCNPJ(c.Cnpj.AsString()), 14)
      .Esquerda(SoNumeros(c.Cep.AsString()), 8)
      .Esquerda(c.Estado.AsString(), 2)
      .Esquerda(c.Cidade.AsString(), 40)
      .Esquerda(c.Bairro.AsString(), 30)
      .Esquerda(c.Endereco.AsString(), 60)
      .Esquerda(c.NumeroEndereco.AsString(), 10)
      .Esquerda(QStringView(), 50)
      .Esquerda(c.Complemento.AsString(), 50)
      .Esquerda(ReduzCNPJ(c.CnpjTransportadora.AsString()), 14)
      .Fim();
}

void RegistroItemPedido(const TCamposItemPedido& c, QString& arquivo) {
  TRegistro(arquivo)
      .Texto(u"2")
      .Par(c.Codigo, c.Cor, 30)
      .Zeros(NumeroInteiro(c.Quantidade.AsFloat()), 10)
      .Zeros(NumeroDuasCasas(c.Preco.AsFloat()), 10)
      .Direita(c.Lote.AsString(), 20, QLatin1Char(' '))
      .Fim();
}

void RegistroCancelamento(const QString& sNumero, const QDateTime& momento, QString& arquivo) {
  TRegistro(arquivo)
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

void RegistroNotaSaida(const TCamposNotaSaida& c, QString& arquivo) {
  TRegistro(arquivo)
      .Texto(u"1")
      .Esquerda(c.Numero.AsString(), 30)
      .Esquerda(c.Fatura.AsString(), 9)
      .Zeros(c.Serie.AsString(), 2)
      .Texto(DataArquivo(c.Emissao.AsDate()))
      .Esquerda(NumeroDuasCasas(c.Valor.AsFloat()), 10)
      .Esquerda(ReduzCNPJ(c.CnpjTransportadora.AsString()), 14)
      .Zeros(SoNumeros(c.Volumes.AsString()), 4)
      .Fim();
}
