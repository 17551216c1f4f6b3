#!/usr/bin/env bash
# Measures the game (README, "Performance"): the processor time of a whole
# step, headless and in a real window on a virtual X server with real clicks;
# the processor time of start-up; the processor time while the game waits for
# a click; the peak memory of playing the demo to the end; and the
# micro-benchmarks. Each figure is the median of several runs.
#
# Every run starts a new game (--new) with saves and settings of its own in a
# fresh folder, never the player's. In the window each click waits until the
# step before it has played to its end (its save written, after its last
# refresh), and every step is checked: the save moved on by one step and the
# caption shows the step's message; a run where a step did not play whole
# fails the script.
#
#   scripts/bench.sh            # RUNS=5 STEPS=200 WINDOW_STEPS=40 by default
#   RUNS=3 scripts/bench.sh
#   EARLY_CLICK=5 scripts/bench.sh   # sends click 6 before step 5 has ended: must fail
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-build-rel}
runs=${RUNS:-5}
steps=${STEPS:-200}
window_steps=${WINDOW_STEPS:-40}
early_click=${EARLY_CLICK:-0}

for tool in cmake Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "bench: $tool is missing; run scripts/setup.sh" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "bench: /usr/bin/time is missing; run scripts/setup.sh" >&2; exit 1; }

echo "Building (Release) in $build ..." >&2
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j2 --target quorvale quorvale-replay quorvale-make-step-data quorvale-present-floor \
  quorvale_bench demo_data >/dev/null

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export QUORVALE_NO_MESSAGE_BOX=1

# A fresh folder of saves and settings for each run of the game or the replay
# tool, in $state; the player's own are never read or written.
fresh_state() {
  state="$work/state$1"
  rm -rf "$state"
  mkdir -p "$state/data" "$state/config"
  export XDG_DATA_HOME="$state/data" XDG_CONFIG_HOME="$state/config"
}
fresh_state 0

"$build/quorvale-make-step-data" "$work/steps"
demo_data="$build/data"

# Sleeps of a fraction of a second without starting a process each time.
exec {nap_fd}<> <(:)
nap() { read -rt "$1" -u "$nap_fd" || true; }

# The one-minute load average, noted beside each figure: on a shared machine
# the figures move with it.
load() { read -r one _ </proc/loadavg; echo "$one"; }

median() { sort -g | awk '{v[NR] = $1} END {if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# ---- headless: quorvale-replay -------------------------------------------

# The events of n steps: place 1 is entered and its arrival ends at once;
# "look" plays the first step and every click on the picture the next.
step_events() {
  echo "wait 300"
  if [ "$1" -gt 0 ]; then
    echo "click 100 530"
    for ((i = 1; i < $1; i++)); do echo "click 400 300"; done
  fi
}
step_events 0 >"$work/steps0.events"
step_events "$steps" >"$work/stepsN.events"

# User + system time of a command, in milliseconds (GNU time counts in 10 ms).
cpu_ms() {
  /usr/bin/time -f '%U %S' -o "$work/time" "$@" >/dev/null 2>"$work/stderr" || { cat "$work/stderr" >&2; return 1; }
  awk '{printf "%.0f\n", ($1 + $2) * 1000}' "$work/time"
}

echo "Headless steps ($runs runs of 0 and $steps steps) ..." >&2
load_headless=$(load)
: >"$work/headless"
for ((r = 0; r < runs; r++)); do
  fresh_state "r$r"
  t0=$(cpu_ms "$build/quorvale-replay" --data "$work/steps" --out "$work/out" --save-dir "$state" --new "$work/steps0.events")
  fresh_state "r$r"
  tn=$(cpu_ms "$build/quorvale-replay" --data "$work/steps" --out "$work/out" --save-dir "$state" --new "$work/stepsN.events")
  awk -v a="$t0" -v b="$tn" -v n="$steps" 'BEGIN {printf "%.2f\n", (b - a) / n}' >>"$work/headless"
done
headless_step=$(median <"$work/headless")

# ---- the real window under Xvfb --------------------------------------------

start_x() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || { echo "bench: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$work/display")"
}

