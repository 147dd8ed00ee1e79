/*
 * Turns the command line after "pier8" into a TOpcoesPier8: the action first, then pairs of option
 * and value. Two helpers turn a word or a date into the filter's own values. Whatever is not
 * understood ends the reading with an ENelErro, so a caller gets complete options or none.
 */
#include "TOpcoesPier8.h"

#include "NelExcecao.h"

const char* const kUsoPier8 =
    "uso: nel-edi pier8 consultar|transmitir [--empresa EMP_PAT] [--pedidos todos|pendentes|faturados]\n"
    "       [--envio todos|enviados|nao-enviados] [--de DD/MM/AAAA] [--ate DD/MM/AAAA]\n"
    "       [--cliente CODCLI] [--pedido NUMERO] [--nota FATURA] [--continuar sim|nao]";

namespace {
// The position in `itens` is the answer, so the lists must follow the numbering of TFiltroPier8:
// "faturados" is third and gives 2. Only the typed value is lowercased, so the items must be
// written in lower case.
int Escolha(const QString& opcao, const QString& valor, const QStringList& itens) {
  const int i = int(itens.indexOf(valor.toLower()));
  if (i < 0) throw ENelErro(QStringLiteral("%1: valor inválido \"%2\" (%3).").arg(opcao, valor, itens.join('|')));
  return i;
}

QDate Data(const QString& opcao, const QString& valor) {
  const QDate data = QDate::fromString(valor, QStringLiteral("dd/MM/yyyy"));
  if (!data.isValid()) throw ENelErro(QStringLiteral("%1: data inválida \"%2\" (DD/MM/AAAA).").arg(opcao, valor));
  return data;
}
}  // namespace

TOpcoesPier8 LeOpcoesPier8(const QStringList& args) {
  TOpcoesPier8 opcoes;
  opcoes.Acao = args.value(0);
  if (opcoes.Acao != QLatin1String("consultar") && opcoes.Acao != QLatin1String("transmitir"))
    throw ENelErro(QString::fromLatin1(kUsoPier8));
  // The step of two keeps `i` on the option names. An option given twice keeps its last value.
  for (qsizetype i = 1; i < args.size(); i += 2) {
    const QString& opcao = args[i];
    if (i + 1 >= args.size()) throw ENelErro(QStringLiteral("%1: falta o valor.").arg(opcao));
    const QString& valor = args[i + 1];
    auto& f = opcoes.Filtro;
    if (opcao == QLatin1String("--empresa"))
      opcoes.Empresa = valor;
    else if (opcao == QLatin1String("--pedidos"))
      f.Pedidos = Escolha(opcao, valor, {"todos", "pendentes", "faturados"});
    else if (opcao == QLatin1String("--envio"))
      f.Envio = Escolha(opcao, valor, {"todos", "enviados", "nao-enviados"});
    else if (opcao == QLatin1String("--de"))
      f.De = Data(opcao, valor);
    else if (opcao == QLatin1String("--ate"))
      f.Ate = Data(opcao, valor);
    else if (opcao == QLatin1String("--cliente"))
      f.Cliente = valor;
    else if (opcao == QLatin1String("--pedido"))
      f.Pedido = valor;
    else if (opcao == QLatin1String("--nota"))
      f.Nota = valor;
    else if (opcao == QLatin1String("--continuar"))
      opcoes.Continuar = Escolha(opcao, valor, {"nao", "sim"}) == 1;
    else
      throw ENelErro(QStringLiteral("Opção desconhecida: %1\n%2").arg(opcao, QString::fromLatin1(kUsoPier8)));
  }
  return opcoes;
}
