#!/usr/bin/env bash
# The Windows release, cross-built on Debian: installs MinGW-w64 and Wine
# (only what is missing), builds build-windows/plx_karvel.exe and
# launcher.exe, statically linked, and packs build-windows/karvel-windows.zip
# with Data and Music from the Linux data kit.
#
#   scripts/windows.sh            build and pack
#   scripts/windows.sh --check    then the checks under Wine on a private X
#                                 server (scripts/windows-check.sh)
source "$(dirname "$0")/usage.sh"
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(g++-mingw-w64-x86-64-posix wine64 zip xvfb xauth imagemagick xdotool icoutils)
scripts/install-packages.sh "${packages[@]}"

jobs=${KARVEL_JOBS:-2}
# The data and the programs' icon: the same files as on Linux, made by the
# Linux data kit.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs" --target karvel-data plx_karvel
mkdir -p build-windows
build/karvel-data icon build-windows/icon

# The programs, with the release's version in their version resource.
version=$(git describe --tags --always --dirty 2>/dev/null || echo unknown)
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DKARVEL_VERSION="$version" -DKARVEL_ICON="$PWD/build-windows/icon/karvel.ico" >/dev/null
cmake --build build-windows -j "$jobs" --target plx_karvel launcher stand_in
x86_64-w64-mingw32-strip build-windows/plx_karvel.exe build-windows/launcher.exe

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
exec scripts/windows-check.sh
