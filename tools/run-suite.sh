#!/usr/bin/env bash
# Installs what is missing, builds and runs the suite on this system, whichever Debian release it
# is. With --checks it also checks formatting, layering, the JavaScript (tools/js), the Python
# (flake8) and clang-tidy, runs the logic tests under the address and undefined-behaviour
# sanitizers and each fuzz target for a short time (none of these depends on Qt or the release,
# and the project's configuration is written for the clang tools of Debian 12), and a drawing
# application's save and open in the whole program built with AddressSanitizer.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
fuzz_seconds="${VELATRIX_FUZZ_SECONDS:-20}"
checks=0
[ "${1:-}" != --checks ] || checks=1

step() { printf '\n== %s (at %d s)\n' "$*" "$SECONDS"; }

bash tools/install-deps.sh

step "$(. /etc/os-release && echo "$PRETTY_NAME"), Qt $(qtpaths6 --qt-query QT_VERSION), $(g++ --version | head -1)"

if [ "$checks" -eq 1 ]; then
  sources=$(git ls-files '*.cpp' '*.h')

  step "format"
  # shellcheck disable=SC2086
  clang-format --dry-run --Werror $sources

  step "layers"
  bash tools/check-layers.sh

  step "JavaScript: the prologue cases under node, eslint, prettier"
  bash tools/js/check.sh

  step "Python: flake8"
  flake8 tests bench
fi

step "build (warnings are errors)"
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

step "tests: logic, widgets, end to end"
ctest --preset release
