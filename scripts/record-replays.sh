#!/usr/bin/env bash
# Records what the replay tool and the checker give for the demo and every
# event file of the repository, so that a change that should not alter the
# game's behaviour can be compared byte for byte with the run before it:
#
#   scripts/record-replays.sh OUT            record into OUT (made anew)
#   diff -r OLD NEW                          compare two records
#
# Each event file is played with a dump after every event; the keys are
# played twice with a save folder (the second run resumes from the first's
# saves); six --jump targets; --dump-scenario; the checker's report, --print
# and --new. Pictures are kept as their checksums, the JSON whole.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build_dir=${BUILD_DIR:-build}
out=${1:?usage: scripts/record-replays.sh OUT}
rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)
cmake --build "$build_dir" --target quorvale-replay quorvale-check demo_data -j "${JOBS:-$(nproc)}" >/dev/null
replay=$root/$build_dir/quorvale-replay
check=$root/$build_dir/quorvale-check
data=$root/$build_dir/data

# An event file with a dump after every event.
with_dumps() {
  awk '{ print } /^[ \t]*[^# \t]/ && $1 != "dump" && $1 != "surfaces" { n++; printf "dump e%03d\n", n }' "$1"
}

# Pictures become checksums, so that a record stays small.
fold_pictures() {
  local dir=$1 f
  find "$dir" -name '*.bmp' -o -name '*.png' | sort | while read -r f; do
    printf '%s  %s\n' "$(md5sum <"$f" | cut -d' ' -f1)" "${f#"$dir"/}"
    rm -f "$f"
  done >"$dir/pictures.md5"
}

run() {
  local name=$1
  shift
  mkdir -p "$out/$name"
  (cd "$out/$name" && "$replay" --data "$data" --out . "$@" >stdout.txt 2>stderr.txt) || echo "exit $?" >"$out/$name/exit.txt"
  fold_pictures "$out/$name"
}

for events in docs/screenshots.events docs/reading.events bench/demo_to_the_end.events; do
  name=$(basename "$events" .events)
  with_dumps "$events" >"$out/$name.events"
  run "$name" "$out/$name.events"
done

# The keys with a save folder, twice: the second run resumes.
with_dumps docs/screenshots.events >"$out/keys.events"
mkdir -p "$out/saves"
run keys-1 --save-dir "$out/saves" "$out/keys.events"
run keys-2 --save-dir "$out/saves" "$out/keys.events"
# Saves carry the time they were written: compare them without it.
find "$out/saves" -type f | sort | while read -r f; do
  printf '== %s\n' "${f#"$out"/saves/}"
  if [[ $f == *.bmp || $f == *.png ]]; then md5sum <"$f"; else sed -E 's/[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:]+Z?/TIME/g' "$f" | head -c 200000 | cat -v; fi
done >"$out/saves.txt"
rm -rf "$out/saves"

i=0
for target in 1:arrive:1 1:look:3 1:talk:2 2:arrive:1 3:look:1 7:talk:1; do
  i=$((i + 1))
  printf 'wait 300\ndump start\nclick 400 300\nwait 100\ndump next\nclick 400 300\nwait 100\ndump after\n' >"$out/jump.events"
  run "jump-$i" --jump "$target" "$out/jump.events"
done
rm -f "$out/jump.events"

"$replay" --data "$data" --dump-scenario >"$out/scenario.json" 2>&1 || true
(cd "$data" && "$check" . >"$out/check.txt" 2>&1) || echo "exit $?" >>"$out/check.txt"
"$check" --print "$data" >"$out/check-print.txt" 2>&1 || echo "exit $?" >>"$out/check-print.txt"
"$check" --new "$out/starter" >"$out/check-new.txt" 2>&1 || echo "exit $?" >>"$out/check-new.txt"
fold_pictures "$out/starter"
find "$out/starter" -type f ! -name pictures.md5 | sort | while read -r f; do md5sum "$f" | sed "s|$out/||"; done >>"$out/check-new.txt"
rm -rf "$out/starter"
# Paths of this checkout and of the record say nothing of the game: records
# made in two checkouts compare.
grep -rlF -e "$root" -e "$out" "$out" | while read -r f; do
  sed -i -e "s|$root|ROOT|g" -e "s|$out|OUT|g" "$f"
done
echo "recorded into $out"
