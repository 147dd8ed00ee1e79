#pragma once
// The operating system's per-user data protection (DPAPI on Windows): bytes
// that only the same user, on the same machine, can open again.
#include <QByteArray>
#include <optional>

// False where the system offers none (the secrets then use their own key file).
bool ProtecaoDoSistemaDisponivel();
// nullopt when the system refuses (or offers no protection).
std::optional<QByteArray> ProtegeParaUsuario(const QByteArray& claro);
// nullopt when the bytes were protected for another user or machine, are
// damaged, or the system offers no protection.
std::optional<QByteArray> AbreParaUsuario(const QByteArray& protegido);
