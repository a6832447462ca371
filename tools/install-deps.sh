#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Velatrix need.
# Safe to run again: it asks apt only for what is missing. Works as root or through sudo; a user
# without sudo is told the one command to run as root.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ clang clang-format clang-tidy pkg-config
  # the Qt-free layers built for Windows, and their tests run there; without its preloader, wine
  # now and then fails to start a program ("failed to map the shared user data"), where the
  # address space layout leaves Windows' fixed addresses taken
  g++-mingw-w64-x86-64-posix googletest wine wine64 wine64-preloader
  qt6-base-dev qt6-webengine-dev libgl-dev libxcb1-dev libxcb-shape0-dev libgtest-dev
  # run
  qt6-qpa-plugins qt6-wayland libqt6webenginecore6-bin media-types locales
  fonts-arphic-uming fonts-dejavu-core xdg-utils qt6-translations-l10n
  # package
  dpkg-dev desktop-file-utils file lintian devscripts appstream git
  # art
  librsvg2-bin
  # end-to-end tests, demo and benchmarks
  xvfb xauth x11-utils xdotool xclip imagemagick openbox xcompmgr python3 procps vpx-tools weston
  wayland-utils
  # a tiling Wayland compositor that draws title bars itself, and its screenshots
  sway grim
  # the accessibility tree, read through AT-SPI on a session bus of the test's own
  dbus at-spi2-core python3-gi gir1.2-atspi-2.0
  # Chinese typed through input methods: fcitx5 and ibus, their pinyin, fcitx5's plugin for Qt 6
  # (ibus's comes with Qt)
  fcitx5 fcitx5-chinese-addons fcitx5-frontend-qt6 ibus ibus-libpinyin
  # printing: a print server with Debian's PDF printer, and the printed pages read back
  cups-daemon cups-client printer-driver-cups-pdf poppler-utils tesseract-ocr
  # third-party web applications the end-to-end tests open, and the JavaScript's formatter and
  # linter (from npm); the Python's linter
  nodejs npm flake8
)

missing=()
for p in "${packages[@]}"; do
  # A node installed outside Debian's packages will do, and brings its own npm.
  [ "$p" = nodejs ] && command -v node >/dev/null && continue
  [ "$p" = npm ] && command -v npm >/dev/null && continue
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    echo "install-deps: this needs root, and sudo is not installed. Run as root:" >&2
    printf ' %q' "$@" >&2
    echo >&2
    exit 1
  fi
}

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null; then
    echo "install-deps: packages are missing, and sudo is not installed. Run as root:" >&2
    echo "  apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  echo "installing: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The listing tests compare formats in a second locale with a comma as decimal separator, and
# decode escapes in a Chinese code page that is not UTF-8.
wanted_locales=(en_US.UTF-8 de_DE.UTF-8 zh_CN.UTF-8 zh_CN.GB18030)
have=$(locale -a 2>/dev/null | tr 'A-Z' 'a-z' | sed 's/utf-8/utf8/')
need_gen=0
for l in "${wanted_locales[@]}"; do
  norm=$(echo "$l" | tr 'A-Z' 'a-z' | sed 's/utf-8/utf8/')
  charset=${l#*.}
  if ! grep -qx "$norm" <<<"$have"; then
    as_root sed -i "s/^# *\($l $charset\)/\1/" /etc/locale.gen
    grep -q "^$l $charset" /etc/locale.gen || echo "$l $charset" | as_root tee -a /etc/locale.gen >/dev/null
    need_gen=1
  fi
done
[ "$need_gen" -eq 0 ] || as_root locale-gen >/dev/null

# The pinned npm packages of a folder, installed once into a folder of the build folder.
root="$(cd "$(dirname "$0")/.." && pwd)"
install_npm_packages() {
  local from="$root/$1" to="$root/build/$2"
  # The lock is noted as installed only once npm ci has finished: an interrupted one runs again.
  if ! cmp -s "$from/package-lock.json" "$to/installed-lock.json"; then
    mkdir -p "$to"
    cp "$from/package.json" "$from/package-lock.json" "$to/"
    (cd "$to" && npm ci --no-audit --no-fund --loglevel=error && cp package-lock.json installed-lock.json)
  fi
}
# The front-end packages the end-to-end tests open; the JavaScript's formatter and linter.
install_npm_packages tests/e2e/web_apps web-apps
install_npm_packages tools/js js-tools
