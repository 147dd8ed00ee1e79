#pragma once
// A line of the status bar that says how many ticked rows a grid's filter
// hides ("2 marcados ocultos pelo filtro"): "Gravar", "Enviar" and
// "Transmitir" act on every ticked row, seen or not. Hidden when none is.
#include <QList>
#include <QObject>

#include "NelRecordSet.h"

class QLabel;
class QStatusBar;

class TMarcadosOcultos : public QObject, public INelObservadorRecordSet {
  Q_OBJECT
 public:
  TMarcadosOcultos(QStatusBar* barra, const QList<TNelRecordSet*>& listas);
  ~TMarcadosOcultos() override;

  QLabel* Rotulo() const { return FRotulo; }
  void RecordSetMudou(TNelRecordSet& recordSet, const TNelAviso& aviso) override;
  // The ticked rows of a list its filter hides (the tick is SELECIONAR or SEL = "S").
  static int Ocultos(TNelRecordSet& lista);

 private:
  void Conta();

  QLabel* FRotulo;
  QList<TNelRecordSet*> FListas;
};
