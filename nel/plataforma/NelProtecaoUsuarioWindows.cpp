// DPAPI, compiled on Windows only. Not built on the Linux machines that build
// and test the project: see docs/windows.md.
#include <QtGlobal>

#if defined(Q_OS_WIN)
#include <windows.h>
// windows.h first: wincrypt.h (CryptProtectData, in crypt32) relies on its types.
#include <wincrypt.h>

#include "NelProtecaoUsuario.h"

namespace {
std::optional<QByteArray> Chama(const QByteArray& entrada, bool proteger) {
  DATA_BLOB de{static_cast<DWORD>(entrada.size()), reinterpret_cast<BYTE*>(const_cast<char*>(entrada.constData()))};
  DATA_BLOB para{};
  // UI_FORBIDDEN: never a prompt (the command line and unattended runs use it).
  const BOOL ok = proteger
                      ? CryptProtectData(&de, L"NelEDI", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &para)
                      : CryptUnprotectData(&de, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &para);
  if (!ok) return std::nullopt;
  QByteArray saida(reinterpret_cast<const char*>(para.pbData), static_cast<qsizetype>(para.cbData));
  SecureZeroMemory(para.pbData, para.cbData);
  LocalFree(para.pbData);
  return saida;
}
}  // namespace

bool ProtecaoDoSistemaDisponivel() { return true; }
std::optional<QByteArray> ProtegeParaUsuario(const QByteArray& claro) { return Chama(claro, true); }
std::optional<QByteArray> AbreParaUsuario(const QByteArray& protegido) { return Chama(protegido, false); }
#endif
