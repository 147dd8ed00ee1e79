#pragma once
// A run with FTP work (a send, a "Consultar" that reads the operator's return
// files) as the window runs it: each FTP step runs on a worker thread while the
// window goes on painting (busy cursor and progress stay visible), and the
// window takes no input meanwhile: a click, a key or a close aimed at it is
// dropped, not queued, so no second run starts. Grids whose record sets the
// run walks are frozen (not painted half-way) until it ends. Message boxes and
// other windows answer as usual.
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <initializer_list>
#include <memory>

class QWidget;
class IClienteFtp;
class TCorpEM;

class TEsperaFtp : public QObject {
 public:
  TEsperaFtp(QWidget* janela, TCorpEM& motor, std::initializer_list<QWidget*> congelados = {});
  ~TEsperaFtp() override;
  // Whether a send is running now (a handler started meanwhile does nothing).
  static bool EmAndamento();

 protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;

 private:
  QWidget* FJanela;
  TCorpEM& FMotor;
  std::function<std::unique_ptr<IClienteFtp>()> FNovoClienteAnterior;
  QList<QPointer<QWidget>> FCongelados;
};
