#!/usr/bin/env bash
# Makes docs/characters/{messiah,father,wolfguy}.png: each character drawn
# by the demo's renderer in seven frames (stand, run, flip, point, crouch,
# death, stand 2), side by side and labelled with the frame numbers.
# Builds the data into a temporary folder first. Needs ImageMagick.
#   scripts/character-sheets.sh [BUILD]    (default build)
source "$(dirname "$0")/usage.sh"
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
for program in karvel-data karvel-view; do
  [ -x "$build/$program" ] || { echo "$build/$program not found: build it first" >&2; exit 1; }
done
frames=0,42,78,128,135,183,203
workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT
"$build/karvel-data" build "$workdir" >/dev/null
mkdir -p docs/characters
view=$(realpath "$build/karvel-view")
for name in messiah father wolfguy; do
  (cd "$workdir" && KARVEL_UNATTENDED=yes "$OLDPWD/scripts/with-display.sh" "$view" --model "$name.mdl" \
     --sheet "$frames" --out "$name.tga" 2>"$workdir/errors") || { cat "$workdir/errors" >&2; exit 1; }
  # The TGA's rows run bottom to top; -auto-orient turns them upright.
  convert "$workdir/$name.tga" -auto-orient -strip -define png:exclude-chunks=date,time "docs/characters/$name.png"
  echo "docs/characters/$name.png"
done
