#!/bin/sh
# The demo scenario is edited as UTF-8 (scene1.utf8.txt, beside this script)
# and shipped as the game reads it: Shift-JIS (CP932) with CR LF line ends.
# Run this after every edit and commit both files; the demo tests check that
# they agree.
set -eu
here=$(dirname "$0")
sed 's/$/\r/' "$here/scene1.utf8.txt" | iconv -f UTF-8 -t CP932 > "$here/../../data/scene1.txt"
