#include "untCorpEMRegistros.h"

#include "NelRecordSet.h"
#include "untCorpEMTexto.h"
#include "untDocumentos.h"

namespace {
const QString kBranco = QStringLiteral(" ");
const QString kZero = QStringLiteral("0");

const TNelField& Campo(const TNelRecordSet& t, const char* nome) { return t.FieldByName(QString::fromLatin1(nome)); }
QString Txt(const TNelRecordSet& t, const char* campo) { return t.FieldByName(QString::fromLatin1(campo)).AsString(); }
double Num(const TNelRecordSet& t, const char* campo) { return t.FieldByName(QString::fromLatin1(campo)).AsFloat(); }
QDate Data(const TNelRecordSet& t, const char* campo) { return t.FieldByName(QString::fromLatin1(campo)).AsDate(); }

QString L(const QString& valor, int tamanho) { return PreencheDireita(valor, kBranco, tamanho); }
QString R0(const QString& valor, int tamanho) { return PreencheEsquerda(valor, kZero, tamanho); }
QString Rb(const QString& valor, int tamanho) { return PreencheEsquerda(valor, kBranco, tamanho); }

// A record built in one buffer: each field is appended padded or cut to
// its size, without a string of its own.
class TRegistro {
 public:
  explicit TRegistro(qsizetype tamanho) { FTexto.reserve(tamanho); }
  TRegistro& Texto(QStringView valor) {
    FTexto += valor;
    return *this;
  }
  TRegistro& Esquerda(QStringView valor, int tamanho, QChar preenche = QLatin1Char(' ')) {
    if (valor.size() > tamanho) return Texto(valor.left(tamanho));
    Texto(valor);
    FTexto.resize(FTexto.size() + tamanho - valor.size(), preenche);
    return *this;
  }
  TRegistro& Direita(QStringView valor, int tamanho, QChar preenche) {
    if (valor.size() > tamanho) return Texto(valor.right(tamanho));
    FTexto.resize(FTexto.size() + tamanho - valor.size(), preenche);
    return Texto(valor);
  }
  QString Pronto() { return std::move(FTexto); }

 private:
  QString FTexto;
};

QString CodigoCor(const TNelRecordSet& t) { return Txt(t, "CODIGO") + QLatin1Char('|') + Txt(t, "COR"); }
}  // namespace

QString RegistroMercadoria(const TNelRecordSet& t) {
  return L(CodigoCor(t), 30) + L(Txt(t, "DESCRICAO") + QLatin1Char('|') + Txt(t, "DESC_COR"), 100) +
         L(Txt(t, "UNIDADE"), 20) + R0(Txt(t, "DIVISOR"), 10) + L(Txt(t, "BARRA"), 14);
}

QString RegistroNotaCompra(const TNelRecordSet& t, const QString& sOrdemCompra) {
  return L(sOrdemCompra, 30) + L(Txt(t, "NOTAFISCAL"), 10) + R0(Txt(t, "SERIE"), 3) + DataArquivo(Data(t, "EMISSAO")) +
         R0(NumeroDigitos(Num(t, "VALOR")), 10) + L(CodigoCor(t), 30) + R0(NumeroInteiro(Num(t, "QTDE")), 10) +
         R0(NumeroDigitos(Num(t, "VALOR_UNIT")), 10);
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

QString RegistroCabecalhoPedido(const TCamposCabecalhoPedido& c) {
  return TRegistro(388)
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
      .Pronto();
}

QString RegistroItemPedido(const TCamposItemPedido& c) {
  return TRegistro(71)
      .Texto(u"2")
      .Esquerda(c.Codigo.AsString() + QLatin1Char('|') + c.Cor.AsString(), 30)
      .Direita(NumeroInteiro(c.Quantidade.AsFloat()), 10, QLatin1Char('0'))
      .Direita(NumeroDuasCasas(c.Preco.AsFloat()), 10, QLatin1Char('0'))
      .Direita(c.Lote.AsString(), 20, QLatin1Char(' '))
      .Pronto();
}

QString RegistroCancelamento(const QString& sNumero, const QDateTime& momento) {
  return L(sNumero, 30) + momento.toString(QStringLiteral("ddMMyyyy")) + momento.toString(QStringLiteral("HHmmss"));
}

QString RegistroNotaSaida(const TNelRecordSet& t) {
  return QStringLiteral("1") + L(Txt(t, "NUMERO"), 30) + L(Txt(t, "FATURA"), 9) + R0(Txt(t, "SERIE"), 2) +
         DataArquivo(Data(t, "DT_EMISSAO")) + L(NumeroDuasCasas(Num(t, "VALOR")), 10) +
         L(ReduzCNPJ(Txt(t, "CNPJ_TRANS")), 14) + R0(SoNumeros(Txt(t, "VOLUMES")), 4);
}
