#!/usr/bin/env bash
# The Debian package as a user meets it: builds it (scripts/deb.sh), checks
# it with lintian (no error allowed), desktop-file-validate and appstreamcli
# validate, installs it with apt-get, plays "plx_karvel window pos355" to
# its end from /tmp on a private X server, records a second with the
# soundtrack in an empty folder, and removes it, checking that none of its
# files stays. It installs into this machine: meant for CI's
# throwaway container (or a machine where that is wanted).
#   scripts/deb-check.sh
source "$(dirname "$0")/usage.sh"
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh lintian desktop-file-utils appstream xvfb xauth x11-utils
package=$(scripts/deb.sh)
echo "== $package: $(du -h "$package" | cut -f1)"

echo "== lintian"
lintian --fail-on error --info "$package" || { echo "lintian found errors" >&2; exit 1; }
workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT
dpkg-deb -x "$package" "$workdir"
echo "== desktop-file-validate"
desktop-file-validate "$workdir"/usr/share/applications/*.desktop
echo "== appstreamcli validate"
appstreamcli validate --no-net "$workdir"/usr/share/metainfo/*.metainfo.xml

echo "== install"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "$package" >/dev/null
files=$(dpkg -L karvel)
echo "== play: plx_karvel window pos355 in /tmp"
start=$(date +%s)
(cd /tmp && KARVEL_UNATTENDED=yes timeout 300 "$OLDPWD/scripts/with-display.sh" /usr/games/plx_karvel window pos355) ||
  { echo "the installed demo did not play to its end (exit code $?)" >&2; exit 1; }
echo "   played to its end in $(( $(date +%s) - start )) s"
echo "== record: one second with the soundtrack, in an empty folder"
(cd "$workdir" && mkdir record && cd record && /usr/games/plx_karvel --capture clip.mp4 --images --from 355 --length 1 \
  >/dev/null 2>&1) && [ -s "$workdir/record/clip/sound.wav" ] ||
  { echo "the installed demo did not record its soundtrack" >&2; exit 1; }
echo "   $(ls "$workdir/record/clip" | grep -c '^frame') frames and sound.wav"

echo "== remove"
DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y -qq karvel >/dev/null
left=$(while read -r file; do [ -f "$file" ] && echo "$file"; done <<< "$files" || true)
[ -z "$left" ] || { echo "left behind after removal:" >&2; echo "$left" >&2; exit 1; }
echo "   removed, no file left"
