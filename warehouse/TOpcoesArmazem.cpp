/*
 * Reads the words after the command name into a TOpcoesArmazem, raising ENelErro at the first one
 * it cannot accept. The action and the page come first and are checked as a pair before an option
 * is looked at, because some options are accepted only for certain pairs. The filter options are
 * not tied to a page: each value goes into every filter set that has a field for it. Later options
 * overwrite earlier ones, as the words are walked from left to right.
 */
#include "TOpcoesArmazem.h"

#include "NelExcecao.h"

// Uso converts this text with fromLatin1, so it has to stay plain ASCII: an accented letter saved
// as UTF-8 would come out as two wrong characters. "estado" and "inspecionar" are described here
// but are not actions LeOpcoesArmazem reads; passed to it, they end in Uso.
const char* const kUsoArmazem =
    "uso: nel-edi armazem gerar mercadorias|notas-compra|pedidos|cancelamentos|notas-saida [filtros]\n"
    "       [--selecionar todos|K1,K2,...] [--com-pendencias sim|nao]\n"
    "     nel-edi armazem enviar mercadorias|notas-compra|pedidos|cancelamentos|notas-saida\n"
    "       [--arquivos todos|NOME1,NOME2,...]\n"
    "     nel-edi armazem consultar mercadorias|notas-compra|pedidos [filtros] [--itens] [--notas]\n"
    "     nel-edi armazem sincronizar pedidos|notas-compra [filtros] [--sinc-estoque] [--itens] [--notas]\n"
    "     nel-edi armazem estado\n"
    "     nel-edi armazem inspecionar ARQUIVO... [--campos]\n"
    "  filtros: --codigo C --deposito D --de DD/MM/AAAA --ate DD/MM/AAAA --entrega-de DD/MM/AAAA\n"
    "           --entrega-ate DD/MM/AAAA --fornecedor F --nota N --ordem-compra O --cliente C --pedido P";

namespace {
// The format check also covers the calendar, so 31/02/2024 is refused. The error names the option
// and the value and leaves the usage text out.
QDate Data(const QString& opcao, const QString& valor) {
  const QDate data = QDate::fromString(valor, QStringLiteral("dd/MM/yyyy"));
  if (!data.isValid()) throw ENelErro(QStringLiteral("%1: data inválida \"%2\" (DD/MM/AAAA).").arg(opcao, valor));
  return data;
}

// Being noreturn, it lets the callers test a condition and go on without an else. The reason, when
// there is one, takes the line above the usage text.
[[noreturn]] void Uso(const QString& motivo = QString()) {
  throw ENelErro((motivo.isEmpty() ? QString() : motivo + QLatin1Char('\n')) + QString::fromLatin1(kUsoArmazem));
}
}  // namespace

