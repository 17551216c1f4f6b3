#!/usr/bin/env bash
# Formats every C++ file of the project with clang-format, or with --check
# only lists the files that are not formatted and fails.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.hpp' '*.h' '*.c')
if [ "${1:-}" = "--check" ]; then
  clang-format --dry-run --Werror "${files[@]}"
  echo "format: ${#files[@]} files checked"
else
  clang-format -i "${files[@]}"
fi
