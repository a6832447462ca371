#!/usr/bin/env bash
# Builds the Qt-free layers (core, platform, scheme) and their tests for Windows with mingw-w64,
# and runs the tests under wine in a wine prefix of the build's own, made here on first use.
set -euo pipefail
cd "$(dirname "$0")/.."
export WINEPREFIX="$PWD/build/windows/wine"
# No console noise, and no offer to install wine's .NET and HTML engines.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p build/windows
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot --init >/dev/null 2>&1
fi
# The prefix's registry is written when its server ends; one server serves every test.
trap 'wineserver -k 2>/dev/null || true' EXIT
bash tools/build.sh windows
printf 'test executables built with %s:\n' "$(x86_64-w64-mingw32-g++-posix --version | head -1)"
find build/windows/tests -maxdepth 1 -name '*.exe' -printf '  %f\n' | sort
ctest --preset windows -j "$(nproc)"
