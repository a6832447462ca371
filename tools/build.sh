#!/usr/bin/env bash
# Configures and builds one preset (default: release) of the project.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
# The program is built as Debian builds its own: hardened (stack protector, fortified calls,
# read-only relocations bound at start) and with the build folder left out of what it holds.
flags=()
if [[ "$preset" == release || "$preset" == package ]] && command -v dpkg-buildflags >/dev/null; then
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  flags=(-DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
         -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)")
fi
cmake --preset "$preset" "${flags[@]}" >/dev/null
cmake --build --preset "$preset"
