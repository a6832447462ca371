#!/usr/bin/env bash
# Builds the program alone and makes its Debian package in build/package/. Two clean clones of one
# commit make the same bytes: every time the package holds is the last commit's.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || date +%s)}"
export SOURCE_DATE_EPOCH
# Qt's resource compiler writes that time for every file it takes in; a build folder left by an
# earlier commit would keep that commit's time, so the package is built from nothing.
rm -rf build/package
bash tools/build.sh package
cpack --config build/package/CPackConfig.cmake -B build/package/out >/dev/null
ls build/package/out/*.deb
