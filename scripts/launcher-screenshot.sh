#!/usr/bin/env bash
# Makes docs/launcher.png: the launcher's dialog as it opens, on a plain
# desktop colour (the dialog is black and borderless), with the hint of
# "show stats" showing. Taken on a private X server so that the picture is
# the same on every machine. Needs Xvfb, xdotool and ImageMagick.
#   scripts/launcher-screenshot.sh [LAUNCHER]    (default build/launcher)
source "$(dirname "$0")/usage.sh"
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" != --on-private-display ]; then
  launcher=${1:-build/launcher}
  [ -x "$launcher" ] || { echo "$launcher not found: build it first (scripts/setup.sh)" >&2; exit 1; }
  mkdir -p docs
  exec env -u DISPLAY scripts/with-display.sh "$0" --on-private-display "$launcher"
fi
launcher=$2
workdir=$(mktemp -d)
# display ends with 1 even when it has set the background.
display -window root -size 8x8 xc:'#3a6ea5' || true
"$launcher" >/dev/null 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true; rm -rf "$workdir"' EXIT
window=$(timeout 20 xdotool search --sync --name '^Karvel Launcher$' | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --window "$window" 40 112
sleep 2  # the hint shows after the pointer rests
import -window root -crop "$((WIDTH + 24))x$((HEIGHT + 44))+$((X - 12))+$((Y - 12))" +repage "$workdir/shot.png"
convert "$workdir/shot.png" -strip -define png:exclude-chunks=date,time docs/launcher.png
echo "docs/launcher.png"