# Processor time of a process so far, all its threads, in nanoseconds, into
# $cpu (no subshell: the samples must come quickly and cost the machine
# little).
read_cpu() {
  local t run rest
  cpu=0
  for t in /proc/"$1"/task/*/schedstat; do
    read -r run rest <"$t" 2>/dev/null || continue
    cpu=$((cpu + run))
  done
}
cpu_ns() { read_cpu "$1"; echo "$cpu"; }
# Microseconds since the epoch, without a subshell.
now_us() { now=${EPOCHREALTIME/[.,]/}; }
ms() { awk -v ns="$1" 'BEGIN {printf "%.1f\n", ns / 1e6}'; }

# Waits until the process has used no processor time for `quiet` ms in a row
# (sampled every 10 ms) and prints its processor time then.
settle() {
  local pid=$1 quiet=$2 last since
  read_cpu "$pid"; last=$cpu
  now_us; since=$now
  while ((now - since < quiet * 1000)); do
    nap 0.01
    read_cpu "$pid"; now_us
    if ((cpu != last)); then last=$cpu; since=$now; fi
  done
  echo "$last"
}

# Samples the processor time of a process just started until it has been
# quiet for 700 ms. Prints the time at the start of its first quiet spell of
# 150 ms or more (the black window, waiting for the start-up timer), then
# the time at the end (place 1's first frame wiped in and typed).
start_up() {
  local pid=$1 last=0 since black=""
  now_us; since=$now
  while ((now - since < 700000)) || [ -z "$black" ]; do
    nap 0.01
    read_cpu "$pid"; now_us
    if ((cpu != last)); then
      last=$cpu
      since=$now
    elif [ -z "$black" ] && ((now - since >= 150000 && cpu > 0)); then
      black=$cpu
    fi
  done
  echo "$black $last"
}

window_of() {
  local w=""
  for _ in $(seq 200); do
    w=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n1 || true)
    [ -n "$w" ] && break
    sleep 0.05
  done
  [ -n "$w" ] || { echo "bench: the game's window did not appear" >&2; exit 1; }
  echo "$w"
}

# Esc ends the game; the window is gone before the key's release arrives,
# which xdotool reports as an error.
quit_game() {
  xdotool key --window "$2" Escape 2>/dev/null || true
  for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || return 0; nap 0.05; done
  kill "$1" 2>/dev/null || true
}

# The look cursor of place 1 in the run's save (the step the next click on
# the picture plays), into $look, or 0 before the first save; no subshell.
read_look() {
  local f tag place arrive cursor rest
  look=0
  for f in "$state"/data/quorvale/save-*.txt; do
    [ -f "$f" ] || continue
    while read -r tag place arrive cursor rest; do
      [ "$tag $place" = "cursors 1" ] && look=$cursor
    done <"$f" 2>/dev/null
  done
}

# Waits (up to 10 s) for the save to show look cursor $1: the step before it
# has played to its end, since the game saves once a click's work is done.
wait_for_look() {
  local i
  for ((i = 0; i < 1000; i++)); do
    read_look
    ((look == $1)) && return 0
    nap 0.01
  done
  return 1
}

fail_run() {
  echo "bench: $1; the run is not counted" >&2
  exit 1
}

# Plays n steps, each click once the step before has ended, and checks that
# each click played one whole step: the save's look cursor one further (the
# script wraps after its 32nd step), and the step's 40-byte message in the
# caption.
play_steps() {
  local win=$1 n=$2 k want=1 caption
  for ((k = 1; k <= n; k++)); do
    if ((k == 1)); then
      xdotool mousemove --window "$win" 100 530 click 1
    else
      xdotool mousemove --window "$win" 400 300 click 1
    fi
    want=$((want % 32 + 1))
    if ((k == early_click)); then
      # The check's own test: the next click lands while this step plays.
      nap 0.1
      continue
    fi
    wait_for_look "$want" || fail_run "click $k did not play step $(((k - 1) % 32 + 1)) whole (the save's look cursor is $look, not $want)"
    caption=$(xdotool getwindowname "$win")
    [ "$caption" = "40" ] || fail_run "step $k shows \"$caption\" in the caption, not the length of the step's message"
  done
}

start_x
echo "Real window ($runs runs of $window_steps steps) ..." >&2
load_window=$(load)
: >"$work/black"; : >"$work/first"; : >"$work/idle"; : >"$work/window"
for ((r = 0; r < runs; r++)); do
  fresh_state "w$r"
  "$build/quorvale" --new "$work/steps" &
  game_pid=$!
  # The black window waits 300 ms for the start-up timer without using the
  # processor; then place 1's first frame is wiped in and its message typed.
  read -r black first < <(start_up "$game_pid")
  win=$(window_of "$game_pid")
  sleep 3
  read_cpu "$game_pid"
  idle=$((cpu - first))
  play_steps "$win" "$window_steps"
  done_ns=$(settle "$game_pid" 300)
  quit_game "$game_pid" "$win"
  wait "$game_pid" || true
  game_pid=""
  ms "$black" >>"$work/black"
  ms "$first" >>"$work/first"
  awk -v ns="$idle" 'BEGIN {printf "%.2f\n", ns / 1e6 / 3}' >>"$work/idle"
  awk -v a="$first" -v b="$done_ns" -v n="$window_steps" 'BEGIN {printf "%.2f\n", (b - a) / 1e6 / n}' >>"$work/window"
done

# The window alone: the same libraries, the same window, the same presents at
# the same pace, and nothing of the game (bench/tools/present_floor.cpp).
load_floor=$(load)
: >"$work/floor_start"; : >"$work/floor_step"
for ((r = 0; r < runs; r++)); do
  read -r fs fp < <("$build/quorvale-present-floor" 10)
  echo "$fs" >>"$work/floor_start"
  echo "$fp" >>"$work/floor_step"
done

# ---- peak memory: the demo to the end ----------------------------------------

echo "Peak memory ($runs runs of the demo to the end) ..." >&2
load_memory=$(load)
events=bench/demo_to_the_end.events
: >"$work/rss_replay"; : >"$work/rss_window"
for ((r = 0; r < runs; r++)); do
  fresh_state "m$r"
  /usr/bin/time -f '%M' -o "$work/rss" "$build/quorvale-replay" --data "$demo_data" --out "$work/out" --save-dir "$state" --new "$events" >/dev/null
  awk '{printf "%.1f\n", $1 / 1024}' "$work/rss" >>"$work/rss_replay"

  fresh_state "d$r"
  /usr/bin/time -f '%M' -o "$work/rss" "$build/quorvale" --new "$demo_data" &
  time_pid=$!
  for _ in $(seq 100); do game_pid=$(pgrep -P "$time_pid" || true); [ -n "$game_pid" ] && break; sleep 0.05; done
  start_up "$game_pid" >/dev/null
  win=$(window_of "$game_pid")
  # Each click once the game has finished with the one before: not every
  # click plays a step (the place menu opens and closes), so the sign is
  # the process at rest; the end of the stage, in the save, proves the lot.
  grep -E '^click ' "$events" | while read -r _ x y; do
    xdotool mousemove --window "$win" "$x" "$y" click 1
    settle "$game_pid" 300 >/dev/null
  done
  quit_game "$game_pid" "$win"
  wait "$time_pid" || true
  game_pid=""
  grep -qx "finished 1" "$state"/data/quorvale/save-*.txt 2>/dev/null ||
    fail_run "the demo did not reach its end in the window (a click was lost)"
  awk '{printf "%.1f\n", $1 / 1024}' "$work/rss" >>"$work/rss_window"
done

# ---- micro-benchmarks ---------------------------------------------------------

echo "Micro-benchmarks ..." >&2
load_micro=$(load)
"$build/quorvale_bench" --benchmark_repetitions="$((runs < 3 ? 3 : runs))" --benchmark_report_aggregates_only=true \
  --benchmark_format=csv 2>/dev/null >"$work/bench.csv"
bench_median() { awk -F, -v n="\"$1_median\"" '$1 == n {printf "%.1f", $4}' "$work/bench.csv"; }
copy=$(bench_median BM_Memcpy_800x540_Xrgb32)
times_copy() { awk -v a="$1" -v b="$copy" 'BEGIN {printf "%.2f", a / b}'; }
# The paths this processor runs, slowest first; the game takes the last one
# QUORVALE_CPU allows.
paths=$(awk -F, '/^"BM_MaskBlend_800x540_SoftMask\/.*_median"/ {n = $1; gsub(/"/, "", n); sub(/_median$/, "", n); sub(/.*\//, "", n); print n}' "$work/bench.csv")
chosen=$(echo "$paths" | tail -n1)
[ -n "${QUORVALE_CPU:-}" ] && chosen="the highest of these up to QUORVALE_CPU=$QUORVALE_CPU"
blend=$(bench_median BM_MaskBlend_800x540_SoftMask)
blend_rows=""
for p in $paths; do
  t=$(bench_median "BM_MaskBlend_800x540_SoftMask/$p")
  blend_rows+="| Mask_Blend 800×540, full soft mask, the $p path | $t µs = $(times_copy "$t") × memcpy | ≤ 2 × memcpy (avx2) | $load_micro |"$'\n'
done

# ---- the table ------------------------------------------------------------------

# The game's own part of a step in the window: what it costs beyond the same
# presents made by SDL alone.
own_step=$(awk -v f="$(median <"$work/floor_step")" '{printf "%.2f\n", $1 - f}' "$work/window" | median)

cat <<EOF

Vector paths this processor runs: $(echo $paths); the game ran: $chosen.

| figure | median of $runs runs | target | load average |
|---|---|---|---|
| CPU per step, real window under Xvfb ($window_steps steps) | $(median <"$work/window") ms | ≤ 5 ms | $load_window |
| the same presents by SDL alone, nothing drawn (floor) | $(median <"$work/floor_step") ms | | $load_floor |
| the game's own part of a step in the window (each run less the floor's median) | $own_step ms = $(awk -v a="$own_step" -v b="$headless_step" 'BEGIN {printf "%.2f", (b > 0 ? a / b : 0)}') × the headless step | ≤ 1.3 × | |
| CPU per step, quorvale-replay ($steps steps) | $headless_step ms | ≤ 2 ms | $load_headless |
| CPU while waiting for a click, real window | $(median <"$work/idle") ms per second | 0 | $load_window |
| CPU from process start to the black window | $(median <"$work/black") ms | | $load_window |
| CPU from process start to place 1's first frame (wiped in, typed) | $(median <"$work/first") ms | ≤ 40 ms | $load_window |
| the same libraries and window, to a first picture, nothing of the game (floor) | $(median <"$work/floor_start") ms | | $load_floor |
| the game's own part of start-up (each run less the floor's median) | $(awk -v f="$(median <"$work/floor_start")" '{printf "%.1f\n", $1 - f}' "$work/first" | median) ms | | |
| peak memory, the demo to the end, real window | $(median <"$work/rss_window") MB | ≤ 25 MB | $load_memory |
| peak memory, the demo to the end, quorvale-replay | $(median <"$work/rss_replay") MB | | $load_memory |
| memcpy 800×540×4 bytes | $copy µs | | $load_micro |
| Mask_Blend 800×540, full soft mask, the game's path | $blend µs = $(times_copy "$blend") × memcpy | ≤ 2 × memcpy | $load_micro |
${blend_rows}
Micro-benchmarks (CPU time, median of $runs repetitions):
EOF
awk -F, '/_median"/ {gsub(/"/, "", $1); sub(/_median$/, "", $1); printf "  %-58s %10.1f %s\n", $1, $4, $5}' "$work/bench.csv"
