#!/usr/bin/env bash
# Sets everything up, builds, and runs every test (under Xvfb when there
# is no display). Boxes answer themselves: no test waits for a person.
# Arguments go to ctest. The sanitizer build of the suite and the fuzz
# targets have scripts of their own (scripts/sanitizer-tests.sh,
# scripts/fuzz.sh, scripts/sanitized-demo.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export KARVEL_UNATTENDED=yes
scripts/with-display.sh ctest --test-dir build --output-on-failure -j "$(nproc)" "$@"