TOpcoesArmazem LeOpcoesArmazem(const QStringList& args) {
  TOpcoesArmazem o;
  // value() gives an empty string past the end of the list, so a call without an action or a page
  // reaches the usage text instead of indexing out of range.
  o.Acao = args.value(0);
  o.Pagina = args.value(1);
  const QStringList paginasConsulta = {"mercadorias", "notas-compra", "pedidos"};
  const QStringList paginasGeracao = paginasConsulta + QStringList{"cancelamentos", "notas-saida"};
  const bool lista = o.Acao == QLatin1String("consultar") || o.Acao == QLatin1String("sincronizar");
  if (o.Acao == QLatin1String("consultar")) {
    if (!paginasConsulta.contains(o.Pagina)) Uso();
  } else if (o.Acao == QLatin1String("sincronizar")) {
    if (o.Pagina != QLatin1String("pedidos") && o.Pagina != QLatin1String("notas-compra")) Uso();
  } else if (o.Acao == QLatin1String("gerar") || o.Acao == QLatin1String("enviar")) {
    if (!paginasGeracao.contains(o.Pagina)) Uso();
  } else {
    Uso();
  }
  // Options start after the action and the page. The flags without a value are tried first and
  // skip to the next word; whatever passes them is taken as an option with a value.
  for (qsizetype i = 2; i < args.size(); ++i) {
    const QString& opcao = args[i];
    // With an action that does not take it, the flag is not matched here and ends in Uso further
    // down.
    if (opcao == QLatin1String("--itens") && lista) {
      o.Itens = true;
      continue;
    }
    if (opcao == QLatin1String("--notas") && lista && o.Pagina == QLatin1String("pedidos")) {
      o.Notas = true;
      continue;
    }
    if (opcao == QLatin1String("--sinc-estoque") && o.Acao == QLatin1String("sincronizar") &&
        o.Pagina == QLatin1String("notas-compra")) {
      o.NotasCompra.SincEstoque = true;
      continue;
    }
    if (i + 1 >= args.size()) Uso(QStringLiteral("%1: falta o valor.").arg(opcao));
    // The increment consumes the value, so the loop's own step lands on the next option.
    const QString& valor = args[++i];
    if (opcao == QLatin1String("--codigo")) {
      o.Mercadorias.Codigo = valor;
    } else if (opcao == QLatin1String("--deposito")) {
      o.Mercadorias.Deposito = valor;
      o.NotasCompra.Deposito = valor;
    } else if (opcao == QLatin1String("--de")) {
      // The text is parsed once and the same date goes to both filter sets.
      o.NotasCompra.EmissaoDe = o.Pedidos.EmissaoDe = Data(opcao, valor);
    } else if (opcao == QLatin1String("--ate")) {
      o.NotasCompra.EmissaoAte = o.Pedidos.EmissaoAte = Data(opcao, valor);
    } else if (opcao == QLatin1String("--entrega-de")) {
      o.Pedidos.EntregaDe = Data(opcao, valor);
    } else if (opcao == QLatin1String("--entrega-ate")) {
      o.Pedidos.EntregaAte = Data(opcao, valor);
    } else if (opcao == QLatin1String("--fornecedor")) {
      o.NotasCompra.Fornecedor = valor;
    } else if (opcao == QLatin1String("--nota")) {
      o.NotasCompra.NotaFiscal = valor;
      o.Pedidos.Nota = valor;
    } else if (opcao == QLatin1String("--ordem-compra")) {
      o.NotasCompra.OrdemCompra = valor;
    } else if (opcao == QLatin1String("--cliente")) {
      o.Pedidos.Cliente = valor;
    } else if (opcao == QLatin1String("--pedido")) {
      o.Pedidos.Pedido = valor;
    } else if (opcao == QLatin1String("--arquivos") && o.Acao == QLatin1String("enviar")) {
      if (valor != QLatin1String("todos")) o.Selecionar = valor.split(QLatin1Char(','), Qt::SkipEmptyParts);
      // A value such as "," leaves no names. It has to be refused, or the empty list would be
      // taken as every file.
      if (valor != QLatin1String("todos") && o.Selecionar.isEmpty()) Uso(QStringLiteral("--arquivos: sem nomes."));
    } else if (opcao == QLatin1String("--com-pendencias") && o.Acao == QLatin1String("gerar") &&
               o.Pagina == QLatin1String("pedidos")) {
      // Only the two exact lower-case words pass, so a typing error is not read as "nao".
      if (valor != QLatin1String("sim") && valor != QLatin1String("nao"))
        Uso(QStringLiteral("--com-pendencias: sim ou nao."));
      o.ComPendencias = valor == QLatin1String("sim");
    } else if (opcao == QLatin1String("--selecionar") && o.Acao == QLatin1String("gerar")) {
      if (valor != QLatin1String("todos")) o.Selecionar = valor.split(QLatin1Char(','), Qt::SkipEmptyParts);
      // As with --arquivos, a list left without keys would otherwise select every row.
      if (valor != QLatin1String("todos") && o.Selecionar.isEmpty()) Uso(QStringLiteral("--selecionar: sem chaves."));
    } else {
      // Options known for another action or page end here too, such as --arquivos with "gerar".
      Uso(QStringLiteral("Opção desconhecida: %1").arg(opcao));
    }
  }
  return o;
}
