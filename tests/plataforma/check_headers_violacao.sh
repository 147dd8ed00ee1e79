#!/usr/bin/env bash
# scripts/check-headers on a temporary tree: a POSIX header in product code is
# named with its file and line; the same header in nel/plataforma, tests/,
# bench/ or tools/ is not.
set -uo pipefail
check=$1
arvore=$(mktemp -d)
trap 'rm -rf "$arvore"' EXIT
mkdir -p "$arvore"/{app,warehouse,nel/plataforma,tests,bench,tools}
printf '#include <QString>\n#include "ok.h"\n  #  include <sys/stat.h>\n' >"$arvore/app/Janela.cpp"
printf '#include <Windows.h>\n' >"$arvore/warehouse/Envio.h"
for permitido in nel/plataforma tests bench tools; do printf '#include <unistd.h>\n' >"$arvore/$permitido/ok.cpp"; done

saida=$("$check" "$arvore" 2>&1) && { echo "a violation passed the check"; exit 1; }
esperado=$'Platform headers outside nel/plataforma (put the call there, with a portable fallback):
app/Janela.cpp:3:  #  include <sys/stat.h>
warehouse/Envio.h:1:#include <Windows.h>'
if [[ "$(sort <<<"$saida")" != "$(sort <<<"$esperado")" ]]; then
  printf 'unexpected output:\n%s\n' "$saida"
  exit 1
fi

rm "$arvore/app/Janela.cpp" "$arvore/warehouse/Envio.h"
"$check" "$arvore" || { echo "a clean tree failed the check"; exit 1; }
