#!/usr/bin/env bash
# The Windows build's checks under Wine, on a private X server, after
# scripts/windows.sh has built it (scripts/windows.sh --check runs both):
# --help; --stills against the Linux build's (mean absolute difference per
# picture); `window pos355` to its end; the player's keys on `window pos300`
# (a seek, a pause with two screenshots, playing on, Escape); --capture without ffmpeg.exe (TGA
# frames and a WAV, a frame against the Linux still, the WAV against the
# Linux capture's) and with a stand-in
# ffmpeg.exe on the PATH (the frames reach its pipe, its exit status comes
# back); the launcher (a screenshot, then OK starts a stand-in demo with
# the command line of the options picked, then the real demo); the icon,
# version and manifest resources of both programs (wrestool); Data and
# Music beside plx_karvel.exe found from another working folder, and both
# places named when neither has them; a bad command-line word said in a
# box; the launcher in a folder named in Japanese. Any failed check ends
# the script with 1.
#   scripts/windows-check.sh
#   KARVEL_STILLS=20,95,160,230   the stills' demo seconds
source "$(dirname "$0")/usage.sh"
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
export WINEDEBUG=-all WINEPREFIX=${WINEPREFIX:-$HOME/.wine-karvel}
wine=$(command -v wine || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)

if [ "${1:-}" != --on-private-display ]; then
  for file in build-windows/plx_karvel.exe build-windows/launcher.exe build-windows/stand_in.exe \
              build-windows/data/Data build-windows/data/Music build/plx_karvel; do
    [ -e "$file" ] || { echo "$file not found: run scripts/windows.sh first" >&2; exit 1; }
  done
  # Wine's desktop process stays on the display it was started on for as
  # long as the wine server runs: let the server of an earlier display end.
  "$wineserver" -w 2>/dev/null || true
  exec env -u DISPLAY scripts/with-display.sh "$0" --on-private-display
fi

export KARVEL_UNATTENDED=yes
failed=0
fail() { echo "FAILED: $*"; failed=1; }
seconds_since() { echo $(( $(date +%s) - $1 )); }
# The mean absolute difference of two pictures, of 65535.
mae() { compare -metric MAE "$1" "$2" null: 2>&1 | cut -d' ' -f1 || true; }
# One 8-bit level on average is far more than two llvmpipe renderings differ.
close_enough() { awk -v d="$1" 'BEGIN { exit !(d != "" && d + 0 <= 257) }'; }
# The largest difference between the samples of two 16-bit WAV files.
wav_difference() {
  paste <(od -An -v -j 44 -t d2 -w2 "$1") <(od -An -v -j 44 -t d2 -w2 "$2") |
    awk '{ d = $1 - $2; if (d < 0) d = -d; if (d > m) m = d } END { print m + 0 }'
}
# Waits up to $2 seconds for a file.
wait_for_file() { for _ in $(seq "$(( $2 * 10 ))"); do [ -e "$1" ] && return 0; sleep 0.1; done; return 1; }

check=build-windows/check
rm -rf "$check" && mkdir -p "$check"
cp build-windows/data/Data build-windows/data/Music "$check/"
cd "$check"
started=$(date +%s)
[ -d "$WINEPREFIX" ] || "$wine" wineboot -i >/dev/null 2>&1
exe=$root/build-windows/plx_karvel.exe

echo "-- plx_karvel.exe --help"
if "$wine" "$exe" --help >help.txt 2>/dev/null && grep -q '^usage: plx_karvel' help.txt; then
  echo "usage printed, exit 0"
else fail "--help"; fi

echo "-- stills, Wine against Linux (mean absolute difference of 65535)"
times=${KARVEL_STILLS:-20,95,160,230}
t=$(date +%s)
"$wine" "$exe" --stills "$times" --out win >stills.log 2>&1 || fail "--stills under Wine (stills.log)"
echo "Wine: $(seconds_since "$t") s"
"$root/build/plx_karvel" --stills "$times" --out lin >/dev/null 2>&1 || fail "--stills on Linux"
IFS=, read -ra seconds <<<"$times"
for i in "${!seconds[@]}"; do
  name=$(printf 'still-%02d.tga' "$i")
  d=$(mae "lin/$name" "win/$name")
  echo "$name (${seconds[$i]} s): $d"
  close_enough "$d" || fail "$name differs"
done

