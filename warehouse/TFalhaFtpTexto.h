#pragma once
// The FTP failures an operator meets, told in Portuguese: the transfer
// library's code (and the server's reply code where one refines it) gives the
// cause. A failure the table does not know keeps the library's own text.
#include <QString>

// The cause of a failed FTP command. `codigo` is libcurl's result code,
// `textoBiblioteca` libcurl's text for it (its error buffer), `resposta` the
// server's refusal line when it sent one ("530 Login incorrect.").
QString CausaFtp(int codigo, const QString& textoBiblioteca, const QString& resposta);
// The server's reply as the failure reports it: its refusal line, or, when
// libcurl kept only the reply's code in its own text ("Failed FTP upload:
// 550"), that code.
QString RespostaFtp(const QString& textoBiblioteca, const QString& resposta);
