#pragma once
// A window while a run works in the background: it goes on painting (busy
// cursor and progress stay visible) but takes no input: a click, a key or a
// close aimed at it is dropped, not queued, so no second run starts. Grids
// whose record sets the run walks are frozen (not painted half-way) until it
// ends. Message boxes and other windows answer as usual.
//
// Espera is the one place where the window waits for a job (NelTrabalho): the
// exports of the grid, the runs of the pages.
#include <QList>
#include <QObject>
#include <QPointer>
#include <initializer_list>

class QWidget;
class TNelTrabalho;

class TJanelaOcupada : public QObject {
 public:
  explicit TJanelaOcupada(QWidget* janela, std::initializer_list<QWidget*> congelados = {});
  ~TJanelaOcupada() override;
  // Whether a run is working now (a handler started meanwhile does nothing).
  static bool EmAndamento();

  // Starts the job when it was not and returns once it ended, with the busy
  // cursor on. Meanwhile the window's loop goes on: painting, timers, the
  // job's progress and the questions it asks the operator.
  void Espera(TNelTrabalho& trabalho);

 protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;

 private:
  QWidget* FJanela;
  QList<QPointer<QWidget>> FCongelados;
};
