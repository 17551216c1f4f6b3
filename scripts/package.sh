#!/usr/bin/env bash
# Builds the packages a player installs:
#
#   scripts/package.sh deb       build-deb/quorvale_VERSION_amd64.deb, built by
#                                dpkg-buildpackage from a clean copy of the
#                                sources, then checked (below)
#   scripts/package.sh windows   the Windows zip and installer
#                                (scripts/package-windows.sh)
#
# The Debian package is checked as Debian checks its own: lintian (any error
# or warning fails), appstreamcli validate --no-net on its metadata,
# desktop-file-validate on its menu entry; then it is unpacked into an empty
# folder root and its quorvale-replay plays its installed demo, which must
# give the same dumps, byte for byte, as the build tree's replay tool
# (build/, made when missing) on build/data. Each step's time is printed.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    "${sudo_cmd[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
  fi
}

timed() {
  local what=$1 start=$SECONDS
  shift
  "$@"
  echo "== package: $what took $((SECONDS - start)) s"
}

build_deb() {
  local out=$root/build-deb version src
  install_missing dpkg-dev debhelper fakeroot lintian appstream desktop-file-utils
  # The build's own packages, as debian/control names them.
  if ! dpkg-checkbuilddeps >/dev/null 2>&1; then
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get build-dep -y --no-install-recommends ./
  fi
  version=$(dpkg-parsechangelog -S Version)
  # The changelog's version is the one the programs print.
  if ! grep -q "project(quorvale VERSION $version " CMakeLists.txt; then
    echo "scripts/package.sh: debian/changelog says $version, CMakeLists.txt's project says otherwise" >&2
    exit 1
  fi
  # A clean copy of the sources (what git tracks and what it would add),
  # so that no build folder or local file of the tree goes in.
  rm -rf "$out"
  src=$out/quorvale-$version
  mkdir -p "$src"
  git ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' f; do
    [ -e "$f" ] && printf '%s\0' "$f"
  done | tar -c --null -T - | tar -x -C "$src"
  (cd "$src" && timed "dpkg-buildpackage" dpkg-buildpackage -b -us -uc -j2)
  deb=$out/quorvale_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb
  [ -f "$deb" ] || {
    echo "scripts/package.sh: $deb was not made" >&2
    exit 1
  }
  check_deb "$deb" "$out"
  echo "== package: $deb ($(du -k "$deb" | cut -f1) KB; installed $(dpkg-deb -f "$deb" Installed-Size) KB)"
}

check_deb() {
  local deb=$1 out=$2 unpacked=$2/root
  # Errors and warnings fail; the informational tags are printed to be read.
  timed "lintian" lintian --info --display-info --fail-on error,warning "$out"/quorvale_*.changes
  rm -rf "$unpacked"
  dpkg-deb -x "$deb" "$unpacked"
  timed "appstreamcli" appstreamcli validate --no-net "$unpacked"/usr/share/metainfo/*.metainfo.xml
  timed "desktop-file-validate" desktop-file-validate "$unpacked"/usr/share/applications/*.desktop
  timed "the installed demo replayed" compare_replays "$unpacked" "$out/replays"
}

# The installed replay tool on the installed demo, and the build tree's on
# its own: the same events give the same dumps. Paths in the state name the
# data folder, which differs: they are compared as DATA.
compare_replays() {
  local unpacked=$1 work=$2 build_dir=${BUILD_DIR:-build}
  if [ ! -x "$build_dir/quorvale-replay" ] || [ ! -f "$build_dir/data/scene1.txt" ]; then
    cmake -S . -B "$build_dir" >/dev/null
    cmake --build "$build_dir" -j2 --target quorvale-replay demo_data
  fi
  rm -rf "$work"
  mkdir -p "$work/installed" "$work/built"
  local data_installed=$unpacked/usr/share/quorvale/data
  "$unpacked/usr/games/quorvale-replay" --version
  "$unpacked/usr/games/quorvale-replay" --data "$data_installed" --out "$work/installed" --new \
    docs/screenshots.events >/dev/null
  "$build_dir/quorvale-replay" --data "$build_dir/data" --out "$work/built" --new docs/screenshots.events >/dev/null
  local f
  for f in "$work"/installed/*.json; do sed -i "s|$data_installed/|DATA/|g" "$f"; done
  for f in "$work"/built/*.json; do sed -i "s|$root/$build_dir/data/|DATA/|g; s|$build_dir/data/|DATA/|g" "$f"; done
  diff -r "$work/built" "$work/installed"
  # The checker finds the installed demo by itself, from where it is.
  "$unpacked/usr/games/quorvale-check" | tail -n 1
  echo "$(find "$work/installed" -type f | wc -l) dumps the same"
}

case ${1:-} in
  deb) build_deb ;;
  windows) exec scripts/package-windows.sh "${@:2}" ;;
  *)
    echo "usage: scripts/package.sh deb | windows" >&2
    exit 2
    ;;
esac
