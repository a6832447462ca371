#!/usr/bin/env bash
# Builds the program alone and makes its Debian package in build/package/. Two runs on one commit
# make the same bytes: the files' times are the last commit's.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash tools/build.sh package
SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || date +%s)}"
export SOURCE_DATE_EPOCH
cpack --config build/package/CPackConfig.cmake -B build/package/out >/dev/null
ls build/package/out/*.deb
