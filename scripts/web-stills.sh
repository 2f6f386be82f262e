#!/usr/bin/env bash
# Stills of the web build in headless Chromium (software WebGL): builds the
# site (scripts/web.sh), serves it on 127.0.0.1 and writes
# OUTDIR/still-00.png, still-01.png, ... (640x480) at the demo seconds given,
# on the same fixed time base as plx_karvel --stills.
#
#   scripts/web-stills.sh OUTDIR T1,T2,...
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  -h|--help|"") sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'; [ -n "${1:-}" ]; exit ;;
esac
[ $# -eq 2 ] || { echo "usage: scripts/web-stills.sh OUTDIR T1,T2,..." >&2; exit 2; }
scripts/web.sh >/dev/null
exec python3 scripts/web/stills.py build-web/site "$1" "$2"