echo "-- plx_karvel.exe window stat pos355 to the end, Return pressed every second"
# The end is 8 s away: a demo that ends at once takes no picture, one that
# ignores the start second plays for minutes.
t=$(date +%s)
"$wine" "$exe" window stat pos355 >window.log 2>&1 &
demo_pid=$!
demo=$(timeout 60 xdotool search --sync --name '^Karvel by Plexmoth$' | head -n 1 || true)
while kill -0 "$demo_pid" 2>/dev/null && [ "$(seconds_since "$t")" -lt 120 ]; do
  # The window goes before the process does: a key that finds none is no failure.
  [ -z "$demo" ] || xdotool key --window "$demo" Return 2>/dev/null || true
  sleep 1
done
kill "$demo_pid" 2>/dev/null && fail "window pos355 still played after 120 s"
status=0; wait "$demo_pid" || status=$?
shots=(shot*.tga)
[ -e "${shots[0]}" ] || shots=()
echo "exit $status after $(seconds_since "$t") s, ${#shots[@]} screenshots"
[ "$status" = 0 ] || fail "window pos355 (window.log)"
[ "${#shots[@]}" -ge 4 ] || fail "window pos355 drew no frames for most of its 8 s"
for shot in "${shots[@]}"; do
  [ "$(stat -c %s "$shot")" = $(( 18 + 640 * 480 * 3 )) ] || fail "$shot is no 640x480 picture"
done
# The end screen fades out: the first picture is the bright one.
[ "${#shots[@]}" -eq 0 ] || awk -v m="$(convert "${shots[0]}" -format '%[fx:mean]' info:)" 'BEGIN { exit !(m > 0.05) }' ||
  fail "the first screenshot is black"
for line in "640x480x" " ver " "sofa: meshes"; do
  grep -qF -- "$line" PLX_Karvel.log || fail "PLX_Karvel.log lacks \"$line\""
done

echo "-- plx_karvel.exe window pos300: Right, Space, two screenshots while paused, Space, Escape"
# The player's trace on standard error tells each key's message; each key
# waits for the one before to be heard.
waits_for_line() {
  for _ in $(seq 600); do grep -q -- "$1" keys.log && return 0; sleep 0.1; done
  fail "no \"$1\" in keys.log"; return 1
}
t=$(date +%s)
KARVEL_PLAYER_TRACE=1 "$wine" "$exe" window pos300 >keys.log 2>&1 &
demo_pid=$!
demo=$(timeout 60 xdotool search --sync --name '^Karvel by Plexmoth$' | head -n 1 || true)
rm -f shot*.tga
if [ -n "$demo" ] && waits_for_line "message 6 300 364"; then
  xdotool key --window "$demo" Right 2>/dev/null
  waits_for_line "message 10 31"
  xdotool key --window "$demo" space 2>/dev/null
  waits_for_line "message 8"
  xdotool key --window "$demo" Return 2>/dev/null
  wait_for_file shot0000.tga 30 || fail "no screenshot while paused"
  xdotool key --window "$demo" Return 2>/dev/null
  wait_for_file shot0001.tga 30 || fail "no second screenshot while paused"
  xdotool key --window "$demo" space 2>/dev/null
  waits_for_line "message 9"
  xdotool key --window "$demo" Escape 2>/dev/null
fi
for _ in $(seq 300); do kill -0 "$demo_pid" 2>/dev/null || break; sleep 0.1; done
kill "$demo_pid" 2>/dev/null && fail "the demo did not end on Escape"
status=0; wait "$demo_pid" || status=$?
echo "exit $status after $(seconds_since "$t") s: $(grep -c '^player: message' keys.log) messages;" \
  "$(grep '^player: clock' keys.log | head -n 1)"
[ "$status" = 0 ] || fail "window pos300 with keys (keys.log)"
cmp -s shot0000.tga shot0001.tga && echo "two screenshots while paused: the same picture" ||
  echo "two screenshots while paused differ (not counted: seen now and then on Linux too)"
rm -f shot*.tga

echo "-- --capture without ffmpeg.exe: TGA frames and a WAV"
t=$(date +%s)
"$wine" "$exe" --capture cap.mp4 --from 20 --length 1 >capture.log 2>&1 || fail "--capture (capture.log)"
frames=$(ls cap/frame*.tga 2>/dev/null | wc -l)
wav=$(stat -c %s cap/sound.wav 2>/dev/null || echo 0)
echo "$frames frames, sound.wav $wav bytes, $(seconds_since "$t") s"
[ "$frames" = 30 ] && [ "$wav" = $(( 44 + 44100 * 4 )) ] || fail "capture output"
"$root/build/plx_karvel" --stills 20.5 --from 20 --out lin-still >/dev/null 2>&1 || fail "--stills 20.5 on Linux"
d=$(mae lin-still/still-00.tga cap/frame000015.tga)
echo "frame000015 against the Linux still at 20.5 s: $d"
close_enough "$d" || fail "the captured frame differs"
# The sound: the system's MP3 decoder against the Linux one, sample by sample.
"$root/build/plx_karvel" --capture lin-cap.mp4 --images --from 20 --length 1 >/dev/null 2>&1 ||
  fail "--capture --images on Linux"
