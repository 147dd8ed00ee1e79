#pragma once
// The libcurl set-up shared by the transports of both partners (pier8/ posts
// over HTTPS, warehouse/ moves files over FTP or FTPS). Each transport adds
// what is its own (protocols, total time, size caps, FTP answers) after it.
#include <curl/curl.h>

#include <QByteArray>

// libcurl's global start, once per process and safe from any thread (libcurl
// would otherwise start itself, unguarded, at the first handle).
void IniciaCurl();
// A new easy handle, libcurl started first; null when libcurl cannot make one.
CURL* NovoCurl();

struct TPreparoCurl {
  // Time to establish the connection.
  long ConexaoSegundos = 0;
  // A transfer that moves less than one byte a second over this many seconds
  // is abandoned (libcurl's own check: a progress callback would slow every
  // transfer down).
  long SemDadosSegundos = 0;
  // TLS: the server's certificate and name are always verified, against
  // CertificadoCA (a file; empty: the system's authorities).
  bool Tls = false;
  QByteArray CertificadoCA;
  // CURL_ERROR_SIZE bytes for libcurl's text of a failure; null: none.
  char* Erro = nullptr;
};

// Sets what TPreparoCurl says, and no signals (time limits run in any thread).
void PreparaCurl(CURL* curl, const TPreparoCurl& preparo);
