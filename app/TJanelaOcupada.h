#pragma once
// A window while a run works in the background: it goes on painting (busy
// cursor and progress stay visible) but takes no input: a click, a key or a
// close aimed at it is dropped, not queued, so no second run starts. Grids
// whose record sets the run walks are frozen (not painted half-way) until it
// ends. Message boxes and other windows answer as usual.
#include <QList>
#include <QObject>
#include <QPointer>
#include <initializer_list>

class QWidget;

class TJanelaOcupada : public QObject {
 public:
  explicit TJanelaOcupada(QWidget* janela, std::initializer_list<QWidget*> congelados = {});
  ~TJanelaOcupada() override;
  // Whether a run is working now (a handler started meanwhile does nothing).
  static bool EmAndamento();

 protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;

 private:
  QWidget* FJanela;
  QList<QPointer<QWidget>> FCongelados;
};
