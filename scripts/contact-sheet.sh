#!/usr/bin/env bash
# A labelled contact sheet of the demo's own frames at chosen demo seconds,
# rendered headless on the fixed time base:
#
#   scripts/contact-sheet.sh [--out FILE.png] [--part-start S] [--from S]
#                            [--fps N] [--cell WxH] [--columns N] TIME...
#
# --out        the picture (default build/contact-sheet.png); never replaced
#              unless --force is given
# --part-start labels each frame with its time inside the part that starts
#              at demo second S as well
# --from/--fps the run's first demo second and rate (see plx_karvel --help)
# --cell       the size of each frame on the sheet (default 320x240); frames
#              are rendered at 640x480
# --columns    frames per row (default 4)
# Builds what it needs and makes the data into build/demo first.
source "$(dirname "$0")/usage.sh"
set -euo pipefail
cd "$(dirname "$0")/.."

out=build/contact-sheet.png
part_start=""
cell=320x240
columns=4
force=""
run_options=()
times=()
usage() { sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'; }
while [ $# -gt 0 ]; do
  case "$1" in
    --out) out="$2"; shift 2 ;;
    --part-start) part_start="$2"; shift 2 ;;
    --from|--fps) run_options+=("$1" "$2"); shift 2 ;;
    --cell) cell="$2"; shift 2 ;;
    --columns) columns="$2"; shift 2 ;;
    --force) force=yes; shift ;;
    -h|--help) usage; exit 0 ;;
    -*) echo "contact-sheet.sh: unknown option $1" >&2; usage >&2; exit 2 ;;
    *) times+=("$1"); shift ;;
  esac
done
if [ ${#times[@]} -eq 0 ]; then echo "contact-sheet.sh: give at least one demo second" >&2; usage >&2; exit 2; fi
if [ -e "$out" ] && [ -z "$force" ]; then echo "contact-sheet.sh: $out exists (use --force to replace it)" >&2; exit 1; fi

scripts/setup.sh plx_karvel karvel-data >/dev/null
mkdir -p build/demo
build/karvel-data build build/demo >/dev/null

stills=$(mktemp -d)
trap 'rm -rf "$stills"' EXIT
list=$(IFS=,; echo "${times[*]}")
(cd build/demo && ../plx_karvel --stills "$list" --out "$stills" "${run_options[@]}")

montage_args=()
for i in "${!times[@]}"; do
  t="${times[$i]}"
  label="$t s"
  if [ -n "$part_start" ]; then
    label="$(awk -v t="$t" -v s="$part_start" 'BEGIN { printf "%g s  (demo %g s)", t - s, t }')"
  fi
  montage_args+=(-label "$label" "$stills/$(printf 'still-%02d.tga' "$i")")
done
mkdir -p "$(dirname "$out")"
montage -auto-orient "${montage_args[@]}" -tile "${columns}x" -geometry "${cell}+4+4" \
  -background '#101010' -fill '#e0e0e0' -font Liberation-Sans -pointsize 15 "$out.tmp.png"
mv -f "$out.tmp.png" "$out"
echo "$out"
