#!/usr/bin/env bash
# Every shipped level and challenge board passes the content check (read by the game's loader, proven solvable).
set -euo pipefail
game=$1
out=$(mktemp)
trap 'rm -f "$out"' EXIT
if ! "$game" --check-levels >"$out" 2>&1; then
    echo "vortamatch --check-levels found problems:"
    grep -E "PROBLEM|Checked" "$out" || cat "$out"
    exit 1
fi
grep -q "LevelInfo/120: ok" "$out" || { echo "level 120 was not checked"; tail -5 "$out"; exit 1; }
tail -1 "$out"
