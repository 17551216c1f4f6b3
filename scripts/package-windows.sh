#!/usr/bin/env bash
# The Windows zip and installer: not built yet on this branch.
echo "scripts/package-windows.sh: the Windows package is not built yet" >&2
exit 1
