// The "Envio" pages' flow: the waiting files of a kind and their upload.
#include "TArmazemPaginas.h"

// Takes the names marked in a kind's list of waiting files to the engine for sending, then reloads
// that list from the engine if the run reached the files.
TNelClientDataSet& TArmazemPaginas::ListaEnvio(TTipoArquivo tipo) {
  return tipo == tpANotaFiscalCompra ? CDSNFCEnvio : CDSPedEnvio;
}

void TArmazemPaginas::ConsultarEnvio(TTipoArquivo tipo) { FMotor.CarregarArquivos(ListaEnvio(tipo), tipo); }

TEnviosArmazem TArmazemPaginas::EnviaMarcados(TCorpEM& motor, TNelRecordSet& lista, TTipoArquivo tipo,
                                              INelProgresso* progresso) {
  const QStringList nomes = ArquivosMarcados(lista);
  const TEnviosArmazem envios = motor.EnviaArquivos(nomes, tipo, progresso);
  // With nothing marked or the run interrupted, the list is left alone and keeps its marks.
  if (ListaMudou(envios, nomes)) motor.CarregarArquivos(lista, tipo);
  return envios;
}

QStringList TArmazemPaginas::ArquivosMarcados(TNelRecordSet& lista) {
  QStringList nomes;
  if (!lista.Active()) return nomes;
  TNelClientDataSet cursor;
  cursor.CloneCursor(lista, false);
  // Marked rows hidden by a filter count too; walking the clone leaves the list's own cursor in
  // place.
  cursor.SetFiltered(false);
  const TNelField& sel = cursor.FieldByName(QStringLiteral("SELECIONAR"));
  const TNelField& nome = cursor.FieldByName(QStringLiteral("NOME"));
  for (cursor.First(); !cursor.Eof(); cursor.Next())
    if (sel.AsString() == QLatin1String("S")) nomes << nome.AsString();
  return nomes;
}
