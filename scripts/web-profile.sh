#!/usr/bin/env bash
# Where a frame's time goes in the web build: plays from START_SECOND in
# headless Chromium (software WebGL, real time, silent) and, from a second
# later to END_SECOND, prints the frame rate, the time of the animation-frame
# pass, the WebGL calls per frame with their time, and the page's CPU
# profile (self time per function). The counting slows the calls a little.
#
#   scripts/web-profile.sh START_SECOND END_SECOND [TOP]
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  -h|--help|"") sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//'; [ -n "${1:-}" ]; exit ;;
esac
[ $# -ge 2 ] || { echo "usage: scripts/web-profile.sh START_SECOND END_SECOND [TOP]" >&2; exit 2; }
scripts/web.sh >/dev/null
exec python3 scripts/web/profile.py build-web/site "$@"
