#!/usr/bin/env bash
# Each folder is a layer and may include only itself and the layers its line in `layers` names.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
while read -r layer uses; do
  [[ -z "$layer" || "$layer" == \#* ]] && continue
  while IFS=: read -r file line include; do
    folder=$(sed -E 's/#include "([a-z_]+)\/.*/\1/' <<<"$include")
    if [[ "$folder" != "$layer" ]] && ! grep -qw "$folder" <<<"$uses"; then
      echo "$file:$line: $layer/ may not include $folder/"
      status=1
    fi
  done < <(git grep -n -E '^#include "[a-z_]+/' -- "$layer/" || true)
done <layers
exit "$status"
