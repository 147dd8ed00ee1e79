/*
 * Turns a termination notice into a close of the watched window.
 */
#include "TFechaNoSinal.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include "NelSinaisTermino.h"

TFechaNoSinal::TFechaNoSinal(QWidget* janela) : QObject(janela), FJanela(janela) {
  connect(new TAvisoTermino(this), &TAvisoTermino::Pedido, this, &TFechaNoSinal::Fecha);
}

void TFechaNoSinal::Fecha() {
  const QWindow* modal = QGuiApplication::modalWindow();
  // The watched window being modal itself does not stop the close.
  if (modal && modal != FJanela->windowHandle()) return;
  FJanela->close();
}
