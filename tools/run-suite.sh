#!/usr/bin/env bash
# Installs what is missing, builds and runs the suite on this system, whichever Debian release it
# is. With --checks it also checks formatting, layering, the JavaScript (tools/js), the Python
# (flake8) and clang-tidy, runs the logic tests under the address and undefined-behaviour
# sanitizers, builds the logic layers for Windows and runs their tests under wine, and runs each
# fuzz target for a short time (none of these depends on Qt or the release, and the project's
# configuration is written for the clang tools of Debian 12), and a drawing application's save
# and open in the whole program built with AddressSanitizer.
#
# With --backports-engine (as root, in a root that tools/debian-root.sh N-backports makes) the
# program is built against the release's own Qt WebEngine, as the release's package of it is;
# then the engine is upgraded from the release's backports, as a user of that package may do, and
# the tests run that build, not rebuilt, on the newer engine.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
fuzz_seconds="${VELATRIX_FUZZ_SECONDS:-20}"
checks=0
backports_engine=0
for option in "$@"; do
  case "$option" in
    --checks) checks=1 ;;
    --backports-engine) backports_engine=1 ;;
    *)
      echo "run-suite: unknown option $option (--checks, --backports-engine)" >&2
      exit 2
      ;;
  esac
done

step() { printf '\n== %s (at %d s)\n' "$*" "$SECONDS"; }

# The engine the program is built against, and the one it runs on as it names it: which may be
# newer.
built_engine() {
  sed -n 's/^#define QTWEBENGINECORE_VERSION_STR "\(.*\)"$/\1/p' \
    "$(qtpaths6 --qt-query QT_INSTALL_HEADERS)/QtWebEngineCore/qtwebenginecoreversion.h"
}
running_engine() { build/release/velatrix --version | sed 1d | paste -sd '|' | sed 's/|/, /g'; }

bash tools/install-deps.sh

step "$(. /etc/os-release && echo "$PRETTY_NAME"), Qt $(qtpaths6 --qt-query QT_VERSION), $(g++ --version | head -1)"

if [ "$checks" -eq 1 ]; then
  sources=$(git ls-files '*.cpp' '*.h')

  step "format"
  # shellcheck disable=SC2086
  clang-format --dry-run --Werror $sources

  step "layers"
  bash tools/check-layers.sh

  step "JavaScript: eslint, prettier"
  bash tools/js/check.sh

  step "Python: flake8"
  flake8 tests bench
fi

if [ "$backports_engine" -eq 1 ]; then
  codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
  # A root copied from the release's own has the backports among its sources but not yet in
  # apt's lists.
  apt-get update -qq
  # Every package built from Qt WebEngine that is installed: each asks for the others at its own
  # version, so they move between the releases together.
  mapfile -t engine < <(dpkg-query -W -f='${db:Status-Abbrev} ${Package} ${source:Package}\n' |
    awk '$1 == "ii" && $3 == "qt6-webengine" { print $2 }')
  step "Qt WebEngine of Debian $codename to build against: ${engine[*]}"
  # A run before this one left the backports' engine here. Its headers, once replaced by the older
  # ones, look no newer to ninja than what was compiled against them, so the build starts afresh.
  if apt-get install --simulate --allow-downgrades "${engine[@]/%//$codename}" | grep -q '^Inst '; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --allow-downgrades "${engine[@]/%//$codename}"
    rm -rf build/release
  fi
fi

step "build (warnings are errors), against Qt WebEngine $(built_engine)"
bash tools/build.sh release

if [ "$checks" -eq 1 ]; then
  step "clang-tidy"
  tidy_log="build/clang-tidy.log"
  # Every source file of the program that the release build compiles.
  python3 - "$root" <<'PY' | xargs -P "$(nproc)" -n 4 clang-tidy -p build/release --quiet >"$tidy_log" 2>&1 || true
import json, os, sys
root = sys.argv[1]
for entry in json.load(open(os.path.join(root, "build/release/compile_commands.json"))):
    path = os.path.relpath(entry["file"], root)
    if path.split(os.sep)[0] in ("core", "platform", "scheme", "ui", "app"):
        print(path)
PY
  if grep -E ': (error|warning):' "$tidy_log"; then
    echo "clang-tidy found the problems above"
    exit 1
  fi

  step "sanitizers (address, undefined) on the logic tests"
  bash tools/build.sh sanitize
  ctest --preset sanitize

  step "the whole program with AddressSanitizer: a drawing saved and opened again"
  bash tools/build.sh asan
  # Qt WebEngine 6.4 deletes one of its own objects through a pointer of another size as a page
  # goes (in its teardown of the page's contents); that report is the engine's, the rest count.
  (cd tests/e2e && ASAN_OPTIONS=detect_leaks=0:new_delete_type_mismatch=0 VELATRIX_E2E_PATIENCE=3 \
    VELATRIX_EXE="$root/build/asan/velatrix" VELATRIX_BUILD="$root/build/release" \
    python3 -m unittest test_web_apps.WebAppsTest.test_a_drawing_is_saved_and_opened_again_and_again)

  step "Windows: the Qt-free layers built with mingw-w64, their tests under wine $(wine --version)"
  bash tools/test-windows.sh

  step "fuzz targets, ${fuzz_seconds}s each"
  bash tools/build.sh fuzz
  for target in build/fuzz/tests/fuzz/fuzz_*; do
    name="$(basename "$target")"
    corpus="build/fuzz/corpus/$name"
    mkdir -p "$corpus"
    # New inputs go to the build's corpus; the seeds in the tree are read too. The last status
    # line tells the coverage reached: "cov:" edges, "ft:" features, "corp:" inputs kept.
    "$target" -max_total_time="$fuzz_seconds" "$corpus" "tests/fuzz/corpus/$name" 2>&1 |
      grep -E '^#[0-9]+[[:space:]]+DONE' | sed "s/^/$name /"
  done
fi

if [ "$backports_engine" -eq 1 ]; then
  step "Qt WebEngine from $codename-backports, as a user upgrades it; the build stays as it is"
  built="$(mktemp)"
  trap 'rm -f "$built"' EXIT
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -t "$codename-backports" "${engine[@]}"
fi

step "tests: logic, widgets, end to end, on $(running_engine)"
ctest --preset release

# Had anything rebuilt the program, later tests would have run a build against the newer engine.
if [ "$backports_engine" -eq 1 ] && [ -n "$(find build/release -newer "$built" -name '*.o' -print -quit)" ]; then
  echo "run-suite: the build changed during the tests, against $codename-backports' engine" >&2
  exit 1
fi
