#pragma once
// The left of the window's status bar: what the last run did. During a run,
// the order being sent with "n de m" and a progress bar; at its end a one-line
// summary, in red when anything failed, and "Ver registro", which opens the
// log lines written during that run.
#include <QObject>

#include "NelProgresso.h"
#include "untLeituraRegistro.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;

class TBarraRodada : public QObject, public INelProgresso {
  Q_OBJECT
 public:
  explicit TBarraRodada(QStatusBar* barra);

  // A line of its own ("Consultar" and its count, or its error in red); the run's link goes away.
  void Mensagem(const QString& texto, bool falhou = false);
  // The run's line and progress bar (the position counts what is done).
  void Texto(const QString& texto) override;
  void Maximo(int maximo) override;
  void Posicao(int posicao) override;
  // The end of a run that began where the log stood at `inicio`; `motivo`, the
  // first failure's reason, is shown beside the summary (whole in its tooltip).
  void Termina(const QString& texto, bool falhou, const TMarcaRegistro& inicio, const QString& motivo = QString());

  // Shown on the Pier8 page only: its runs and lists are that page's.
  void MostraNaPagina(bool visivel);

  QLabel* Rotulo() const { return FRotulo; }
  QLabel* Motivo() const { return FMotivo; }
  QProgressBar* Barra() const { return FBarra; }
  QPushButton* BotaoRegistro() const { return FRegistro; }

 signals:
  // A run ended (its exchanges may have changed the last good one per partner).
  void Terminou();

 private:
  void Mostra(const QString& texto, bool falhou);

  QWidget* FCaixa;
  QLabel* FRotulo;
  QLabel* FMotivo;
  QProgressBar* FBarra;
  QPushButton* FRegistro;
  TMarcaRegistro FInicio, FFim;
};
