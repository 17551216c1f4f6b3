#!/usr/bin/env bash
# Measures the game (README, "Performance"): the processor time of a whole
# step, headless and in a real window on a virtual X server with real clicks;
# the processor time of start-up; the processor time while the game waits for
# a click; the peak memory of playing the demo to the end; and the
# micro-benchmarks. Each figure is the median of several runs.
#
#   scripts/bench.sh            # RUNS=5 STEPS=200 WINDOW_STEPS=40 by default
#   RUNS=3 scripts/bench.sh
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-build-rel}
runs=${RUNS:-5}
steps=${STEPS:-200}
window_steps=${WINDOW_STEPS:-40}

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

"$build/quorvale-make-step-data" "$work/steps"
demo_data="$build/data"

# Sleeps of a fraction of a second without starting a process each time.
exec {nap_fd}<> <(:)
nap() { read -rt "$1" -u "$nap_fd" || true; }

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
: >"$work/headless"
for ((r = 0; r < runs; r++)); do
  t0=$(cpu_ms "$build/quorvale-replay" --data "$work/steps" --out "$work/out" "$work/steps0.events")
  tn=$(cpu_ms "$build/quorvale-replay" --data "$work/steps" --out "$work/out" "$work/stepsN.events")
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

start_x
echo "Real window ($runs runs of $window_steps steps) ..." >&2
: >"$work/black"; : >"$work/first"; : >"$work/idle"; : >"$work/window"
for ((r = 0; r < runs; r++)); do
  "$build/quorvale" "$work/steps" &
  game_pid=$!
  # The black window waits 300 ms for the start-up timer without using the
  # processor; then place 1's first frame is wiped in and its message typed.
  read -r black first < <(start_up "$game_pid")
  win=$(window_of "$game_pid")
  sleep 3
  read_cpu "$game_pid"
  idle=$((cpu - first))
  xdotool mousemove --window "$win" 100 530 click 1
  if ((window_steps > 1)); then
    xdotool mousemove --window "$win" 400 300 click --repeat $((window_steps - 1)) --delay 30 1
  fi
  done_ns=$(settle "$game_pid" 1500)
  caption=$(xdotool getwindowname "$win")
  [ "$caption" = "40" ] || echo "bench: the window shows \"$caption\" after the steps, not the length of a step's message" >&2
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
: >"$work/floor_start"; : >"$work/floor_step"
for ((r = 0; r < runs; r++)); do
  read -r fs fp < <("$build/quorvale-present-floor" 10)
  echo "$fs" >>"$work/floor_start"
  echo "$fp" >>"$work/floor_step"
done

# ---- peak memory: the demo to the end ----------------------------------------

echo "Peak memory ($runs runs of the demo to the end) ..." >&2
events=bench/demo_to_the_end.events
: >"$work/rss_replay"; : >"$work/rss_window"
for ((r = 0; r < runs; r++)); do
  /usr/bin/time -f '%M' -o "$work/rss" "$build/quorvale-replay" --data "$demo_data" --out "$work/out" "$events" >/dev/null
  awk '{printf "%.1f\n", $1 / 1024}' "$work/rss" >>"$work/rss_replay"

  /usr/bin/time -f '%M' -o "$work/rss" "$build/quorvale" "$demo_data" &
  time_pid=$!
  for _ in $(seq 100); do game_pid=$(pgrep -P "$time_pid" || true); [ -n "$game_pid" ] && break; sleep 0.05; done
  start_up "$game_pid" >/dev/null
  win=$(window_of "$game_pid")
  # The clicks wait in the queue while a step plays, as a player's would.
  grep -E '^click ' "$events" | while read -r _ x y; do
    xdotool mousemove --window "$win" "$x" "$y" click 1
    nap 0.03
  done
  settle "$game_pid" 2000 >/dev/null
  quit_game "$game_pid" "$win"
  wait "$time_pid" || true
  game_pid=""
  awk '{printf "%.1f\n", $1 / 1024}' "$work/rss" >>"$work/rss_window"
done

# ---- micro-benchmarks ---------------------------------------------------------

echo "Micro-benchmarks ..." >&2
"$build/quorvale_bench" --benchmark_repetitions="$((runs < 3 ? 3 : runs))" --benchmark_report_aggregates_only=true \
  --benchmark_format=csv 2>/dev/null >"$work/bench.csv"
bench_median() { awk -F, -v n="\"$1_median\"" '$1 == n {printf "%.1f", $4}' "$work/bench.csv"; }
blend=$(bench_median BM_MaskBlend_800x540_SoftMask)
copy=$(bench_median BM_Memcpy_800x540_Xrgb32)

# ---- the table ------------------------------------------------------------------

cat <<EOF

| figure | median of $runs runs | target |
|---|---|---|
| CPU per step, real window under Xvfb ($window_steps steps) | $(median <"$work/window") ms | ≤ 5 ms |
| the same 29 presents by SDL alone, nothing drawn (floor) | $(median <"$work/floor_step") ms | |
| CPU per step, quorvale-replay ($steps steps) | $(median <"$work/headless") ms | ≤ 2 ms |
| CPU while waiting for a click, real window | $(median <"$work/idle") ms per second | 0 |
| CPU from process start to the black window | $(median <"$work/black") ms | |
| CPU from process start to place 1's first frame (wiped in, typed) | $(median <"$work/first") ms | ≤ 40 ms |
| the same libraries and window, to a first picture, nothing of the game (floor) | $(median <"$work/floor_start") ms | |
| peak memory, the demo to the end, real window | $(median <"$work/rss_window") MB | ≤ 30 MB |
| peak memory, the demo to the end, quorvale-replay | $(median <"$work/rss_replay") MB | |
| Mask_Blend 800×540, full soft mask | $blend µs = $(awk -v a="$blend" -v b="$copy" 'BEGIN {printf "%.2f", a / b}') × memcpy ($copy µs) | ≤ 2 × memcpy |

Micro-benchmarks (CPU time, median of $runs repetitions):
EOF
awk -F, '/_median"/ {gsub(/"/, "", $1); sub(/_median$/, "", $1); printf "  %-58s %10.1f %s\n", $1, $4, $5}' "$work/bench.csv"
