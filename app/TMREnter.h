#pragma once
// Enter as Tab: while enabled, Enter in one of the listed kinds of edit moves
// the focus like Tab, and F4 opens the search button that sits right next to
// the focused edit. Installed as an application-wide event filter; the filter
// installed before it keeps running and is left in place on destruction.
#include <QObject>
#include <QStringList>
#include <functional>

class QKeyEvent;
class QWidget;

class TMREnter : public QObject {
  Q_OBJECT
 public:
  // The component's own default list.
  static QStringList ListaPadrao();

  explicit TMREnter(QObject* parent = nullptr);
  ~TMREnter() override;

  QStringList ClassList = ListaPadrao();
  bool Enabled = true;
  // Called for every key press the filter sees, after its own handling.
  std::function<void(QObject*, QKeyEvent*)> OnMessage;

  // The class name under which a widget is listed ("TEdit", "TDateEdit", ...).
  static QString NomeClasse(const QWidget* controle);

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  bool NaLista(const QWidget* controle) const;
  void AbrePesquisaVizinha(QWidget* controle);
};
