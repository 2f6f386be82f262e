#!/usr/bin/env bash
# The web build's test: builds the site, takes stills of the web build in
# headless Chromium at 6, 70 and 359 s (the intro, the batched faces, the
# end screen) and compares them with the desktop build's at the same
# seconds (mean absolute difference at most 0.5 % of full scale each), then
# plays the last section to the demo's end and checks the console for errors
# and the frames for WebGL calls that wait for the GPU process, then meets
# the start page as a person does: the form's fields, options picked with
# mouse and keys, Start, Escape; then what the page tells a visitor in each
# case it cannot play as asked (scripts/web/page_cases.py): opened as a
# file, no WebGL, bad pos and res in the address, Data or Music missing,
# Music that cannot be decoded, a start past the end, sound blocked until a
# click, and the loading log, the screenshot download, Escape and the end.
# About four minutes; separate from scripts/test.sh, whose time it would
# more than double.
#
#   scripts/web-test.sh [OUTDIR]
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  -h|--help) sed -n '2,18p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
esac
out="${1:-build-web/test}"
scripts/web-compare.sh "$out" 6,70,359
scripts/web-play-through.sh 355
python3 scripts/web/start_page.py build-web/site
python3 scripts/web/page_cases.py build-web/site
