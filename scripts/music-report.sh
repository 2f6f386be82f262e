#!/usr/bin/env bash
# Figures and a picture of the soundtrack, section by section:
#
#   scripts/music-report.sh [--out DIR] [--force] [MUSIC]
#
# MUSIC        the soundtrack to measure (default build/demo/Music, made
#              with the data first when it is missing); the section starts
#              come from the timing.dat beside it, loose or packed in Data
# --out        where the report goes (default build/music-report): the table
#              report.txt (also printed) and spectrogram.png, the whole track
#              with a line and the number of each section at its start;
#              files there are never replaced unless --force is given
#
# Per section: spectral centroid (Hz) and flatness (0 tone to 1 noise),
# loudness (LUFS), the level of 5-8 kHz and of 11-16 kHz (dBFS) and how much
# the upper band lies under the lower one (hi-lo, negative is good), and
# the onset nearest the section's start: its offset in milliseconds and how
# many dB the sound above 300 Hz rises there within 3 ms ("on" when it lies
# within 20 ms and rises 6 dB or more). Last the whole track's integrated
# loudness and true peak. Needs ffmpeg and ImageMagick.
source "$(dirname "$0")/usage.sh"
set -euo pipefail
cd "$(dirname "$0")/.."

out=build/music-report
force=""
music=""
usage() { awk 'NR == 1 { next } /^#/ { sub(/^# ?/, ""); print; next } { exit }' "$0"; }
while [ $# -gt 0 ]; do
  case "$1" in
    --out) out="$2"; shift 2 ;;
    --force) force=yes; shift ;;
    -*) echo "music-report.sh: unknown option $1" >&2; usage >&2; exit 2 ;;
    *) if [ -n "$music" ]; then echo "music-report.sh: one soundtrack at a time" >&2; usage >&2; exit 2; fi
       music="$1"; shift ;;
  esac
done
if [ -z "$music" ]; then
  music=build/demo/Music
  if [ ! -e "$music" ]; then
    scripts/setup.sh karvel-data >/dev/null
    mkdir -p build/demo
    build/karvel-data build build/demo >/dev/null
  fi
fi
if [ ! -f "$music" ]; then echo "music-report.sh: no soundtrack at $music" >&2; exit 1; fi
for f in report.txt spectrogram.png; do
  if [ -e "$out/$f" ] && [ -z "$force" ]; then
    echo "music-report.sh: $out/$f exists (use --force to replace it)" >&2; exit 1
  fi
done
mkdir -p "$out"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
folder=$(dirname "$music")
if [ -f "$folder/timing.dat" ]; then
  cp "$folder/timing.dat" "$work/timing.dat"
elif [ -f "$folder/Data" ]; then
  scripts/setup.sh karvel-data >/dev/null
  build/karvel-data unpack "$folder/Data" "$work/data" >/dev/null
  cp "$work/data/timing.dat" "$work/timing.dat"
else
  echo "music-report.sh: no timing.dat or Data beside $music" >&2; exit 1
