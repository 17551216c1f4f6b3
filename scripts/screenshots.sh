#!/usr/bin/env bash
# Makes the README's pictures anew: builds the replay tool and the demo data
# if needed, plays docs/screenshots.events on the demo, and turns every
# picture it dumps into docs/NAME.png. The writer's guide's picture of where
# things stand is a step of the starter story (quorvale-check --new).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo}
fi
cmake --build "$build_dir" --target quorvale-replay quorvale-check demo_data -j "${JOBS:-$(nproc)}"

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$build_dir/quorvale-replay" --data "$build_dir/data" --out "$out" docs/screenshots.events
"$build_dir/quorvale-check" --new "$out/starter" >/dev/null
printf 'wait 300\ndump where-things-stand\n' |
  "$build_dir/quorvale-replay" --data "$out/starter" --jump 1:look:1 --out "$out" -
for bmp in "$out"/*.bmp; do
  name=$(basename "$bmp" .bmp)
  # Without the time stamps, the same picture gives the same file.
  convert "$bmp" -strip -define png:exclude-chunks=date,time "docs/$name.png"
  echo "docs/$name.png"
done
