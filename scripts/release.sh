#!/usr/bin/env bash
# Makes the three releases of one version (scripts/version.sh) into
# release/: the Debian package karvel_VERSION_amd64.deb (scripts/deb.sh),
# the Windows zip karvel-windows-VERSION.zip (scripts/windows.sh) and the
# browser's folder as karvel-web-VERSION.tar.gz (scripts/web.sh), then
# lists them with their sizes.
#   scripts/release.sh
source "$(dirname "$0")/usage.sh"
set -euo pipefail
cd "$(dirname "$0")/.."
version=$(scripts/version.sh)
out=release
rm -rf "$out"
mkdir -p "$out"

echo "== Karvel $version: the Debian package"
scripts/deb.sh "$out" >/dev/null
echo "== the Windows zip"
scripts/windows.sh
cp build-windows/karvel-windows.zip "$out/karvel-windows-$version.zip"
echo "== the browser's folder"
scripts/web.sh
# The same bytes for the same commit: names sorted, the commit's time,
# no owners.
tar --create --gzip --file "$out/karvel-web-$version.tar.gz" --directory build-web \
  --exclude=.karvel-data.sha256 --transform "s,^site,karvel-web-$version," \
  --sort=name --mtime="@$(git log -1 --format=%ct)" --owner=0 --group=0 --numeric-owner site
echo "== release/"
(cd "$out" && ls -l --time-style=+ ./* | awk '{ printf "%10d  %s\n", $5, $NF }' | sed 's,\./,,')
