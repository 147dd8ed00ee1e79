#include "NelAguarde.h"

#include <QCoreApplication>
#include <QThread>

#include "NelRecordSet.h"

namespace {
std::function<void(bool)>& Cursor() {
  static std::function<void(bool)> cursor;
  return cursor;
}
int gProfundidade = 0;  // guards with the cursor now alive (GUI thread only)

// The screen's cursor belongs to the GUI thread: a guard on a job's worker
// leaves it to the job's wait.
bool NaThreadDaTela() {
  const QCoreApplication* app = QCoreApplication::instance();
  return !app || QThread::currentThread() == app->thread();
}
}  // namespace

void DefineCursorAguarde(std::function<void(bool ligado)> cursor) { Cursor() = std::move(cursor); }

TNelAguarde::TNelAguarde(std::initializer_list<TNelRecordSet*> recordSets, TCursor cursor)
    : FRecordSets(recordSets), FCursor(cursor == ComCursor && NaThreadDaTela()) {
  if (FCursor && gProfundidade++ == 0 && Cursor()) Cursor()(true);
  for (TNelRecordSet* rs : FRecordSets) rs->DisableControls();
}

TNelAguarde::~TNelAguarde() {
  for (auto it = FRecordSets.rbegin(); it != FRecordSets.rend(); ++it) (*it)->EnableControls();
  if (FCursor && --gProfundidade == 0 && Cursor()) Cursor()(false);
}
