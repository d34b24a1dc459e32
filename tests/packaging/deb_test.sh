#!/usr/bin/env bash
# deb_test.sh BUILD: makes the .deb of BUILD as `cpack -G DEB` does, unpacks
# it into a scratch root and uses it from there as a user would: the tool's
# version, export, check, compile and render (which starts scenario-render
# beside it), the manual page, and the package copied somewhere writable,
# whose scenario must be the tool's byte for byte. Exit 77 (skipped) without
# dpkg-deb.
set -euo pipefail
build=$1
command -v dpkg-deb >/dev/null || { echo "no dpkg-deb: not a Debian system" >&2; exit 77; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
(cd "$build" && cpack -G DEB -B "$scratch/out" >/dev/null)
debs=("$scratch"/out/*.deb)
dpkg-deb -f "${debs[0]}" Depends | grep -q 'libcairo2' || { echo "the .deb does not depend on cairo" >&2; exit 1; }
root=$scratch/root
dpkg-deb -x "${debs[0]}" "$root"
scenario=$root/usr/bin/scenario

"$scenario" --version | grep -q '^scenario [0-9]'
work=$scratch/work
"$scenario" export --dir "$work"
"$scenario" check --dir "$work" Dorvallo_Brisente 47302 2>/dev/null
"$scenario" compile --dir "$work" Dorvallo_Brisente 47302 2>/dev/null
"$scenario" render --dir "$work" -o "$scratch/route.svg" Dorvallo_Brisente 47302
[ -s "$scratch/route.svg" ]

cp -r "$root/usr/lib/dorvallo_brisente" "$scratch/package"
env -u DISPLAY "$scratch/package/dorvallo_brisente" >/dev/null
for file in Dorvallo_Brisente_linea.dat Dorvallo_Brisente_47302.sim Dorvallo_Brisente_47302.dat; do
  cmp "$work/$file" "$scratch/package/$file"
done

if command -v man >/dev/null; then
  LC_ALL=C MANWIDTH=80 man -l "$root/usr/share/man/man1/scenario.1" | grep -q 'scenario - start, export'
  LC_ALL=C MANWIDTH=80 man -l "$root/usr/share/man/man1/scenario-check.1" | grep -q -- '--strict'
fi
echo "deb_test: ${debs[0]##*/} installs and runs"
