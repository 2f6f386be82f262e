#!/usr/bin/env bash
# Prints the release's version, made from `git describe --tags --always`
# in a form every release and Debian take: a leading "v" dropped, "-" made
# "+" ("1.2-5-gabc1234" becomes "1.2+5+gabc1234"). Without a tag it is
# 0+git, the commit's date and its short id ("0+git20261218.7f0631b"), so
# that later commits sort later.
#   scripts/version.sh
source "$(dirname "$0")/usage.sh"
set -euo pipefail
cd "$(dirname "$0")/.."
described=$(git describe --tags --always)
if git describe --tags --abbrev=0 >/dev/null 2>&1 && [[ $described =~ ^v?[0-9] ]]; then
  version=${described#v}
  version=${version//-/+}
else
  version="0+git$(git log -1 --format=%cd --date=format:%Y%m%d).$described"
fi
version=$(printf '%s' "$version" | tr -c 'A-Za-z0-9.+~' '.')
echo "$version"
