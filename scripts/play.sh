#!/usr/bin/env bash
# Sets everything up, builds, makes the demo's data and plays the demo in
# a window. Extra words go to plx_karvel, e.g. "res800x600" or "stat";
# "fullscreen" plays full screen.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
demo=build/demo
mkdir -p "$demo"
build/karvel-data build "$demo" >/dev/null
words=()
mode=window
for word in "$@"; do
  if [ "$word" = fullscreen ]; then mode=""; else words+=("$word"); fi
done
cd "$demo"
run=(../plx_karvel $mode "${words[@]}")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: playing on a private Xvfb (nobody will see it)."
  export KARVEL_UNATTENDED=yes
  exec ../../scripts/with-display.sh "${run[@]}"
fi
exec "${run[@]}"
