#!/usr/bin/env bash
# Installs what is missing, builds velatrix and opens the demo page through a real launch argument.
# Without a display it runs under Xvfb and saves a screenshot to demo-screenshot.png.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/install-deps.sh"
bash "$root/tools/build.sh" release
exe="$root/build/release/velatrix"
# Drive c is the project's resources folder: the default, the whole disk, would refuse the page
# when the project lies below a hidden folder.
export VELATRIX_DRIVES="c=$root/resources"
page="local1://c/demo/index.html"
argument="Velatrix 演示appexe{aurl:'$page',awidth:900,aheight:720,atype:0}"

if [ "$(id -u)" -eq 0 ] && [ -z "${QTWEBENGINE_DISABLE_SANDBOX:-}" ]; then
  echo "demo: running as root, so the engine's sandbox is switched off (QTWEBENGINE_DISABLE_SANDBOX=1)"
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$exe" "$argument"
fi

shot="$root/demo-screenshot.png"
echo "demo: no display; running under Xvfb and saving $shot"
export VELATRIX_DEMO_EXE="$exe" VELATRIX_DEMO_ARGUMENT="$argument" VELATRIX_DEMO_PAGE="$page"
python3 "$root/tools/screenshot.py" "$shot"
python3 "$root/tools/screenshot.py" --box "$root/demo-message-box.png"
