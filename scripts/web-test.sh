#!/usr/bin/env bash
# The web build's test: builds the site, takes a still of the web build in
# headless Chromium and compares it with the desktop build's at the same
# second (mean absolute difference at most 3 % of full scale), then plays
# the last section to the demo's end and checks the console for errors.
# About three minutes; separate from scripts/test.sh, whose time it would
# more than double.
#
#   scripts/web-test.sh [OUTDIR]
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  -h|--help) sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
esac
out="${1:-build-web/test}"
scripts/web-compare.sh "$out" 70
scripts/web-play-through.sh 355
