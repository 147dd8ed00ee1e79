#pragma once
// A send to the operator's FTP server as the window runs it: each FTP step
// runs on a worker thread while the window goes on painting (busy cursor and
// progress stay visible), and the window takes no input meanwhile: a click, a
// key or a close aimed at it is dropped, not queued, so no second run starts.
// Message boxes and other windows answer as usual.
#include <QObject>
#include <functional>
#include <memory>

class QWidget;
class IClienteFtp;
class TCorpEM;

class TEsperaFtp : public QObject {
 public:
  TEsperaFtp(QWidget* janela, TCorpEM& motor);
  ~TEsperaFtp() override;
  // Whether a send is running now (a handler started meanwhile does nothing).
  static bool EmAndamento();

 protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;

 private:
  QWidget* FJanela;
  TCorpEM& FMotor;
  std::function<std::unique_ptr<IClienteFtp>()> FNovoClienteAnterior;
};