d=$(wav_difference lin-cap/sound.wav cap/sound.wav)
echo "sound.wav against the Linux capture's: largest sample difference $d"
[ "$d" -le 16 ] || fail "the captured sound differs"

echo "-- --capture with a stand-in ffmpeg.exe on the PATH"
mkdir -p tools && cp "$root/build-windows/stand_in.exe" tools/ffmpeg.exe
tools="Z:$(pwd -P | tr / '\\')\\tools"
if WINEPATH=$tools "$wine" "$exe" --capture piped.mp4 --from 20 --length 0.2 >piped.log 2>&1 &&
   grep -q "bytes $(( 6 * 640 * 480 * 3 ))$" stand-in.txt && grep -q -- '-video_size 640x480' stand-in.txt; then
  echo "6 frames of 640x480 through the pipe, exit 0"
else fail "capture through ffmpeg.exe (piped.log, stand-in.txt)"; fi
rm -f stand-in.txt
if KARVEL_STAND_IN_EXIT=3 WINEPATH=$tools "$wine" "$exe" --capture failed.mp4 --from 20 --length 0.2 \
     >failed.log 2>&1; then fail "a failing ffmpeg.exe went unnoticed"
elif grep -q 'ffmpeg failed (exit status 3)' failed.log; then echo "a failing ffmpeg.exe: its exit status 3 reported"
else fail "a failing ffmpeg.exe (failed.log)"; fi

echo "-- the launcher"
# Its window, found by title; the dialog is black and borderless.
launcher_window() { timeout 60 xdotool search --sync --name '^Karvel Launcher$' | head -n 1; }
# start at 60, not full screen, then OK (Return).
# (xdotool's complaint about Wine's input focus is no failure.)
pick_and_start() {
  xdotool mousemove --window "$1" 120 40 click 1 2>/dev/null
  xdotool type --delay 100 60 2>/dev/null
  xdotool mousemove --window "$1" 20 64 click 1 2>/dev/null
  sleep 0.5
  xdotool key Return 2>/dev/null
}
display -window root -size 8x8 xc:'#3a6ea5' 2>/dev/null || true
mkdir -p stand-in && cp "$root/build-windows/launcher.exe" stand-in/
cp "$root/build-windows/stand_in.exe" stand-in/plx_karvel.exe
(cd stand-in && exec "$wine" launcher.exe >launcher.log 2>&1) &
launcher=$!
window=$(launcher_window)
if [ -n "$window" ]; then
  xdotool mousemove 0 0  # no tooltip in the picture
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$window")"
  import -window root -crop "$((WIDTH + 24))x$((HEIGHT + 24))+$((X - 12))+$((Y - 12))" +repage launcher.png
  # Against docs/windows.md's picture, taken here: Wine draws the same pixels
  # every time, and one label left out is 160 of 65535 away.
  d=$(mae launcher.png "$root/docs/launcher-windows.png")
  echo "opened: launcher.png, ${WIDTH}x${HEIGHT}, against docs/launcher-windows.png: $d"
  [ "${WIDTH}x${HEIGHT}" = 208x126 ] || fail "the launcher's window is ${WIDTH}x${HEIGHT}, not 208x126"
  awk -v d="$d" 'BEGIN { exit !(d != "" && d + 0 <= 64) }' ||
    fail "launcher.png differs from docs/launcher-windows.png by $d of 65535"
  pick_and_start "$window"
else fail "no launcher window"; fi
wait "$launcher" || fail "the launcher's exit status"
expected='\plx_karvel.exe pos60 res640x480x32 window'
if wait_for_file stand-in/stand-in.txt 20 && grep -qF -- "$expected" stand-in/stand-in.txt; then
  echo "OK started: $(head -n 1 stand-in/stand-in.txt)"
else fail "the launcher's command line (stand-in/stand-in.txt)"; fi

