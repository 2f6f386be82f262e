#!/usr/bin/env bash
# Sets everything up, builds, makes the demo's data and plays the demo in
# a window. Extra words go to plx_karvel, e.g. "res800x600" or "stat";
# "fullscreen" plays full screen at the desktop's own resolution (the
# demo's word "desktop"), "exactmode" full screen with the display switched
# to the demo's mode; "launcher" opens the launcher dialog instead, which
# picks the options and starts the demo.
#
#   scripts/play.sh [fullscreen | exactmode | launcher] [WORD...]
source "$(dirname "$0")/usage.sh"
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh plx_karvel karvel-data launcher
demo=build/demo
mkdir -p "$demo"
# The data kit makes identical data from identical code: the data is made
# again only when karvel-data itself changed (or the data is missing).
stamp="$demo/.karvel-data.sha256"
kit=$(sha256sum build/karvel-data | cut -d' ' -f1)
if [ ! -f "$demo/Data" ] || [ ! -f "$demo/Music" ] || [ "$(cat "$stamp" 2>/dev/null)" != "$kit" ]; then
  rm -f "$stamp"
  build/karvel-data build "$demo" >/dev/null
  echo "$kit" > "$stamp"
fi
words=()
mode=window
launcher=""
for word in "$@"; do
  if [ "$word" = fullscreen ] || [ "$word" = desktop ]; then mode=desktop
  elif [ "$word" = exactmode ]; then mode=""
  elif [ "$word" = launcher ]; then launcher=yes
  else words+=("$word"); fi
done
cd "$demo"
run=(../plx_karvel $mode "${words[@]}")
[ -z "$launcher" ] || run=(../launcher)
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  [ -z "$launcher" ] || { echo "The launcher needs a display." >&2; exit 1; }
  echo "No display: playing on a private Xvfb (nobody will see it)."
  export KARVEL_UNATTENDED=yes
  exec ../../scripts/with-display.sh "${run[@]}"
fi
exec "${run[@]}"
