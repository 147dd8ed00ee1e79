#include "untCorpEMRegistros.h"

#include "NelRecordSet.h"
#include "untCorpEMTexto.h"
#include "untDocumentos.h"

namespace {
const QString kBranco = QStringLiteral(" ");
const QString kZero = QStringLiteral("0");

QString Txt(const TNelRecordSet& t, const char* campo) { return t.FieldByName(QString::fromLatin1(campo)).AsString(); }
double Num(const TNelRecordSet& t, const char* campo) { return t.FieldByName(QString::fromLatin1(campo)).AsFloat(); }
QDate Data(const TNelRecordSet& t, const char* campo) { return t.FieldByName(QString::fromLatin1(campo)).AsDate(); }

QString L(const QString& valor, int tamanho) { return PreencheDireita(valor, kBranco, tamanho); }
QString R0(const QString& valor, int tamanho) { return PreencheEsquerda(valor, kZero, tamanho); }
QString Rb(const QString& valor, int tamanho) { return PreencheEsquerda(valor, kBranco, tamanho); }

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

QString RegistroCabecalhoPedido(const TNelRecordSet& t) {
  return QStringLiteral("1") + L(Txt(t, "NOTA"), 9) + L(Txt(t, "SERIE"), 2) + DataArquivo(Data(t, "DT_EMISSAO")) +
         L(NumeroDuasCasas(Num(t, "VALOR")), 10) + L(Txt(t, "NUMERO"), 30) + L(Txt(t, "NOME_CLI"), 50) +
         L(ReduzCNPJ(Txt(t, "CNPJ")), 14) + L(SoNumeros(Txt(t, "CEP")), 8) + L(Txt(t, "COD_EST"), 2) +
         L(Txt(t, "NOME_CID"), 40) + L(Txt(t, "BAIRRO"), 30) + L(Txt(t, "ENDERECO"), 60) + L(Txt(t, "NUM_END"), 10) +
         L(QString(), 50) + L(Txt(t, "COMPLEMENTO"), 50) + L(ReduzCNPJ(Txt(t, "CNPJ_TRANS")), 14);
}

QString RegistroItemPedido(const TNelRecordSet& t) {
  return QStringLiteral("2") + L(CodigoCor(t), 30) + R0(NumeroInteiro(Num(t, "QTDE")), 10) +
         R0(NumeroDuasCasas(Num(t, "PRECO")), 10) + Rb(Txt(t, "LOTE"), 20);
}

QString RegistroCancelamento(const QString& sNumero, const QDateTime& momento) {
  return L(sNumero, 30) + momento.toString(QStringLiteral("ddMMyyyy")) + momento.toString(QStringLiteral("HHmmss"));
}

QString RegistroNotaSaida(const TNelRecordSet& t) {
  return QStringLiteral("1") + L(Txt(t, "NUMERO"), 30) + L(Txt(t, "FATURA"), 9) + R0(Txt(t, "SERIE"), 2) +
         DataArquivo(Data(t, "DT_EMISSAO")) + L(NumeroDuasCasas(Num(t, "VALOR")), 10) +
         L(ReduzCNPJ(Txt(t, "CNPJ_TRANS")), 14) + R0(SoNumeros(Txt(t, "VOLUMES")), 4);
}
