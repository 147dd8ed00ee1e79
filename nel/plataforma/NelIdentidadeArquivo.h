#pragma once
// Which file a name or an open handle stands for, so that a file kept open
// can notice that its name now leads elsewhere (removed, moved, rotated).
#include <QString>
#include <QtGlobal>
#include <optional>

struct TIdentidadeArquivo {
  quint64 Dispositivo = 0;
  quint64 No = 0;
  bool operator==(const TIdentidadeArquivo&) const = default;
};

// nullopt when the system offers no identity (the caller then trusts the name)
// or the file cannot be asked.
std::optional<TIdentidadeArquivo> IdentidadeDoAberto(int handle);
std::optional<TIdentidadeArquivo> IdentidadeDoCaminho(const QString& caminho);
