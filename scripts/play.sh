#!/usr/bin/env bash
# Sets up, builds and starts the game on the demo data.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh play
exec build/quorvale "$@"
