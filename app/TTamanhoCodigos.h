#pragma once
// The sizes of the ERP's fields that the pages' code and number filters take
// (the columns the statements filling them read), in characters: each edit is
// as wide as its longest value.
namespace TamanhoCodigo {
constexpr int Produto = 15;      // PRODUTO.CODIGO
constexpr int Deposito = 3;      // DEPOSITO.CODIGO
constexpr int Entidade = 5;      // ENTIDADE.CODCLI (customers and suppliers)
constexpr int Pedido = 12;       // PEDIDO.NUMERO
constexpr int Nota = 7;          // NOTA.FATURA
constexpr int NotaEntrada = 9;   // NOTA_ENTRA.NOTAFISCAL
constexpr int OrdemCompra = 12;  // NOTA_ENTRA.DOCTO
}  // namespace TamanhoCodigo
