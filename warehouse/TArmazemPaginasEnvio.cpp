// The "Envio" pages' flow: the waiting files of a kind and their upload.
#include "TArmazemPaginas.h"

TNelClientDataSet& TArmazemPaginas::ListaEnvio(TTipoArquivo tipo) {
  return tipo == tpANotaFiscalCompra ? CDSNFCEnvio : CDSPedEnvio;
}

void TArmazemPaginas::ConsultarEnvio(TTipoArquivo tipo) { FMotor.CarregarArquivos(ListaEnvio(tipo), tipo); }

bool TArmazemPaginas::Enviar(TTipoArquivo tipo, IProgressoArmazem* progresso) {
  if (tipo == tpAMercadoria) return FMotor.EnviarArquivos(nullptr, tipo, progresso);
  const bool enviado = FMotor.EnviarArquivos(&ListaEnvio(tipo), tipo, progresso);
  if (enviado) ConsultarEnvio(tipo);
  return enviado;
}
