#pragma once
// SIGTERM and SIGINT close the main window exactly as the window manager's
// close button does: not while a modal box holds the window (Qt drops that
// close too), and a run in progress drops it (TJanelaOcupada). With no run,
// the message loop ends and the process leaves as after the close button.
#include <QObject>

class QWidget;
class TAvisoTermino;

class TFechaNoSinal : public QObject {
 public:
  explicit TFechaNoSinal(QWidget* janela);

 private:
  void Fecha();
  QWidget* FJanela;
};
