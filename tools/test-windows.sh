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
# clang-tidy on the code only Windows compiles, with mingw-w64's C++ library (clang takes the
# target from the compiler's name in the build's commands).
gcc_root="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")"
tidy_log=build/windows/clang-tidy.log
git ls-files 'platform/windows/*.cpp' |
  xargs -r -P "$(nproc)" -n 4 clang-tidy -p build/windows --quiet --extra-arg=-nostdinc++ \
    --extra-arg=-isystem"$gcc_root/include/c++" \
    --extra-arg=-isystem"$gcc_root/include/c++/x86_64-w64-mingw32" >"$tidy_log" 2>&1 || true
if grep -E ': (error|warning):' "$tidy_log"; then
  echo "clang-tidy found the problems above in the Windows code"
  exit 1
fi
printf 'test executables built with %s:\n' "$(x86_64-w64-mingw32-g++-posix --version | head -1)"
find build/windows/tests -maxdepth 1 -name '*.exe' -printf '  %f\n' | sort
ctest --preset windows -j "$(nproc)"
