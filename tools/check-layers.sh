#!/usr/bin/env bash
# Each folder is a layer and may include only itself and the layers below it.
set -euo pipefail
cd "$(dirname "$0")/.."
declare -A allowed=(
  [core]="core"
  [platform]="core platform"
  [scheme]="core platform scheme"
  [ui]="core platform ui"
  [app]="core platform scheme ui app"
)
status=0
for layer in "${!allowed[@]}"; do
  while IFS=: read -r file line include; do
    folder=$(sed -E 's/#include "([a-z_]+)\/.*/\1/' <<<"$include")
    if ! grep -qw "$folder" <<<"${allowed[$layer]}"; then
      echo "$file:$line: $layer/ may not include $folder/"
      status=1
    fi
  done < <(git grep -n -E '^#include "[a-z_]+/' -- "$layer/" || true)
done
exit "$status"
