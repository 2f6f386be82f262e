#!/usr/bin/env bash
# Plays the web build in headless Chromium (software WebGL) from a start
# second (default 0) to the demo's end, or to END_SECOND, in real time and
# silent, and prints the frame rate of every section, any error on the
# page's console and the WebGL calls that waited for the browser's GPU
# process (state queries: a frame should need none). Fails when the demo
# does not reach its end (or END_SECOND), the console shows an error or the
# frames made such calls.
#
#   scripts/web-play-through.sh [START_SECOND [END_SECOND]]
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  -h|--help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
esac
scripts/web.sh >/dev/null
exec python3 scripts/web/play_through.py build-web/site "${1:-0}" ${2:+"$2"}
