#!/usr/bin/env bash
# Installs the Debian packages Karvel needs (only the missing ones) and
# builds into build/: the given targets, or everything. Safe to run again
# and again.
#   scripts/setup.sh [TARGET...]      e.g. scripts/setup.sh plx_karvel karvel-data
source "$(dirname "$0")/usage.sh"
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev fonts-liberation
  libgl-dev libgles-dev libgl1-mesa-dri libglx-mesa0
  libfltk1.3-dev libmp3lame-dev
  libgtest-dev
  # tests only: headless runs, pictures, and independent 3DS readers with
  # their sample files
  xvfb xauth x11-utils xdotool imagemagick assimp-utils assimp-testmodels lib3ds-dev
  # tests only: an X server whose display mode can be switched, and xrandr
  xserver-xorg-video-dummy x11-xserver-utils
  ccache ffmpeg
  # split captures (scripts/capture-split.sh): GNU parallel, and ssh for
  # other machines (its test starts an sshd of its own on 127.0.0.1)
  parallel openssh-client openssh-server
  clang libclang-rt-14-dev
)

scripts/install-packages.sh "${packages[@]}"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKARVEL_TESTS=ON \
  ${KARVEL_ASAN_TESTS:+-DKARVEL_ASAN_TESTS=$KARVEL_ASAN_TESTS} >/dev/null
if [ $# -gt 0 ]; then
  cmake --build build -j "$(nproc)" --target "$@"
else
  cmake --build build -j "$(nproc)"
fi
