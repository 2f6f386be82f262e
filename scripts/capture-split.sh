#!/usr/bin/env bash
# A capture rendered in pieces by many processes, on one machine or many,
# joined into the same MP4 that one `plx_karvel --capture` run makes:
#
#   scripts/capture-split.sh OUT.mp4 --jobs N [--hosts FILE] [--from S]
#                            [--length L] [--size WxH] [--fps F]
#                            [--program FILE] [--data DIR]
#
# --jobs     pieces rendered at once on each machine; each gets the
#            machine's cores divided by N as rasteriser threads
#            (LP_NUM_THREADS, at least 1)
# --hosts    FILE lists the machines, one a line: ":" for this one, or an
#            ssh login ([user@]host, optionally "CPUS/" before it); blank
#            lines and lines starting with "#" are left out. Every machine
#            runs the pieces through ssh (GNU parallel) and must hold the
#            program, the data, ffmpeg and GNU parallel at the same paths as
#            here. PARALLEL_SSH gives another ssh command (e.g. "ssh -F
#            CONFIG").
# --from, --length, --size, --fps
#            as for plx_karvel --capture (defaults 0, to the end, 640x480,
#            30); --from must lie on the frame grid of --fps
# --program  plx_karvel (default: build/plx_karvel, built when missing)
# --data     the folder with Data and Music (default: build/demo, made when
#            missing)
#
# The range is cut at every section start and within long stretches, each
# piece rendered losslessly (FFV1 in Matroska) by its own plx_karvel, then
# the pieces are decoded in order and encoded once with the capture's own
# ffmpeg settings and the soundtrack taken once from the Music. A piece
# that fails is tried once more. OUT is never replaced and appears only
# when it is complete.
source "$(dirname "$0")/usage.sh"
set -euo pipefail
scripts=$(cd "$(dirname "$0")" && pwd)

usage() { sed -n '2,31p' "$0" | sed 's/^# \{0,1\}//'; }
fail() { echo "capture-split.sh: $1" >&2; exit "${2:-1}"; }

out=""
jobs=""
hosts=""
from=0
length=""
size=640x480
fps=30
program=""
data=""
while [ $# -gt 0 ]; do
  case "$1" in
    -h|--help) usage; exit 0 ;;
    --jobs|--hosts|--from|--length|--size|--fps|--program|--data)
      [ $# -ge 2 ] || fail "$1 needs a value" 2
      case "$1" in
        --jobs) jobs=$2 ;; --hosts) hosts=$2 ;; --from) from=$2 ;; --length) length=$2 ;;
        --size) size=$2 ;; --fps) fps=$2 ;; --program) program=$2 ;; --data) data=$2 ;;
      esac
      shift 2 ;;
    -*) echo "capture-split.sh: unknown option $1" >&2; usage >&2; exit 2 ;;
    *) [ -z "$out" ] || fail "one output file only (have $out and $1)" 2; out=$1; shift ;;
  esac
done
[ -n "$out" ] || { echo "capture-split.sh: give the output file" >&2; usage >&2; exit 2; }
case "$out" in *.mp4) ;; *) fail "the output must be an .mp4 file: $out" 2 ;; esac
[[ "$jobs" =~ ^[1-9][0-9]{0,3}$ ]] || fail "--jobs takes a number of processes from 1 to 9999" 2
size_ok() {
  [[ "$1" =~ ^([1-9][0-9]{0,3})x([1-9][0-9]{0,3})$ ]] || return 1
  local side
  for side in "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"; do
    [ $((side % 8)) -eq 0 ] && [ "$side" -le 8192 ] || return 1
  done
}
size_ok "$size" || fail "--size takes a width and a height from 8 to 8192, multiples of 8 (e.g. 640x480): $size" 2
[ ! -e "$out" ] && [ ! -L "$out" ] || fail "$out exists already; it is never replaced"
out_dir=$(dirname -- "$out")
[ -d "$out_dir" ] && [ -w "$out_dir" ] || fail "cannot write into $out_dir"

