#!/usr/bin/env bash
# Checks the program's JavaScript and its own pages with the linter and the formatter, which
# tools/install-deps.sh installs into build/js-tools. (ctest runs the page's script against the
# prologue cases.)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
tools="$root/build/js-tools/node_modules"
mapfile -t files < <(git ls-files --cached --others --exclude-standard '*.js' '*.mjs' '*.cjs')
# The pages the program writes itself, besides their scripts.
mapfile -t pages < <(git ls-files --cached --others --exclude-standard 'resources/pages/*.html' \
  'resources/pages/*.css')

# The linter's configuration finds its packages through NODE_PATH: they live in the build folder.
NODE_PATH="$tools" "$tools/.bin/eslint" --config tools/js/eslint.config.cjs --max-warnings 0 \
  "${files[@]}"
"$tools/.bin/prettier" --config tools/js/prettier.config.json --check --log-level warn "${files[@]}" \
  "${pages[@]}"
echo "$((${#files[@]} + ${#pages[@]})) files: eslint and prettier find nothing"
