#!/usr/bin/env bash
# Checks the program's JavaScript and its own pages: the page's script against the directive
# prologue cases under node, then the linter and the formatter, which tools/install-deps.sh installs into build/js-tools.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
tools="$root/build/js-tools/node_modules"
mapfile -t files < <(git ls-files --cached --others --exclude-standard '*.js' '*.mjs' '*.cjs')
# The pages the program writes itself, besides their scripts.
mapfile -t pages < <(git ls-files --cached --others --exclude-standard 'resources/pages/*.html' \
  'resources/pages/*.css')

# The runner's report only where a case fails: it names every case.
if ! report=$(node --test tests/scheme/directive_prologue_test.mjs 2>&1); then
  echo "$report"
  exit 1
fi
# The linter's configuration finds its packages through NODE_PATH: they live in the build folder.
NODE_PATH="$tools" "$tools/.bin/eslint" --config tools/js/eslint.config.cjs --max-warnings 0 \
  "${files[@]}"
"$tools/.bin/prettier" --config tools/js/prettier.config.json --check --log-level warn "${files[@]}" \
  "${pages[@]}"
echo "$((${#files[@]} + ${#pages[@]})) files: the prologue cases pass, eslint and prettier find nothing"
