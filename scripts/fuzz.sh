#!/usr/bin/env bash
# Builds the fuzz targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for a bounded time over a copy of
# its seed corpus. Any crash, sanitizer report, leak or hang fails the script;
# the input that caused it is kept in build-fuzz/artifacts/.
#
#   scripts/fuzz.sh [TARGET...]      default: every tests/fuzz/fuzz_*.cpp
#   FUZZ_SECONDS=600 scripts/fuzz.sh fuzz_scenario
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${FUZZ_BUILD_DIR:-build-fuzz}
seconds=${FUZZ_SECONDS:-60}
jobs=${JOBS:-2}

targets=("$@")
if ((${#targets[@]} == 0)); then
  for src in tests/fuzz/fuzz_*.cpp; do
    targets+=("$(basename "$src" .cpp)")
  done
fi

CC=clang CXX=clang++ cmake -S . -B "$build_dir" -DQUORVALE_FUZZ=ON -DQUORVALE_SANITIZE=ON -DQUORVALE_BENCH=OFF >/dev/null
cmake --build "$build_dir" --target "${targets[@]}" -j "$jobs"

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

failed=()
summary=()
for target in "${targets[@]}"; do
  corpus_name=${target#fuzz_}
  seeds=tests/fuzz/corpus/$corpus_name
  work=$build_dir/corpus/$corpus_name
  artifacts=$build_dir/artifacts/$target/
  log=$build_dir/$target.log
  # The seeds stay as they are in the repository: the run grows a copy.
  rm -rf "$work" && mkdir -p "$work" "$artifacts"
  [ -d "$seeds" ] && cp -r "$seeds"/. "$work"/
  echo "== $target: ${seconds}s over $(find "$work" -type f | wc -l) seeds"
  status=0
  "$build_dir/$target" "$work" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=3072 \
    -artifact_prefix="$artifacts" -print_final_stats=1 >"$log" 2>&1 || status=$?
  runs=$(grep -o '^stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  if ((status != 0)); then
    failed+=("$target")
    summary+=("$target: FAILED (exit $status) after $runs runs; see $log and $artifacts")
    tail -n 60 "$log"
  else
    summary+=("$target: $runs runs, no crash")
  fi
done

echo "== fuzzing summary"
printf '%s\n' "${summary[@]}"
echo "fuzzing: $((${#targets[@]} - ${#failed[@]})) passed, ${#failed[@]} failed"
if ((${#failed[@]})); then
  echo "fuzzing found faults in: ${failed[*]}" >&2
  exit 1
fi
