#pragma once
// What the warehouse engine hands on while it runs: the return-file and stock
// routines, which it calls after a gathering. (Its progress goes to the one
// progress interface of every long run, INelProgresso.)
#include <QString>

#include "NelProgresso.h"

class TNelRecordSet;
struct TLeituraArmazem;

// The operator's return files and the stock synchronisation. The engine calls
// them where the gatherings need them. This base does nothing: an engine uses
// it until LigaRetornoArmazem puts TRetornoArmazem (untCorpEMRetorno) in its
// place, so a gathering without it reads the ERP only.
class IRetornoArmazem {
 public:
  virtual ~IRetornoArmazem() = default;
  // The gathering's server reading, for the routines run between the two calls.
  virtual void IniciaLeitura(const TLeituraArmazem& leitura) {}
  virtual void TerminaLeitura() {}
  // Reloads the four lists of return codes (before an order gathering).
  virtual void CarregaCodigosRetorno() {}
  virtual void SincronizaPedidosProcessados(TNelRecordSet& pedidos, TNelRecordSet& itens) {}
  virtual void SincronizaPedidosSeparados(TNelRecordSet& pedidos, TNelRecordSet& itens) {}
  virtual void SincronizaConfirmacaoNF(TNelRecordSet& notas) {}
  virtual void SincronizaEmbarque(TNelRecordSet& notas) {}
  virtual void SincronizaArmazenagem(TNelRecordSet& notas, TNelRecordSet& itens) {}
  virtual void VerificaSincEstoque(TNelRecordSet& notas) {}
};
