#!/usr/bin/env bash
# Sets everything up, builds, makes the demo's data and plays the demo in
# a window. Extra words go to plx_karvel, e.g. "res800x600" or "stat";
# "fullscreen" plays full screen; "launcher" opens the launcher dialog
# instead, which picks the options and starts the demo.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh plx_karvel karvel-data launcher
demo=build/demo
mkdir -p "$demo"
build/karvel-data build "$demo" >/dev/null
words=()
mode=window
launcher=""
for word in "$@"; do
  if [ "$word" = fullscreen ]; then mode=""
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
