#!/usr/bin/env bash
# Installs what is missing, builds and runs every check and test on each Debian release the program
# supports: 12 (Qt 6.4) and 13 (Qt 6.8), and 13-backports: Debian 13's build run on the newer
# Qt WebEngine of its backports, which its users may install. The release this machine runs is
# tested here; another one in a root of that release that tools/debian-root.sh makes once and
# keeps in the build folder. Formatting, layering, clang-tidy, the sanitizers and the fuzz targets
# run with Debian 12.
#
#   VELATRIX_TEST_DEBIAN=12 bash tools/test.sh        # one release only
#   VELATRIX_TEST_DEBIAN=testing bash tools/test.sh   # Debian testing, the next release's Qt
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
releases="${VELATRIX_TEST_DEBIAN:-12 13 13-backports}"
here="$(cut -d. -f1 /etc/debian_version 2>/dev/null || true)"

for release in $releases; do
  printf '\n==== Debian %s\n' "$release"
  started=$SECONDS
  suite=(bash tools/run-suite.sh)
  [ "$release" != 12 ] || suite+=(--checks)
  [ "${release%-backports}" = "$release" ] || suite+=(--backports-engine)
  if [ "$release" = "$here" ]; then
    "${suite[@]}"
  else
    bash tools/debian-root.sh "$release" "${suite[@]}"
  fi
  printf '\n==== Debian %s: every test passed in %d s\n' "$release" $((SECONDS - started))
done
