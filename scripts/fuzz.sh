#!/usr/bin/env bash
# Runs every fuzz target for SECONDS each (default 60), as many at a time
# as there are processors, starting from the data kit's seeds and the corpus of earlier runs in
# build-fuzz/corpus. The fuzz build (clang, libFuzzer, ASan and UBSan) lives
# in build-fuzz; the data kit that writes the seeds comes from build/.
#   scripts/fuzz.sh [SECONDS] [TARGET...]      e.g. scripts/fuzz.sh 30 scene model
# A crash, hang, leak, sanitizer report or broken invariant stops with exit
# code 1 and leaves the input in build-fuzz/artifacts; each target's log is
# in build-fuzz/logs. The last line per target gives its executions.
# KARVEL_FUZZ_RUNS=N also stops each target after N executions.
#   scripts/fuzz.sh --build-only [TARGET...]   builds, runs nothing
#   scripts/fuzz.sh --no-build [SECONDS] [TARGET...]   runs what is built
source "$(dirname "$0")/usage.sh"
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/step-options.sh "$@"
set -- "${step_words[@]}"
seconds=60
if [ $run = yes ]; then
  seconds=${1:-60}
  shift || true
fi
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(archive bmp font timing scene keyframer model command_line)

if [ $build = yes ]; then
  scripts/setup.sh karvel-data >/dev/null
  cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKARVEL_TESTS=OFF -DKARVEL_FUZZ=ON \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
  cmake --build build-fuzz -j "$(nproc)" --target $(printf '%s_fuzz ' "${targets[@]}") >/dev/null
fi
[ $run = yes ] || exit 0

build/karvel-data seeds build-fuzz/seeds
mkdir -p build-fuzz/corpus build-fuzz/artifacts build-fuzz/logs

limit=()
[ -z "${KARVEL_FUZZ_RUNS:-}" ] || limit=(-runs="$KARVEL_FUZZ_RUNS")

# Runs one target; its verdict goes to build-fuzz/logs/TARGET.result.
fuzz_one() {
  local target=$1 corpus=build-fuzz/corpus/$1 log=build-fuzz/logs/$1.log
  local result=build-fuzz/logs/$1.result
  mkdir -p "$corpus"
  # -timeout: a hang is an input that takes half a minute. Large legal
  # pictures take a second or two in this instrumented build, and several
  # times that on a machine busy with other work.
  # The targets work in an empty folder of their own, so every path given
  # to them is absolute.
  if nice -n 10 "$PWD/build-fuzz/fuzz/${target}_fuzz" "$PWD/$corpus" "$PWD/build-fuzz/seeds/$target" \
      -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$PWD/build-fuzz/artifacts/$target-" "${limit[@]}" >"$log" 2>&1; then
    local runs time
    runs=$(grep -a '^stat::number_of_executed_units' "$log" | awk '{print $2}')
    time=$(grep -a -o 'Done [0-9]* runs in [0-9]* second' "$log" | awk '{print $5}')
    echo "$target: ${runs:-?} executions in ${time:-?} s, no report" >"$result"
  else
    { echo "$target: FAILED (see $log and build-fuzz/artifacts)"
      grep -a -m 5 -E 'ERROR|invariant broken|SUMMARY' "$log" || true; } >"$result"
  fi
}

# One target per processor at a time (each fuzzer uses one); the verdicts
# are printed in the order of the targets.
running=0
for target in "${targets[@]}"; do
  rm -f "build-fuzz/logs/$target.result"
  if [ $running -ge "$(nproc)" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  fuzz_one "$target" &
  running=$((running + 1))
done
wait
failed=0
for target in "${targets[@]}"; do
  if [ -f "build-fuzz/logs/$target.result" ]; then
    cat "build-fuzz/logs/$target.result"
    grep -q FAILED "build-fuzz/logs/$target.result" && failed=1
  else
    echo "$target: FAILED (no verdict; see build-fuzz/logs/$target.log)"
    failed=1
  fi
done
exit $failed
