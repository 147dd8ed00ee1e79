#!/usr/bin/env bash
# scripts/check-headers on a temporary tree: a POSIX header in product code is
# named with its file and line; the same header in nel/plataforma, tests/,
# bench/ or tools/ is not. An include that runs down the layers passes; one
# that runs up (base/ including app/) or sideways (warehouse/ including pier8/)
# is named with its file, line and the folder it reaches.
set -uo pipefail
check=$1
arvore=$(mktemp -d)
trap 'rm -rf "$arvore"' EXIT
mkdir -p "$arvore"/{app,base,pier8,warehouse/inspecao,nel/plataforma,nel/data,nel/drivers/fb,tests,bench,tools}
printf '#include <QString>\n#include "ok.h"\n  #  include <sys/stat.h>\n' >"$arvore/app/Janela.cpp"
printf '#include <Windows.h>\n' >"$arvore/warehouse/Envio.h"
for permitido in nel/plataforma tests bench tools; do printf '#include <unistd.h>\n' >"$arvore/$permitido/ok.cpp"; done
# One header per layer; each layer includes the ones below it.
touch "$arvore"/{nel/drivers/fb/NelFbDriver.h,nel/data/NelQuery.h,base/untDMEDI.h,pier8/TPier8Pagina.h,warehouse/untCorpEM.h,app/TArmazemTela.h}
printf '#include "NelQuery.h"\n' >"$arvore/base/Base.cpp"
printf '#include "untDMEDI.h"\n#include "NelQuery.h"\n' >"$arvore/pier8/Pier8.cpp"
printf '#include "untDMEDI.h"\n' >"$arvore/warehouse/Motor.cpp"
printf '#include "untCorpEM.h"\n#include "TPier8Pagina.h"\n#include "untDMEDI.h"\n' >"$arvore/app/Tela.cpp"
printf '#include "NelQuery.h"\n#include "TPier8Pagina.h"\n' >"$arvore/warehouse/inspecao/Inspetor.cpp"
printf '#include <TArmazemTela.h>\n' >"$arvore/base/Inicio.h"
printf '#include "base/untDMEDI.h"\n' >"$arvore/nel/data/NelDados.cpp"
# The connection knows drivers only by what they register: the data layer
# including one is refused; the window's start-up, which registers them, is not.
printf '#include "NelQuery.h"\n#include "NelFbDriver.h"\n' >"$arvore/nel/data/NelDatabase.cpp"
printf '#include "NelFbDriver.h"\n' >>"$arvore/app/Tela.cpp"

saida=$("$check" "$arvore" 2>&1) && { echo "a violation passed the check"; exit 1; }
esperado=$'Platform headers outside nel/plataforma (put the call there, with a portable fallback):
app/Janela.cpp:3:  #  include <sys/stat.h>
warehouse/Envio.h:1:#include <Windows.h>
Includes that run the wrong way (nel/ < nel/drivers, base/ < pier8/ and warehouse/ side by side < app/):
base/Inicio.h:1: TArmazemTela.h is in app/
nel/data/NelDatabase.cpp:2: NelFbDriver.h is in nel/drivers/
nel/data/NelDados.cpp:1: base/untDMEDI.h is in base/
warehouse/inspecao/Inspetor.cpp:2: TPier8Pagina.h is in pier8/'
if [[ "$(sort <<<"$saida")" != "$(sort <<<"$esperado")" ]]; then
  printf 'unexpected output:\n%s\n' "$saida"
  exit 1
fi

rm "$arvore/app/Janela.cpp" "$arvore/warehouse/Envio.h" "$arvore/base/Inicio.h" "$arvore/nel/data/NelDados.cpp"
sed -i '2d' "$arvore/warehouse/inspecao/Inspetor.cpp" "$arvore/nel/data/NelDatabase.cpp"
"$check" "$arvore" || { echo "a clean tree failed the check"; exit 1; }
