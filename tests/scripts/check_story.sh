#!/usr/bin/env bash
# The shipped story tables pass the content check (read by the game's loaders; every link, text and image exists).
set -euo pipefail
game=$1
out=$(mktemp)
trap 'rm -f "$out"' EXIT
if ! "$game" --check-story >"$out" 2>&1; then
    echo "vortamatch --check-story found problems:"
    grep -E "PROBLEM|Checked" "$out" || cat "$out"
    exit 1
fi
grep -q "Checked the story tables: 0 problems" "$out" || { echo "the story check did not run"; tail -5 "$out"; exit 1; }
tail -1 "$out"
