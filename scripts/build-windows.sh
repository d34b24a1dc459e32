#!/usr/bin/env bash
# Builds both programs and their tests for 64-bit Windows with Debian's
# MinGW-w64 cross compiler (in build-windows/, SCENARIO_WINDOWS_BUILD names
# another), runs the tests under Wine, and leaves the archive for Windows
# users, dist/dorvallo_brisente-windows-x64.zip: the package and the tool
# (each one static program, nothing to install beside it), the handbook and
# a short README. Installs what it needs with apt-get when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake make
  g++-mingw-w64-x86-64-posix  # the cross compiler, with std::thread
  wine64 wine                 # runs the Windows tests here (wine: its start-up scripts)
  googletest                  # GoogleTest's sources, built with the cross compiler
  libcli11-dev nlohmann-json3-dev  # header-only: used as they are
)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "installing: ${missing[*]}" >&2
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

build="${SCENARIO_WINDOWS_BUILD:-build-windows}"
cmake -S . -B "$build" --toolchain cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DSCENARIO_WERROR=ON >/dev/null
cmake --build "$build" -j "$(nproc)"

# Wine keeps its own Windows in a prefix, made at its first start (about
# 10 s); the build's own, so that nothing of the user's is touched. Without a
# display the package runs on the console, as the tests expect.
export WINEPREFIX="$PWD/$build/wine" WINEDEBUG=-all
(unset DISPLAY; ctest --test-dir "$build" -j "$(nproc)" --output-on-failure)

# The archive: the programs stripped of their symbols, the handbook as it
# stands in the tree.
stage="$build/dist/dorvallo_brisente-windows-x64"
rm -rf "$stage" && mkdir -p "$stage/docs"
x86_64-w64-mingw32-strip -o "$stage/dorvallo_brisente.exe" "$build/src/run/dorvallo_brisente.exe"
x86_64-w64-mingw32-strip -o "$stage/scenario.exe" "$build/src/scenario.exe"
cp packaging/windows/README.txt "$stage/"
cp README.md "$stage/"
cp docs/source-format.md docs/errors.md docs/formats.md docs/route.png docs/view.png docs/windows-package.png "$stage/docs/"
mkdir -p dist
rm -f dist/dorvallo_brisente-windows-x64.zip
(cd "$build/dist" && cmake -E tar cf "$OLDPWD/dist/dorvallo_brisente-windows-x64.zip" --format=zip \
  dorvallo_brisente-windows-x64)
echo "wrote dist/dorvallo_brisente-windows-x64.zip" >&2
