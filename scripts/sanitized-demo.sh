#!/usr/bin/env bash
# The whole demo, from its start to its end on the fixed time base, under
# AddressSanitizer (with leak checks) and UBSan: a recorded run of small
# image frames by the plx_karvel of build-asan, on the data kit's data. Any
# sanitizer report fails the run.
#   scripts/sanitized-demo.sh [FPS] [WxH]      (default 10 and 160x120)
source "$(dirname "$0")/usage.sh"
set -euo pipefail
cd "$(dirname "$0")/.."
fps=${1:-10}
size=${2:-160x120}

scripts/setup.sh karvel-data >/dev/null
source scripts/sanitizer-env.sh
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKARVEL_TESTS=ON -DKARVEL_ASAN=ON >/dev/null
cmake --build build-asan -j "$(nproc)" --target plx_karvel >/dev/null
mkdir -p build-asan/demo
build/karvel-data build build-asan/demo >/dev/null

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
start=$(date +%s)
(cd build-asan/demo && ../plx_karvel --capture "$out/demo.mp4" --images --fps "$fps" --size "$size")
frames=$(find "$out/demo" -name 'frame*.tga' | wc -l)
echo "The whole demo under ASan and UBSan: $frames frames at $fps fps in $(( $(date +%s) - start )) s, no report"
