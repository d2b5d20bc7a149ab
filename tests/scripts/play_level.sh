#!/usr/bin/env bash
# The level author's tool: a level file is played on the match scene and a settled board is drawn.
set -euo pipefail
game=$1
src=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
level="$src/tests/fixtures/game/match/BackCardStacks.txt"
"$game" --play-level "$level" --headless --fast --no-draw --seed 3 --data-dir "$out/player" \
    --screenshot "$out/board.png" --after 4 >"$out/run.log" 2>&1 || {
    echo "vortamatch --play-level exited with $?"; cat "$out/run.log"; exit 1; }
grep -q -- "--play-level: level 35 from" "$out/run.log" || { echo "the level was not played"; cat "$out/run.log"; exit 1; }
[ -s "$out/board.png" ] || { echo "no screenshot was written"; cat "$out/run.log"; exit 1; }
if grep -qE "\[(Error|Exception)\]" "$out/run.log"; then
    echo "errors in the log:"; grep -E "\[(Error|Exception)\]" "$out/run.log"; exit 1
fi
# A drawn board has many colours; an empty frame has a handful.
if command -v identify >/dev/null; then
    colours=$(identify -format %k "$out/board.png")
    [ "$colours" -gt 2000 ] || { echo "the screenshot looks empty ($colours colours)"; exit 1; }
fi
# A file that is not a level is refused with a clear line and no crash.
echo "not json" >"$out/bad.txt"
"$game" --play-level "$out/bad.txt" --headless --fast --no-draw --frames 10 --data-dir "$out/player" >"$out/bad.log" 2>&1 || {
    echo "a bad level file made vortamatch exit with $?"; cat "$out/bad.log"; exit 1; }
grep -q "Invalid JSON string" "$out/bad.log" || { echo "the bad level file was not reported"; cat "$out/bad.log"; exit 1; }
echo "play-level ok"
