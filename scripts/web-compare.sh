#!/usr/bin/env bash
# Compares the web build's stills with the desktop build's at the same demo
# seconds: writes OUTDIR/web/still-NN.png, OUTDIR/desktop/still-NN.png, a
# side-by-side sheet OUTDIR/pairs.png (desktop left, web right) and prints
# the mean absolute difference of every pair in percent of full scale.
# Fails when a pair differs by more than LIMIT percent (default 0.3: the
# pictures differ by 0.13 % at worst, a black frame in the intro by 2.2 %).
#
#   scripts/web-compare.sh OUTDIR [T1,T2,...] [LIMIT]
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  -h|--help|"") sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'; [ -n "${1:-}" ]; exit ;;
esac
out=$(realpath -m "$1")
# One second in every section by default.
times="${2:-6,30,70,85,95,125,172,200,223,232,247,255,272,290,337,351,359}"
limit="${3:-0.3}"
rm -rf "$out"
mkdir -p "$out/desktop"
scripts/web-stills.sh "$out/web" "$times"

# The desktop's stills, each played from the start of its section too.
scripts/setup.sh plx_karvel karvel-data >/dev/null
demo=build/demo
[ -f "$demo/Data" ] || build/karvel-data build "$demo" >/dev/null
IFS=, read -ra list <<< "$times"
for i in "${!list[@]}"; do
  name=$(printf 'still-%02d' "$i")
  (cd "$demo" && KARVEL_UNATTENDED=yes ../../scripts/with-display.sh ../plx_karvel --stills "${list[$i]}" \
     --out "$out/desktop/run-$i" 2>/dev/null)
  convert -auto-orient "$out/desktop/run-$i/still-00.tga" "$out/desktop/$name.png"
  rm -rf "$out/desktop/run-$i"
done

worst=0
pairs=()
for i in "${!list[@]}"; do
  name=$(printf 'still-%02d' "$i")
  mae=$( (compare -metric MAE "$out/desktop/$name.png" "$out/web/$name.png" null: 2>&1 || true) |
         sed -n 's/.*(\(.*\)).*/\1/p')
  percent=$(python3 -c "print(f'{100 * float(\"$mae\"):.2f}')")
  printf '%6s s  %s  mean absolute difference %5s %%\n' "${list[$i]}" "$name" "$percent"
  worst=$(python3 -c "print(max($worst, $percent))")
  pairs+=(-label "${list[$i]} s: $percent %" "$out/desktop/$name.png" -label "" "$out/web/$name.png")
done
montage "${pairs[@]}" -tile 2x -geometry 320x240+4+4 -background '#222' -fill white "$out/pairs.png"
echo "worst pair: $worst % (limit $limit %); side by side: $out/pairs.png"
python3 -c "import sys; sys.exit(0 if $worst <= $limit else 1)"
