#!/usr/bin/env bash
# The Debian package: builds plx_karvel, launcher and karvel-data for
# release into build-release/ (Debian's hardening flags), makes the data and
# the icon with the data kit, stages the package's files and writes
# OUT_DIR/karvel_VERSION_amd64.deb (OUT_DIR: build-release by default;
# VERSION from scripts/version.sh). Prints the package's name.
#   scripts/deb.sh [OUT_DIR]
source "$(dirname "$0")/usage.sh"
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(mkdir -p "${1:-build-release}" && cd "${1:-build-release}" && pwd)

scripts/install-packages.sh build-essential cmake pkg-config libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev \
  libsdl2-image-dev libgl-dev libfltk1.3-dev libmp3lame-dev ccache dpkg-dev
version=$(scripts/version.sh)
build=build-release
# Debian's hardening flags, and symbols bound at start (read-only
# relocations whole).
export DEB_BUILD_MAINT_OPTIONS=hardening=+bindnow
flags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
cmake -S . -B $build -DCMAKE_BUILD_TYPE=Release -DKARVEL_TESTS=OFF -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build $build -j "${KARVEL_JOBS:-2}" --target plx_karvel launcher karvel-data >/dev/null

# The data and the icon, made again only when the data kit changed.
data=$build/data
stamp="$data/.karvel-data.sha256"
kit=$(sha256sum $build/karvel-data | cut -d' ' -f1)
if [ ! -f "$data/Data" ] || [ ! -f "$data/Music" ] || [ "$(cat "$stamp" 2>/dev/null)" != "$kit" ]; then
  rm -rf "$data"
  mkdir -p "$data"
  $build/karvel-data build "$data" >/dev/null
  $build/karvel-data icon "$data/icon"
  echo "$kit" > "$stamp"
fi

# The package's tree, root owned (dpkg-deb sets the owners).
root=$build/deb/root
rm -rf "$root"
id=org.karvel.Karvel
install -d "$root/DEBIAN" "$root/usr/games" "$root/usr/share/games/karvel" "$root/usr/share/man/man6" \
  "$root/usr/share/doc/karvel" "$root/usr/share/applications" "$root/usr/share/metainfo"
for program in plx_karvel launcher; do
  install -m 755 "$build/$program" "$root/usr/games/"
  strip --strip-unneeded --remove-section=.comment --remove-section=.note "$root/usr/games/$program"
  gzip -9n < "packaging/linux/$program.6" > "$root/usr/share/man/man6/$program.6.gz"
done
install -m 644 "$data/Data" "$data/Music" "$root/usr/share/games/karvel/"
for png in "$data"/icon/karvel-*.png; do
  size=$(basename "$png" .png)
  size=${size#karvel-}
  install -D -m 644 "$png" "$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
done
install -m 644 packaging/linux/$id.desktop "$root/usr/share/applications/"
date=$(git log -1 --format=%cd --date=format:%Y-%m-%d)
sed -e "s/@VERSION@/$version/" -e "s/@DATE@/$date/" packaging/linux/$id.metainfo.xml.in \
  > "$root/usr/share/metainfo/$id.metainfo.xml"
install -m 644 packaging/linux/copyright "$root/usr/share/doc/karvel/"
maintainer=$(sed -n 's/^Maintainer: //p' packaging/linux/control.in)
printf 'karvel (%s) unstable; urgency=medium\n\n  * Built from commit %s.\n\n -- %s  %s\n' \
  "$version" "$(git rev-parse --short HEAD)" "$maintainer" "$(git log -1 --format=%cD)" |
  gzip -9n > "$root/usr/share/doc/karvel/changelog.gz"
chmod -R u=rwX,go=rX "$root/usr"

# The libraries the programs need, as Debian names them.
shlibs=$(mktemp -d)
mkdir "$shlibs/debian"
printf 'Source: karvel\n\nPackage: karvel\nArchitecture: amd64\n' > "$shlibs/debian/control"
depends=$(cd "$shlibs" && dpkg-shlibdeps -O "$OLDPWD/$root/usr/games/plx_karvel" "$OLDPWD/$root/usr/games/launcher" |
  sed -n 's/^shlibs:Depends=//p')
rm -rf "$shlibs"
size=$(du -sk --apparent-size "$root/usr" | cut -f1)
sed -e "s/@VERSION@/$version/" -e "s/@SIZE@/$size/" -e "s/@DEPENDS@/$depends/" packaging/linux/control.in \
  > "$root/DEBIAN/control"
(cd "$root" && find usr -type f -print0 | sort -z | xargs -0 md5sum) > "$root/DEBIAN/md5sums"
chmod 644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"

package="$out/karvel_${version}_amd64.deb"
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct) dpkg-deb --root-owner-group -Zxz --build "$root" "$package" >/dev/null
echo "$package"
