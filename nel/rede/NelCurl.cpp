/*
 * Starts libcurl once per process, makes easy handles and applies the shared time limits, signal
 * and TLS settings, which a transport completes before its transfer.
 */
#include "NelCurl.h"

#include <mutex>

void IniciaCurl() {
  static std::once_flag feito;
  std::call_once(feito, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURL* NovoCurl() {
  IniciaCurl();
  return curl_easy_init();
}

void PreparaCurl(CURL* curl, const TPreparoCurl& preparo) {
  // libcurl keeps this pointer and not a copy of the bytes, so the buffer must outlive the
  // handle's transfers.
  if (preparo.Erro) curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, preparo.Erro);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, preparo.ConexaoSegundos);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, preparo.SemDadosSegundos);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  if (preparo.Tls) {
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!preparo.CertificadoCA.isEmpty()) curl_easy_setopt(curl, CURLOPT_CAINFO, preparo.CertificadoCA.constData());
  }
}
