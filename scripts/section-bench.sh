#!/usr/bin/env bash
# The section benchmark: builds what it needs, makes the data into
# build/demo and plays every section there for a fixed number of frames,
# headless. Extra words go to section_bench (--frames N, --json FILE).
#   scripts/section-bench.sh [--frames N] [--json FILE] [--compare OLD.json]
source "$(dirname "$0")/usage.sh"
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh section_bench karvel-data >/dev/null
mkdir -p build/demo
build/karvel-data build build/demo >/dev/null
cd build/demo
exec ../section_bench "$@"