fi
mapfile -t starts < <(tr -d '\r' < "$work/timing.dat" | grep -v '^//' | grep -v '^$')
sections=$((${#starts[@]} - 1))

quiet=(ffmpeg -hide_banner -nostdin -v error)
mono="pan=mono|c0=0.5*c0+0.5*c1"

# The mean of a metadata key over the frames of a filter's output.
mean_of() {  # key from seconds filters
  "${quiet[@]}" -ss "$2" -t "$3" -i "$music" -af "$4,ametadata=print:key=$1:file=-" -f null - |
    awk -F= '/=/ && $2 != "-inf" && $2 != "nan" { s += $2; n++ } END { if (n) printf "%.3f", s / n; else print "nan" }'
}
# Mean level in dBFS of the band low..high Hz (two poles each side, twice).
band_db() {  # from seconds low high
  "${quiet[@]}" -v info -ss "$1" -t "$2" -i "$music" \
    -af "$mono,highpass=f=$3,highpass=f=$3,lowpass=f=$4,lowpass=f=$4,volumedetect" -f null - 2>&1 |
    awk '/mean_volume/ { print $5 }'
}
lufs_of() {  # from seconds
  "${quiet[@]}" -v info -ss "$1" -t "$2" -i "$music" -af ebur128 -f null - 2>&1 |
    awk '/Integrated loudness/ { getline; print $2 }'
}
# The strongest rise of the level above 300 Hz within 150 ms of second t,
# in 128-sample steps: "offset_ms rise_db".
onset_at() {  # t
  local from
  from=$(awk -v t="$1" 'BEGIN { printf "%.4f", (t > 0.5 ? t - 0.5 : 0) }')
  "${quiet[@]}" -ss "$from" -t 0.7 -i "$music" \
    -af "$mono,highpass=f=300,asetnsamples=n=128:p=0,astats=metadata=1:reset=1:measure_overall=RMS_level:measure_perchannel=none,ametadata=print:key=lavfi.astats.Overall.RMS_level:file=-" \
    -f null - |
    awk -F= -v from="$from" -v t="$1" '
      /pts_time/ { split($0, a, "pts_time:"); time = from + a[2] }
      /RMS_level/ { v = ($2 == "-inf") ? -120 : $2; n++; level[n] = v; at[n] = time }
      END {
        best = -1e9; best_at = t
        for (i = 9; i <= n; i++) {
          if (at[i] < t - 0.15 || at[i] > t + 0.15) continue
          before = -120
          for (j = i - 8; j <= i - 1; j++) if (level[j] > before) before = level[j]
          rise = level[i] - before
          if (level[i + 1] - before > rise) rise = level[i + 1] - before
          if (rise > best) { best = rise; best_at = at[i] }
        }
        printf "%+.0f %.1f\n", (best_at - t) * 1000, best
      }'
}

{
  echo "soundtrack: $music ($(stat -c %s "$music") bytes)"
  printf '%-3s %7s %7s %6s %6s %7s %7s %6s %6s %5s %s\n' \
    "sec" "start" "end" "cent" "flat" "LUFS" "5-8k" "11-16k" "hi-lo" "onset" "rise"
  for ((k = 0; k < sections; k++)); do
    a=${starts[$k]}
    b=${starts[$((k + 1))]}
    d=$(awk -v a="$a" -v b="$b" 'BEGIN { print b - a }')
    centroid=$(mean_of lavfi.aspectralstats.1.centroid "$a" "$d" "$mono,aspectralstats=win_size=4096")
    flatness=$(mean_of lavfi.aspectralstats.1.flatness "$a" "$d" "$mono,aspectralstats=win_size=4096")
    loud=$(lufs_of "$a" "$d")
    mid=$(band_db "$a" "$d" 5000 8000)
    top=$(band_db "$a" "$d" 11000 16000)
    read -r offset rise < <(onset_at "$a")
    verdict=""
    if [ "$k" -gt 0 ]; then
      verdict=$(awk -v o="$offset" -v r="$rise" 'BEGIN { print (o <= 20 && o >= -20 && r >= 6) ? "on" : "off" }')
    fi
    printf '%-3s %7s %7s %6.0f %6.3f %7s %7s %6s %6.1f %5s %5s %s\n' "$k" "$a" "$b" "$centroid" "$flatness" \
      "$loud" "$mid" "$top" "$(awk -v m="$mid" -v t="$top" 'BEGIN { print t - m }')" "$offset" "$rise" "$verdict"
  done
  "${quiet[@]}" -v info -i "$music" -af ebur128=peak=true -f null - 2>&1 |
    awk '/Integrated loudness/ { getline; i = $2 } /True peak/ { getline; p = $2 }
         END { printf "whole track: %s LUFS integrated, true peak %s dBFS\n", i, p }'
} | tee "$out/report.txt"

# The spectrogram: one pixel column per 0.2 s, 0 to 16 kHz, 80 dB of level.
seconds=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$music")
width=$(awk -v s="$seconds" 'BEGIN { printf "%d", s * 5 }')
"${quiet[@]}" -y -i "$music" \
  -lavfi "$mono,showspectrumpic=s=${width}x512:legend=0:scale=log:fscale=lin:stop=16000:color=intensity:drange=80" "$work/plain.png"
draw=()
for ((k = 0; k <= sections; k++)); do
  x=$(awk -v t="${starts[$k]}" 'BEGIN { printf "%d", t * 5 }')
  draw+=(-draw "line $x,0 $x,511" -draw "text $((x + 3)),14 '$k'")
done
for khz in 5 8 11; do
  y=$((511 - khz * 512 / 16))
  draw+=(-draw "line 0,$y 8,$y" -draw "text 10,$((y + 4)) '$khz kHz'")
done
convert "$work/plain.png" -fill white -stroke white -strokewidth 1 "${draw[@]}" "$out/spectrogram.png"
echo "spectrogram: $out/spectrogram.png"
