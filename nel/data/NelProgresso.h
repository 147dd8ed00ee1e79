#pragma once
// What a long run reports while it works: a line of text, a bar's maximum and
// its position. The warehouse engine, the Pier8 transmission and the exports
// report here; the window shows it (a page's "Progresso" box, the status bar,
// the export's bar), the command line writes it on standard error. A run on a
// worker reports to its job's control (NelTrabalho), which carries the values
// to the thread that started the job.
#include <QString>

class INelProgresso {
 public:
  virtual ~INelProgresso() = default;
  virtual void Texto(const QString& texto) = 0;
  virtual void Maximo(int maximo) = 0;
  virtual void Posicao(int posicao) = 0;
};

// Reports nothing (tests, callers without a progress display).
class TNelProgressoMudo : public INelProgresso {
 public:
  void Texto(const QString&) override {}
  void Maximo(int) override {}
  void Posicao(int) override {}
};

// A row loop's progress (an export), told every few rows: coarse enough to
// cost nothing against writing a row. No progress: nothing is told.
inline void AvancaProgresso(INelProgresso* progresso, int feitas, int total) {
  constexpr int kPasso = 500;
  if (!progresso || (feitas % kPasso != 0 && feitas != total)) return;
  progresso->Maximo(total);
  progresso->Posicao(feitas);
}
