#!/usr/bin/env bash
# Builds the release configuration and makes the Debian package of it in build/package/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash tools/build.sh release
cpack --config build/release/CPackConfig.cmake -B build/package >/dev/null
ls build/package/*.deb