# The launcher in folder $1 picks start 60 and a window, starts the demo
# and ends; the demo's window.
launch_demo() {
  (cd "$1" && exec "$wine" launcher.exe >launcher.log 2>&1) &
  local launcher=$! window
  window=$(launcher_window)
  [ -n "$window" ] && pick_and_start "$window"
  wait "$launcher" || fail "the launcher's exit status in $1 ($1/launcher.log)"
  timeout 60 xdotool search --sync --name '^Karvel by Plexmoth$' | head -n 1 || true
}
# Escape, then the demo's window gone.
end_demo() {
  xdotool key --window "$1" Escape 2>/dev/null
  for _ in $(seq 100); do xdotool search --name '^Karvel by Plexmoth$' >/dev/null || break; sleep 0.2; done
}

cp "$root/build-windows/launcher.exe" "$exe" .
demo=$(launch_demo .)
if [ -n "$demo" ]; then
  sleep 5
  import -window "$demo" demo.png
  eval "$(xdotool getwindowgeometry --shell "$demo")"
  [ "${WIDTH}x${HEIGHT}" = 640x480 ] || fail "the demo's window is ${WIDTH}x${HEIGHT}, not 640x480"
  end_demo "$demo"
  if xdotool search --name '^Karvel by Plexmoth$' >/dev/null; then fail "the demo did not end on Escape"
  else echo "the demo started in a ${WIDTH}x${HEIGHT} window (demo.png) and ended on Escape"; fi
else fail "the launcher started no demo"; fi

echo "-- resources: icon, version and manifest in both programs"
for program in plx_karvel launcher; do
  listing=$(wrestool -l "$root/build-windows/$program.exe" 2>&1 || true)
  missing=()
  for kind in "type=14" "type=16" "type=24"; do grep -q -- "--$kind " <<<"$listing" || missing+=("$kind"); done
  version=$(wrestool -x -R --type=16 "$root/build-windows/$program.exe" 2>/dev/null | strings -e l |
            grep -A1 '^ProductVersion$' | tail -n 1 || true)
  if [ "${#missing[@]}" = 0 ] && [ -n "$version" ]; then echo "$program.exe: group icon, version $version, manifest"
  else fail "$program.exe lacks the resources ${missing[*]} ($listing)"; fi
done

echo "-- Data and Music beside plx_karvel.exe, started from another working folder"
mkdir -p beside elsewhere alone
cp "$exe" Data Music beside/
cp "$exe" alone/
t=$(date +%s)
status=0
(cd elsewhere && "$wine" ../beside/plx_karvel.exe window nosound pos362 >../beside.log 2>&1) || status=$?
if [ "$status" = 0 ] && [ -z "$(ls elsewhere)" ]; then echo "played to its end from elsewhere, $(seconds_since "$t") s"
else fail "Data beside the exe from another folder: exit $status (beside.log)"; fi
status=0
(cd elsewhere && "$wine" ../alone/plx_karvel.exe window >../alone.log 2>&1) || status=$?
if [ "$status" = 1 ] && grep -q 'beside plx_karvel.exe (in ' alone.log && grep -q 'nor in the working folder ' alone.log &&
   grep -q 'Karvel zip' alone.log; then echo "neither has Data: both places named, exit 1"
else fail "neither place has Data: exit $status (alone.log)"; fi

echo "-- a bad command-line word is said in a box"
for run in "plx_karvel.exe posabc:Karvel" "launcher.exe window:Karvel launcher"; do
  command=${run%%:*} title=${run#*:}
  (unset KARVEL_UNATTENDED; exec "$wine" "$root/build-windows/${command%% *}" ${command#* } >box.log 2>&1) &
  box_pid=$!
  box=$(timeout 30 xdotool search --sync --name "^$title\$" | head -n 1 || true)
  if [ -n "$box" ]; then xdotool key --window "$box" Return 2>/dev/null; else kill "$box_pid" 2>/dev/null; fi
  status=0; wait "$box_pid" || status=$?
  if [ -n "$box" ] && [ "$status" = 2 ]; then echo "$command: a box titled \"$title\", exit 2"
  else fail "$command: no box (exit $status, box.log)"; fi
done

echo "-- the launcher in a folder named in Japanese"
japanese=$'\u30ab\u30eb\u30f4\u30a7\u30eb'
mkdir -p "$japanese"
cp "$root/build-windows/launcher.exe" "$exe" Data Music "$japanese/"
demo=$(launch_demo "$japanese")
if [ -n "$demo" ]; then
  end_demo "$demo"
  echo "the launcher in $japanese started the demo, which found its Data there"
else fail "the launcher in $japanese started no demo ($japanese/launcher.log)"; fi

"$wineserver" -w 2>/dev/null || true
echo "Wine checks: $(seconds_since "$started") s"
[ "$failed" = 0 ] && echo "all Wine checks passed"
exit "$failed"
