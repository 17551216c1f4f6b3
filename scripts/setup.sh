#!/usr/bin/env bash
# Installs what is needed (Debian packages), then builds into build/. Safe to
# run again: it installs only what is missing.
#
#   scripts/setup.sh play   what playing needs: the game, its tools, the demo
#   scripts/setup.sh        everything: also the tests, the benchmarks and
#                           what they run (Xvfb, clang for the fuzzers, ...)
#
# Under CI (CI set) warnings are errors.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-all}
play_packages=(
  build-essential cmake pkg-config
  libsdl2-dev libfreetype-dev libfontconfig-dev libinih-dev libspng-dev libzip-dev zlib1g-dev libspeechd-dev
  fonts-unifont fonts-ipafont-gothic
)
test_packages=(
  # The glyphs' test compares them with SDL_ttf's.
  libsdl2-ttf-dev
  libgtest-dev libbenchmark-dev
  xvfb xdotool x11-utils imagemagick libx11-dev libxfixes-dev
  clang libclang-rt-14-dev clang-format
  time
  speech-dispatcher
  # The PO files the checker exports are checked by msgfmt.
  gettext
)
packages=("${play_packages[@]}")
[ "$mode" = play ] || packages+=("${test_packages[@]}")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

build_dir=${BUILD_DIR:-build}
options=(-DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}")
if [ "$mode" = play ]; then
  # A build folder that already has the tests keeps them.
  if ! grep -qs '^QUORVALE_TESTS:BOOL=ON' "$build_dir/CMakeCache.txt"; then
    options+=(-DQUORVALE_TESTS=OFF -DQUORVALE_BENCH=OFF)
  fi
else
  options+=(-DQUORVALE_TESTS=ON -DQUORVALE_BENCH=ON)
fi
[ -z "${CI:-}" ] || options+=(-DQUORVALE_WERROR=ON)
# shellcheck disable=SC2086
cmake -S . -B "$build_dir" "${options[@]}" ${CMAKE_EXTRA_ARGS:-}
if [ "$mode" = play ]; then
  cmake --build "$build_dir" -j "$(nproc)" --target quorvale quorvale-check quorvale-replay quorvale-pack demo_data
else
  cmake --build "$build_dir" -j "$(nproc)"
fi
