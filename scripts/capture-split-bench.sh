#!/usr/bin/env bash
# How fast a split capture renders on this machine: one process with every
# core as rasteriser threads against 2 and 4 processes (cores / processes
# threads each, at least 1), at 640x480 and 1920x1080, in demo seconds per
# second of wall time; then, from the cost per frame, the time of the whole
# demo at 3840x2160 and 60 frames per second on 1, 4 and 16 such machines.
#
#   scripts/capture-split-bench.sh [--from S] [--length L] [--fps F]
#                                  [--jobs "1 2 4"] [--sizes "640x480 1920x1080"]
#
# Defaults: 8 s of the rock tunnel from 195 s at 30 fps. Prints the load
# (uptime) before and after: other work on the machine slows every figure.
source "$(dirname "$0")/usage.sh"
set -euo pipefail
cd "$(dirname "$0")/.."

from=195
length=8
fps=30
job_counts="1 2 4"
sizes="640x480 1920x1080"
usage() { sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; }
while [ $# -gt 0 ]; do
  case "$1" in
    --from) from=$2; shift 2 ;;
    --length) length=$2; shift 2 ;;
    --fps) fps=$2; shift 2 ;;
    --jobs) job_counts=$2; shift 2 ;;
    --sizes) sizes=$2; shift 2 ;;
    -h|--help) usage; exit 0 ;;
    *) echo "capture-split-bench.sh: unknown option $1" >&2; usage >&2; exit 2 ;;
  esac
done

scripts/setup.sh plx_karvel karvel-data >/dev/null
mkdir -p build/demo
[ -f build/demo/Data ] && [ -f build/demo/Music ] || build/karvel-data build build/demo >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cores=$(nproc)
echo "load before: $(uptime)"
echo "$cores cores; $length demo seconds from $from s at $fps fps"
whole=$(perl scripts/capture-split-plan.pl build/demo 0 "" 60 1 | sed -n '1s/^frames \([0-9]*\) .*/\1/p')
echo "demo seconds per wall second: rendering alone, and with the join and the encode"
printf '%-10s %9s %7s %7s %9s %7s %9s %7s\n' size processes threads frames render_s join_s rendering overall
results=$work/results
for size in $sizes; do
  for jobs in $job_counts; do
    threads=$((cores / jobs))
    [ "$threads" -ge 1 ] || threads=1
    log=$work/log
    scripts/capture-split.sh "$work/clip.mp4" --jobs "$jobs" --from "$from" --length "$length" --fps "$fps" \
      --size "$size" 2>"$log" || { cat "$log" >&2; exit 1; }
    rm -f "$work/clip.mp4"
    frames=$(sed -n 's/^capture-split: rendered \([0-9]*\) frames in \([0-9.]*\) s.*/\1/p' "$log")
    render=$(sed -n 's/^capture-split: rendered [0-9]* frames in \([0-9.]*\) s.*/\1/p' "$log")
    join=$(sed -n 's/.*(joined and encoded in \([0-9.]*\) s)$/\1/p' "$log")
    printf '%s %s %s %s %s %s\n' "$size" "$jobs" "$threads" "$frames" "$render" "$join" >>"$results"
    awk -v s="$size" -v j="$jobs" -v t="$threads" -v n="$frames" -v r="$render" -v e="$join" -v f="$fps" \
      'BEGIN { printf "%-10s %9d %7d %7d %9.1f %7.1f %9.3f %7.3f\n", s, j, t, n, r, e, n / f / r, n / f / (r + e) }'
  done
done
echo "load after: $(uptime)"

# Cost per frame of the fastest arrangement at each size, and of the join,
# fitted as a + b * pixels through the two sizes (or b * pixels with one),
# then taken to 3840x2160.
awk -v frames="$whole" '
  { split($1, wh, "x"); p = wh[1] * wh[2]; r = $5 / $4; e = $6 / $4
    if (!(p in best) || r < best[p]) { best[p] = r; join[p] = e } }
  END {
    n = 0; for (p in best) { n++; px[n] = p }
    if (n >= 2) { if (px[1] > px[2]) { t = px[1]; px[1] = px[2]; px[2] = t }
      b = (best[px[2]] - best[px[1]]) / (px[2] - px[1]); a = best[px[1]] - b * px[1]
      jb = (join[px[2]] - join[px[1]]) / (px[2] - px[1]); ja = join[px[1]] - jb * px[1] }
    else { a = 0; b = best[px[1]] / px[1]; ja = 0; jb = join[px[1]] / px[1] }
    big = 3840 * 2160
    render = a + b * big; encode = ja + jb * big
    printf "\n3840x2160 at 60 fps, the whole demo (%d frames): %.2f s to render a frame, %.2f s to join and encode one\n",
      frames, render, encode
    for (i = 1; i <= 3; i++) { m = (i == 1 ? 1 : i == 2 ? 4 : 16)
      r = frames * render / m; e = frames * encode
      printf "  %2d machine(s): %6.1f h (rendering %.1f h, then joining and encoding on one machine %.1f h)\n",
        m, (r + e) / 3600, r / 3600, e / 3600 }
  }' "$results"