# Every ssh login checked: no spaces, options or shell words reach ssh.
logins=()
if [ -n "$hosts" ]; then
  [ -r "$hosts" ] || fail "cannot read the hosts file $hosts" 2
  number=0
  while IFS= read -r line || [ -n "$line" ]; do
    number=$((number + 1))
    line=${line%$'\r'}
    [[ "$line" =~ ^[[:space:]]*(#|$) ]] && continue
    [[ "$line" =~ ^([1-9][0-9]*/)?(:|([A-Za-z0-9_][A-Za-z0-9._-]*@)?[A-Za-z0-9][A-Za-z0-9.-]*)$ ]] ||
      fail "$hosts, line $number: \"$line\" is no ssh login ([CPUS/][user@]host or :)" 2
    logins+=("$line")
  done <"$hosts"
  [ ${#logins[@]} -gt 0 ] || fail "$hosts names no machine" 2
else
  logins=(:)
fi

if [ -z "$program" ] || [ -z "$data" ]; then
  root=$(cd "$scripts/.." && pwd)
  if [ -z "$program" ]; then
    [ -x "$root/build/plx_karvel" ] || "$scripts/setup.sh" plx_karvel >/dev/null
    program=$root/build/plx_karvel
  fi
  if [ -z "$data" ]; then
    if [ ! -f "$root/build/demo/Data" ] || [ ! -f "$root/build/demo/Music" ]; then
      [ -x "$root/build/karvel-data" ] || "$scripts/setup.sh" karvel-data >/dev/null
      mkdir -p "$root/build/demo"
      "$root/build/karvel-data" build "$root/build/demo" >/dev/null
    fi
    data=$root/build/demo
  fi
fi
# Absolute, so that they mean the same on every machine.
program=$(realpath -- "$program")
data=$(realpath -- "$data")
[ -x "$program" ] || fail "no program at $program"
[ -d "$data" ] || fail "no data folder at $data"
for path in "$program" "$data"; do
  [[ "$path" != *[$'\t\n']* ]] || fail "a tab or a line feed in $path" 2
done

plan=$(perl "$scripts/capture-split-plan.pl" "$data" "$from" "$length" "$fps" $((jobs * ${#logins[@]})))
read -r _ frames _ rate <<<"$(head -n 1 <<<"$plan")"
pieces=$(($(wc -l <<<"$plan") - 1))

now() { date +%s.%N; }
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.1f", b - a }'; }
started=$(now)
work=$(mktemp -d "$out_dir/.capture-split.XXXXXX")
trap 'rm -rf "$work"' EXIT
echo "capture-split: $frames frames in $pieces pieces, $jobs at once on ${#logins[@]} machine(s)" >&2

# Runs on the machine that renders it: one piece into a lossless video,
# written to standard output; on failure, the end of plx_karvel's log on
# standard error.
render_piece() {
  local from=$1 length=$2 fps=$3 size=$4 jobs=$5 program=$6 data=$7
  local threads work status
  threads=$(($(nproc) / jobs))
  [ "$threads" -ge 1 ] || threads=1
  work=$(mktemp -d) || return 1
  (cd "$data" && DISPLAY='' WAYLAND_DISPLAY='' KARVEL_UNATTENDED=yes LP_NUM_THREADS=$threads \
    "$program" --capture "$work/piece.mkv" --from "$from" --length "$length" --fps "$fps" --size "$size") \
    >"$work/log" 2>&1 && cat "$work/piece.mkv"
  status=$?
  [ $status -eq 0 ] || { echo "on $(uname -n):"; tail -n 5 "$work/log"; } >&2
  rm -rf "$work"
  return $status
}
export -f render_piece

# One line per piece, longest first: its number, its label, its frame
# count, and what render_piece takes; parallel quotes each field for the
# shell it runs in.
tail -n +2 <<<"$plan" | sort -k3,3nr | while read -r index first count start piece_length; do
  label="piece $index of $pieces (frames $first to $((first + count - 1)), from $start s)"
  printf '%s\t' "$index" "$label" "$count" "$start" "$piece_length" "$fps" "$size" "$jobs" "$program"
  printf '%s\n' "$data"
done >"$work/pieces"
labels=("")
counts=(0)
while IFS=$'\t' read -r _ label count _; do
  labels+=("$label")
  counts+=("$count")
done <"$work/pieces"

# "[#######.............] 35%, 1200 of 3400 frames, 95 s left"
bar() {
  local done=$1 elapsed=$2 width=30 filled left="?"
  filled=$((done * width / frames))
  [ "$done" -eq 0 ] || left=$((elapsed * (frames - done) / done))
  printf '[%s%s] %d%%, %d of %d frames, %s s left' "$(printf '%*s' "$filled" '' | tr ' ' '#')" \
    "$(printf '%*s' $((width - filled)) '' | tr ' ' '.')" $((done * 100 / frames)) "$done" "$frames" "$left"
}

# Follows the job log while parallel (process $1) runs: a line per piece as
# it ends, and the bar (rewritten in place on a terminal, else after each
# piece).
follow() {
  local seen=1 done=0 start=$SECONDS running line seq host runtime exitval tty=""
  [ -t 2 ] && tty=yes
  while :; do
    running=""
    kill -0 "$1" 2>/dev/null && running=yes
    if [ -f "$work/joblog" ]; then
      while IFS= read -r line; do
        seen=$((seen + 1))
        IFS=$'\t' read -r seq host _ runtime _ _ exitval _ <<<"$line"
        [ "$exitval" = 0 ] && done=$((done + counts[seq]))
        [ -z "$tty" ] || printf '\r\033[K' >&2
        printf '%s: %s in %.0f s on %s\n' "${labels[seq]}" "$([ "$exitval" = 0 ] && echo done || echo failed)" \
          "$runtime" "$([ "$host" = : ] && echo this machine || echo "$host")" >&2
        [ -n "$tty" ] || echo "capture-split: $(bar "$done" $((SECONDS - start)))" >&2
      done < <(tail -n +$((seen + 1)) "$work/joblog")
    fi
    [ -z "$tty" ] || printf '\r\033[K%s' "$(bar "$done" $((SECONDS - start)))" >&2
    [ -n "$running" ] || break
    sleep 1
  done
  [ -z "$tty" ] || echo >&2
}

sshlogins=()
for login in "${logins[@]}"; do sshlogins+=(--sshlogin "$login"); done
parallel --will-cite --retries 2 --jobs "$jobs" "${sshlogins[@]}" --env render_piece \
  --colsep '\t' --joblog "$work/joblog" --results "$work/piece-{1}.mkv" \
  render_piece {4} {5} {6} {7} {8} {9} {10} \
  :::: "$work/pieces" >/dev/null &
runner=$!
trap 'kill "$runner" 2>/dev/null; wait "$runner"; exit 130' INT TERM
follow "$runner"
status=0
wait "$runner" || status=$?
trap - INT TERM
if [ $status -ne 0 ]; then
  awk -F '\t' 'NR > 1 && $7 != 0 { print $1 }' "$work/joblog" | sort -n | while read -r seq; do
    index=$(sed -n "${seq}p" "$work/pieces" | cut -f 1)
    echo "${labels[seq]} failed twice; the last try, $(cat "$work/piece-$index.mkv.err" 2>/dev/null)" >&2
  done
  failed=$(awk -F '\t' 'NR > 1 && $7 != 0' "$work/joblog" 2>/dev/null | wc -l)
  [ "$failed" -gt 0 ] || fail "GNU parallel failed (exit status $status); no video was made"
  fail "$failed of $pieces pieces failed twice; no video was made"
fi

echo "capture-split: rendered $frames frames in $(since "$started") s; joining $pieces pieces" >&2
joining=$(now)

# The pieces in order, as the raw frames the program hands ffmpeg; the
# sound from the Music, as one capture of the whole range takes it.
sound_options=(--from "$from" --fps "$fps")
[ -z "$length" ] || sound_options+=(--length "$length")
(cd "$data" && DISPLAY='' WAYLAND_DISPLAY='' KARVEL_UNATTENDED=yes \
  "$program" --capture "$work/sound.wav" "${sound_options[@]}") >"$work/sound.log" 2>&1 ||
  { cat "$work/sound.log" >&2; fail "cannot take the sound from the Music"; }
for index in $(seq 1 "$pieces"); do
  ffmpeg -hide_banner -loglevel error -nostdin -i "$work/piece-$index.mkv" -vf vflip -f rawvideo -pix_fmt rgb24 - ||
    exit 1
done | ffmpeg -hide_banner -loglevel error -nostdin -n \
  -f rawvideo -pix_fmt rgb24 -video_size "$size" -framerate "$rate" -i pipe:0 \
  -i "$work/sound.wav" -vf vflip -c:v libx264 -preset medium -crf 16 \
  -pix_fmt yuv420p -c:a aac -b:a 192k -movflags +faststart "$work/out.mp4" ||
  fail "joining the pieces failed"

made=$(ffprobe -v error -select_streams v -show_entries stream=nb_frames -of csv=p=0 "$work/out.mp4")
[ "$made" = "$frames" ] || fail "the joined video holds $made frames, not $frames"
ln -- "$work/out.mp4" "$out" 2>/dev/null || fail "$out appeared while the capture ran; it is never replaced"
echo "capture-split: wrote $out (joined and encoded in $(since "$joining") s)" >&2
