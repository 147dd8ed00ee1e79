#pragma once
// The one service per home folder: an advisory lock on a file of the folder,
// held for the life of the process. The system releases it when the process
// ends in any way (kill -9 included), so a stale file never blocks a restart.
#include <QString>

class TTravaServico {
 public:
  TTravaServico() = default;
  ~TTravaServico();
  TTravaServico(const TTravaServico&) = delete;
  TTravaServico& operator=(const TTravaServico&) = delete;

  // Takes the lock on `arquivo` (made when absent) and writes this process's
  // id into it. False when another process holds it: `dono` is its id (0
  // when unknown), or when the file cannot be opened (`dono` -1).
  bool Trava(const QString& arquivo, qint64& dono);

 private:
  int FDescritor = -1;
};
