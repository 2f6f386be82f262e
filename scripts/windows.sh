#!/usr/bin/env bash
# The Windows release, cross-built on Debian: installs MinGW-w64 and Wine
# (only what is missing), builds build-windows/plx_karvel.exe and
# launcher.exe, statically linked, and packs build-windows/karvel-windows.zip
# with Data and Music from the Linux data kit.
#
#   scripts/windows.sh            build and pack
#   scripts/windows.sh --check    then run the checks under Wine on Xvfb
source "$(dirname "$0")/usage.sh"
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

packages=(g++-mingw-w64-x86-64-posix wine64 zip xvfb xauth imagemagick)
scripts/install-packages.sh "${packages[@]}"

jobs=${KARVEL_JOBS:-2}
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-windows -j "$jobs" --target plx_karvel launcher
x86_64-w64-mingw32-strip build-windows/plx_karvel.exe build-windows/launcher.exe

# The data: the same files as on Linux, made by the Linux data kit.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs" --target karvel-data plx_karvel
data=build-windows/data
[ -f "$data/Data" ] && [ -f "$data/Music" ] || build/karvel-data build "$data"

package=build-windows/package/Karvel
rm -rf build-windows/package build-windows/karvel-windows.zip
mkdir -p "$package"
cp build-windows/plx_karvel.exe build-windows/launcher.exe "$data/Data" "$data/Music" "$package/"
sed 's/$/\r/' docs/windows-readme.txt > "$package/README.txt"
(cd build-windows/package && zip -qr ../karvel-windows.zip Karvel)
echo "build-windows/karvel-windows.zip: $(du -h build-windows/karvel-windows.zip | cut -f1)"

[ "${1:-}" = "--check" ] || exit 0

# ---- Checks under Wine ------------------------------------------------------
export WINEDEBUG=-all WINEPREFIX=${WINEPREFIX:-$HOME/.wine-karvel} KARVEL_UNATTENDED=yes
wine=$(command -v wine || echo /usr/lib/wine/wine64)
run_wine() { xvfb-run -a -s "-screen 0 1280x1024x24" "$wine" "$@"; }
[ -d "$WINEPREFIX" ] || run_wine wineboot -i >/dev/null 2>&1
check=build-windows/check
rm -rf "$check" && mkdir -p "$check" && cp "$data/Data" "$data/Music" "$check/"
cd "$check"

echo "-- plx_karvel.exe --help"
run_wine "$root/build-windows/plx_karvel.exe" --help >help.txt 2>/dev/null
grep -q '^usage: plx_karvel' help.txt && echo "usage printed, exit 0"

echo "-- stills, Wine against Linux"
times=${KARVEL_STILLS:-1,3,5}
run_wine "$root/build-windows/plx_karvel.exe" --stills "$times" --out win >/dev/null 2>&1
"$root/scripts/with-display.sh" "$root/build/plx_karvel" --stills "$times" --out lin >/dev/null 2>&1
for still in lin/*.tga; do
  name=$(basename "$still")
  mae=$(compare -metric MAE "$still" "win/$name" null: 2>&1 || true)
  echo "$name: mean absolute difference $mae (of 65535)"
done

echo "-- plx_karvel.exe window pos355 to the end"
start=$(date +%s)
run_wine "$root/build-windows/plx_karvel.exe" window pos355 >/dev/null 2>&1
echo "exit 0 after $(( $(date +%s) - start )) s"
