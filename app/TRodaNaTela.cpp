/*
 * Runs a job to its end while the page is held busy, then hands its outcome to the caller.
 */
#include "TRodaNaTela.h"

#include "NelJanelaOcupada.h"

bool RodaNaTela(QWidget* pagina, std::initializer_list<QWidget*> congelados, INelProgresso* progresso,
                const TNelTrabalho::TCorpo& corpo, const std::function<void()>& aoTerminar) {
  if (TJanelaOcupada::EmAndamento()) return false;
  TNelTrabalho trabalho(corpo, progresso);
  {
    TJanelaOcupada ocupada(pagina, congelados);
    ocupada.Espera(trabalho);
    if (aoTerminar) aoTerminar();
  }
  // The inner block has ended, so the busy state is already lifted when an error reaches the
  // caller and its message box opens.
  trabalho.RelancaErro();
  return true;
}
