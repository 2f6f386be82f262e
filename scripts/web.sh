#!/usr/bin/env bash
# Builds Karvel for web browsers: a folder of static files (the page, the
# WebAssembly program, "Data" and "Music") in build-web/site, which any web
# server can serve. With "serve" it then serves that folder on 127.0.0.1
# and prints the address to open.
#
#   scripts/web.sh [serve [PORT]]
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  -h|--help) sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
esac

# Emscripten (Debian's, with its own clang) and a browser to test with.
missing=()
for package in emscripten chromium; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi
# Debian's emcc finds its JavaScript parser only here.
export NODE_PATH=/usr/share/nodejs

# The data is made by the desktop's data kit.
scripts/setup.sh karvel-data >/dev/null
site=build-web/site
mkdir -p "$site"
stamp="$site/.karvel-data.sha256"
kit=$(sha256sum build/karvel-data | cut -d' ' -f1)
if [ ! -f "$site/Data" ] || [ ! -f "$site/Music" ] || [ "$(cat "$stamp" 2>/dev/null)" != "$kit" ]; then
  rm -f "$stamp"
  data=$(mktemp -d)
  build/karvel-data build "$data" >/dev/null
  cp "$data/Data" "$data/Music" "$site/"
  rm -rf "$data"
  echo "$kit" > "$stamp"
fi

# The program, built for size.
emcmake cmake -S . -B build-web/obj -DCMAKE_BUILD_TYPE=MinSizeRel -DKARVEL_TESTS=OFF >/dev/null
cmake --build build-web/obj -j2 --target plx_karvel
cp build-web/obj/plx_karvel.js build-web/obj/plx_karvel.wasm "$site/"
cp src/platform/web/page/* "$site/"
echo "Built $site: $(du -sh --apparent-size "$site/plx_karvel.wasm" | cut -f1) program, $(du -sh --apparent-size "$site" | cut -f1) in all"

if [ "${1:-}" = serve ]; then
  port="${2:-8000}"
  echo "Open http://127.0.0.1:$port/ (Ctrl-C stops the server)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
fi
