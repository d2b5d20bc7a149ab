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
# A file that is not a level, or a level with an error, is refused with a clear line and exit status 1,
# also without --frames (the run ends once the refusal is logged).
refused() {
    local file=$1 expected=$2 status=0
    timeout 120 "$game" --play-level "$file" --headless --fast --no-draw --data-dir "$out/player" >"$out/bad.log" 2>&1 || status=$?
    [ "$status" -eq 1 ] || { echo "vortamatch --play-level $file exited with $status, not 1"; cat "$out/bad.log"; exit 1; }
    grep -q -- "$expected" "$out/bad.log" || { echo "$file: no line '$expected'"; cat "$out/bad.log"; exit 1; }
    grep -q -- "is refused; it is not played" "$out/bad.log" || { echo "$file: not refused"; cat "$out/bad.log"; exit 1; }
    if grep -q "MatchGame Launched" "$out/bad.log"; then echo "$file was played"; cat "$out/bad.log"; exit 1; fi
}
echo "not json" >"$out/bad.txt"
refused "$out/bad.txt" "Invalid JSON string"
# Every cell is made, but the group's tiles are not a multiple of three: the deal stops.
cat >"$out/untriple.txt" <<'LEVEL'
{"ConfigType": 2, "LevelID": 9, "Width": 8, "Height": 4,
 "Cells": [{"X": 0, "Y": 0, "Z": 0, "Ele": 1}, {"X": 2, "Y": 0, "Z": 0, "Ele": 1},
           {"X": 4, "Y": 0, "Z": 0, "Ele": 1}, {"X": 6, "Y": 0, "Z": 0, "Ele": 1}],
 "Eles": [{"GroupID": 1, "Items": [{"ID": 0, "Ratio": 1}]}]}
LEVEL
refused "$out/untriple.txt" "tempTileDatas.Count is not 3's times : 1"
echo "play-level ok"
