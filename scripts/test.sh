#!/usr/bin/env bash
# Sets everything up, builds, and runs every test (under Xvfb when there
# is no display). Boxes answer themselves: no test waits for a person.
# Then the same suite again under AddressSanitizer (leak checks on) and
# UBSan in build-asan, and each fuzz target for a few seconds from the data
# kit's seeds in build-fuzz.
#
# The suites spend much of their time waiting for the programs they start,
# so the next build runs beside each suite, at a lower priority: the
# sanitizer build beside the plain suite, the fuzz build beside the
# sanitizer suite. Their output goes to build-logs/ and is shown when they
# fail. The time of each step is printed at the end.
#
# Arguments go to ctest (both suites).
#   KARVEL_FUZZ_SECONDS=N   seconds per fuzz target (default 10)
#   KARVEL_SANITIZERS=no    the plain suite only
#   scripts/test.sh [CTEST-ARGUMENT...]      e.g. scripts/test.sh -R Sofa
source "$(dirname "$0")/usage.sh"
set -euo pipefail
cd "$(dirname "$0")/.."

start=$(date +%s)
steps=()
step_start=$start
step_done() {
  local now
  now=$(date +%s)
  steps+=("$(printf '%-44s %5d s' "$1" $((now - step_start)))")
  step_start=$now
}
summary() {
  echo "== Time of each step"
  printf '   %s\n' "${steps[@]}"
  echo "   $(printf '%-44s %5d s' "in all" $(( $(date +%s) - start )))"
}

background=()
# A build left running when this script ends goes with all its compilers:
# each runs in a process group of its own.
trap 'for job in "${background[@]}"; do kill -- "-$job" 2>/dev/null || true; done' EXIT
mkdir -p build-logs
# Starts a build beside the running suite; its log is build-logs/NAME.log.
start_build() {
  local name=$1
  shift
  setsid nice -n 10 "$@" >"build-logs/$name.log" 2>&1 &
  background+=($!)
}
# Waits for the build started last; shows its log when it failed.
wait_build() {
  local name=$1
  if ! wait "${background[-1]}"; then
    echo "== The $name build failed (build-logs/$name.log):"
    tail -n 60 "build-logs/$name.log"
    exit 1
  fi
}

sanitizers=${KARVEL_SANITIZERS:-yes}
# asan_tests run in build-asan with the rest of the suite; the plain tree
# builds them only for a plain suite alone.
if [ "$sanitizers" = no ]; then export KARVEL_ASAN_TESTS=ON; else export KARVEL_ASAN_TESTS=OFF; fi
scripts/setup.sh
step_done "set-up and the plain build (build)"
[ "$sanitizers" = no ] || start_build sanitizer scripts/sanitizer-tests.sh --build-only

export KARVEL_UNATTENDED=yes
echo "== The suite (build)"
scripts/with-display.sh ctest --test-dir build --output-on-failure -j "$(nproc)" "$@"
step_done "the plain suite"
if [ "$sanitizers" = no ]; then
  summary
  exit 0
fi

wait_build sanitizer
step_done "the rest of the sanitizer build (build-asan)"
start_build fuzz scripts/fuzz.sh --build-only
echo "== The suite under AddressSanitizer and UBSan (build-asan)"
scripts/sanitizer-tests.sh --no-build "$@"
step_done "the sanitizer suite"
wait_build fuzz
step_done "the rest of the fuzz build (build-fuzz)"
echo "== Each fuzz target for ${KARVEL_FUZZ_SECONDS:-10} s (build-fuzz)"
scripts/fuzz.sh --no-build "${KARVEL_FUZZ_SECONDS:-10}"
step_done "the fuzz pass"
summary
echo "== All tests passed in $(( $(date +%s) - start )) s"
