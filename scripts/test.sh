#!/usr/bin/env bash
# Sets everything up, builds, and runs every test (under Xvfb when there
# is no display). Boxes answer themselves: no test waits for a person.
# Then the same suite again under AddressSanitizer (leak checks on) and
# UBSan in build-asan, and each fuzz target for a few seconds from the data
# kit's seeds in build-fuzz.
# Arguments go to ctest (both suites).
#   KARVEL_FUZZ_SECONDS=N   seconds per fuzz target (default 10)
#   KARVEL_SANITIZERS=no    the plain suite only
#   scripts/test.sh [CTEST-ARGUMENT...]      e.g. scripts/test.sh -R Sofa
source "$(dirname "$0")/usage.sh"
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)
scripts/setup.sh
export KARVEL_UNATTENDED=yes
scripts/with-display.sh ctest --test-dir build --output-on-failure -j "$(nproc)" "$@"
[ "${KARVEL_SANITIZERS:-yes}" != no ] || exit 0

echo "== The suite under AddressSanitizer and UBSan (build-asan)"
scripts/sanitizer-tests.sh "$@"
echo "== Each fuzz target for ${KARVEL_FUZZ_SECONDS:-10} s (build-fuzz)"
scripts/fuzz.sh "${KARVEL_FUZZ_SECONDS:-10}"
echo "== All tests passed in $(( $(date +%s) - start )) s"
