#!/usr/bin/env bash
# Sets everything up, builds, and runs every test (under Xvfb when there
# is no display). Boxes answer themselves: no test waits for a person.
# Then the same suite again under AddressSanitizer and UBSan (build-asan),
# and every fuzz target for a few seconds (build-fuzz; KARVEL_FUZZ_SECONDS,
# default 10). Arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export KARVEL_UNATTENDED=yes
scripts/with-display.sh ctest --test-dir build --output-on-failure -j "$(nproc)" "$@"
scripts/sanitizer-tests.sh "$@"
scripts/fuzz.sh "${KARVEL_FUZZ_SECONDS:-10}"
