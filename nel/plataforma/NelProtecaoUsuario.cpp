/*
 * Answers for systems other than Windows: protection is reported as unavailable and both
 * conversions return nullopt.
 */
#include "NelProtecaoUsuario.h"

#include <QtGlobal>

// The Windows half is NelProtecaoUsuarioWindows.cpp.
#if !defined(Q_OS_WIN)
bool ProtecaoDoSistemaDisponivel() { return false; }
std::optional<QByteArray> ProtegeParaUsuario(const QByteArray&) { return std::nullopt; }
std::optional<QByteArray> AbreParaUsuario(const QByteArray&) { return std::nullopt; }
#endif
