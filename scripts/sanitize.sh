#!/usr/bin/env bash
# Builds the game, its tools and every test with AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer into build-asan/, and runs the
# tests there. Any report (an out-of-bounds access, undefined behaviour, a
# leak at exit) fails the test that caused it, and so the script.
#
# Left out: the tests of the real window: the end-to-end playthrough
# (RealWindow.*), the comforts in the window (RealWindowComfort.*), quitting
# the window during a long step (QuitDuringALongStep.*) or behind queued
# input (QuitBehindQueuedInput.*), the window on hostile folders, and the
# SDL window test (SdlWindow.*, which runs only where
# a display is). With a window shown, SDL loads the X and D-Bus client
# libraries at run time and unloads them at exit; what they keep for the life
# of the process is reported as leaks, in frames of libraries already gone,
# which no suppression can name. The same game code runs here headless in
# every other test.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${ASAN_BUILD_DIR:-build-asan}
jobs=${JOBS:-$(nproc)}
excluded='^(RealWindow|RealWindowComfort|SdlWindow|QuitDuringALongStep|QuitBehindQueuedInput)\.|^HostileFolder\.(TheGameShowsItsWindowAndEndsWhenAsked|ALongNameInTheWindowLeavesTheGameAnswering)$'

cmake -S . -B "$build_dir" -DQUORVALE_SANITIZE=ON -DQUORVALE_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" -j "$jobs"

# Every report ends the test's process with a non-zero status, leaks too.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:check_initialization_order=1:strict_init_order=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$build_dir" --output-on-failure -j "$jobs" -E "$excluded"
