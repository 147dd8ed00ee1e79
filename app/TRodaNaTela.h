#pragma once
// A page's long run as the window runs it: the body is a job (NelTrabalho) on
// a worker while the window stays busy (TJanelaOcupada: painting, no input,
// the listed grids frozen) and waits for it in its one place. The body works
// on what the handler handed it (copies, keys, file names), never on the
// record sets the grids show; `aoTerminar` brings its results to the page on
// the window's thread, still busy, whatever the outcome. Then the body's error
// is raised again here.
#include <functional>
#include <initializer_list>

#include "NelTrabalho.h"

class QWidget;

// False, with nothing run, while another run is in progress.
bool RodaNaTela(QWidget* pagina, std::initializer_list<QWidget*> congelados, INelProgresso* progresso,
                const TNelTrabalho::TCorpo& corpo, const std::function<void()>& aoTerminar = {});
