#pragma once
// A Pier8 transport whose posts run on a worker thread while the calling
// thread keeps serving its events (the window goes on painting during a slow
// answer). The posts stay one at a time, in order; an error of the post is
// raised again on the caller's thread.
#include "untPier8Transporte.h"

class TPier8TransporteEmFundo : public TPier8Transporte {
 public:
  explicit TPier8TransporteEmFundo(TPier8Transporte& transporte) : FTransporte(transporte) {}
  void Aponta(const QString& sEndereco, const QString& sAcao) override { FTransporte.Aponta(sEndereco, sAcao); }
  TRespostaHttp Envia(const QByteArray& envelope) override;

 private:
  TPier8Transporte& FTransporte;
};
