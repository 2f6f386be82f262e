#!/usr/bin/env bash
# The whole test suite again, built with AddressSanitizer (leak checks on)
# and UBSan into build-asan: every test program, and the plx_karvel and
# karvel-data the tests start, stop at the first report. Extra arguments go
# to ctest. Run by scripts/test.sh after the normal suite.
#   scripts/sanitizer-tests.sh [--build-only | --no-build] [CTEST ARGS...]
source "$(dirname "$0")/usage.sh"
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/step-options.sh "$@"
set -- "${step_words[@]}"
# The build lists each program's tests by running it, so the options apply from here on.
source scripts/sanitizer-env.sh
if [ $build = yes ]; then
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKARVEL_TESTS=ON -DKARVEL_ASAN=ON >/dev/null
  cmake --build build-asan -j "$(nproc)"
fi
[ $run = yes ] || exit 0
export KARVEL_UNATTENDED=yes
scripts/with-display.sh ctest --test-dir build-asan --output-on-failure -j "$(nproc)" "$@"
