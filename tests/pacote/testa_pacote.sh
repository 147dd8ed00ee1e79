#!/usr/bin/env bash
# testa_pacote.sh BUILD_DIR VERSION: cpack into a temporary folder, list the
# package with dpkg-deb -c, take it apart with dpkg-deb -x and run the
# nel-edi inside it.
set -euo pipefail
build=$1
versao=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp" >"$tmp/cpack.log" 2>&1; then
  cat "$tmp/cpack.log"
  exit 1
fi
deb=$(ls "$tmp"/nel-edi_"$versao"_*.deb)
conteudo=$(dpkg-deb -c "$deb")
for arquivo in ./usr/bin/nel-edi ./usr/share/applications/nel-edi.desktop \
  ./usr/share/icons/hicolor/scalable/apps/nel-edi.svg ./usr/share/doc/nel-edi/README.md \
  ./usr/lib/systemd/system/nel-edi@.service ./etc/default/nel-edi ./usr/share/doc/nel-edi/servico.md; do
  if ! grep -q " $arquivo\$" <<<"$conteudo"; then
    echo "falta no pacote: $arquivo"
    echo "$conteudo"
    exit 1
  fi
done
# The libraries it links and the Firebird engine it opens come as dependencies.
depende=$(dpkg-deb -f "$deb" Depends)
for pacote in libqt6widgets6 libfbclient2 firebird3.0-server-core; do
  grep -q "$pacote" <<<"$depende" || { echo "Depends sem $pacote: $depende"; exit 1; }
done
# The service's settings survive an upgrade; its unit runs the packaged executable as the instance's account.
grep -qx '/etc/default/nel-edi' <(dpkg-deb -I "$deb" conffiles) || { echo "conffiles sem /etc/default/nel-edi"; exit 1; }
unidade=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/lib/systemd/system/nel-edi@.service)
for linha in 'User=%i' 'ExecStart=/usr/bin/nel-edi servico' 'EnvironmentFile=-/etc/default/nel-edi' 'KillSignal=SIGTERM' \
  'Restart=on-failure'; do
  grep -qxF "$linha" <<<"$unidade" || { echo "nel-edi@.service sem $linha"; exit 1; }
done
grep -q '^Exec=nel-edi$' <(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/applications/nel-edi.desktop)

dpkg-deb -x "$deb" "$tmp/raiz"
saida=$("$tmp/raiz/usr/bin/nel-edi" --version)
if [ "$saida" != "nel-edi $versao" ]; then
  echo "nel-edi --version: \"$saida\""
  exit 1
fi
echo "ok: $(basename "$deb")"
