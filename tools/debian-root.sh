#!/usr/bin/env bash
# Runs a command of the project inside a root of another Debian release, made once with debootstrap
# and kept in build/debian-<version>/root. The project folder appears inside at its own path, with
# build/debian-<version>/build over its build folder, so the same scripts build and test there
# without touching this machine's builds. "testing" is Debian's testing suite, whichever release
# that is at the time.
#
#   bash tools/debian-root.sh 13 bash tools/test.sh
#
# A release "N-backports" is Debian N with its backports among apt's sources, kept in
# build/debian-N-backports: apt takes from them only what it is asked to (apt-get -t).
#
# The mounts live in a mount namespace of their own and go with the command: nothing stays mounted
# inside the build folder, so removing it is always safe. Needs root (or sudo).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
version="${1:?usage: debian-root.sh VERSION COMMAND...}"
shift
case "$version" in
  12) suite=bookworm ;;
  13) suite=trixie ;;
  13-backports) suite=trixie backports=1 ;;
  testing) suite=testing ;;
  *)
    echo "debian-root: no Debian $version here (12, 13, 13-backports or testing)" >&2
    exit 2
    ;;
esac
[ $# -gt 0 ] || set -- bash

if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "debian-root: this needs root, and sudo is not installed; run it as root" >&2
    exit 1
  fi
  exec sudo --preserve-env=CI,VELATRIX_FUZZ_SECONDS bash "$0" "$version" "$@"
fi

base="$root/build/debian-$version"
system="$base/root"
mirror="http://deb.debian.org/debian"

if [ ! -e "$system/.velatrix-ready" ]; then
  command -v debootstrap >/dev/null || {
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
  }
  rm -rf --one-file-system "$system"
  mkdir -p "$base"
  # A ready root of the release without its backports saves downloading and installing every
  # package the project needs; the sources below make it the other one.
  plain="$root/build/debian-${version%-backports}/root"
  if [ -n "${backports:-}" ] && [ -e "$plain/.velatrix-ready" ]; then
    echo "debian-root: making a Debian $version ($suite) root in $system from $plain"
    cp -a --one-file-system "$plain" "$system"
  else
    echo "debian-root: making a Debian $version ($suite) root in $system"
    debootstrap --variant=minbase "$suite" "$system" "$mirror" >"$base/debootstrap.log" 2>&1 || {
      tail -20 "$base/debootstrap.log" >&2
      exit 1
    }
  fi
  cat >"$system/etc/apt/sources.list" <<EOF
deb $mirror $suite main
deb $mirror $suite-updates main
deb http://deb.debian.org/debian-security $suite-security main
${backports:+deb $mirror $suite-backports main}
EOF
  touch "$system/.velatrix-ready"
fi
mkdir -p "$base/build" "$system$root"
# The root reaches the network as this machine does: its name servers and the certificate
# authorities it adds to Debian's.
cp /etc/resolv.conf "$system/etc/resolv.conf"
if compgen -G "/usr/local/share/ca-certificates/*.crt" >/dev/null; then
  mkdir -p "$system/usr/local/share/ca-certificates"
  cp /usr/local/share/ca-certificates/*.crt "$system/usr/local/share/ca-certificates/"
  [ ! -x "$system/usr/sbin/update-ca-certificates" ] ||
    chroot "$system" update-ca-certificates >/dev/null 2>&1 || true
fi

# The command runs as root in the root, with a clean environment but for the project's variables,
# in a shell that first mounts what programs there need.
passed=(HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin TERM=dumb LANG=C.UTF-8
  VELATRIX_DEBIAN_ROOT="$version")
while IFS='=' read -r name _; do
  case "$name" in
    CI | VELATRIX_* | LANG | NODE_EXTRA_CA_CERTS | SSL_CERT_* | [Hh][Tt][Tt][Pp]*_[Pp][Rr][Oo][Xx][Yy] | \
      [Nn][Oo]_[Pp][Rr][Oo][Xx][Yy])
      passed+=("$name=${!name}")
      ;;
  esac
done < <(env)
# shellcheck disable=SC2016
mounts='
set -euo pipefail
system="$1" project="$2" build="$3"
shift 3
mount --rbind /dev "$system/dev"
mount -t proc proc "$system/proc"
mount --rbind /sys "$system/sys"
mount --bind "$project" "$system$project"
mount --bind "$build" "$system$project/build"
exec chroot "$system" "$@"
'
exec unshare --mount --propagation private -- bash -c "$mounts" mounts "$system" "$root" "$base/build" \
  /usr/bin/env -i -C "$root" "${passed[@]}" "$@"
