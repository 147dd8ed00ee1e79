#pragma once
// The application object of the window. Whatever an event handler raises and
// does not catch itself ends in the application's general error report (a
// message box with the error's text) instead of leaving the message loop.
#include <QApplication>

#include "NelNumerosC.h"

class TNelAplicacao : public TComNumerosC<QApplication> {
  Q_OBJECT
 public:
  TNelAplicacao(int& argc, char** argv) : TComNumerosC<QApplication>(argc, argv) {}
  bool notify(QObject* destino, QEvent* evento) override;
};

// The general error report: a box with the text of the error now being
// handled (call it inside a catch block).
void MostraErroGeral();
