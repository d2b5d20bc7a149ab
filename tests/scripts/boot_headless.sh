#!/usr/bin/env bash
# The game boots headless, runs its start-up and quits normally after a number of frames.
set -euo pipefail
game=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
log="$data/run.log"
"$game" --headless --fast --frames 120 --seed 7 --data-dir "$data/player" >"$log" 2>&1 || {
    echo "vortamatch exited with $?"; cat "$log"; exit 1; }
grep -q "\[FSM\] Load scene (DressScene) complete." "$log" || { echo "the story scene did not load"; cat "$log"; exit 1; }
if grep -qE "\[(Error|Exception)\]" "$log"; then
    echo "errors in the log:"; grep -E "\[(Error|Exception)\]" "$log"; exit 1
fi
# In real time too: a plain headless run of 60 frames exits normally.
"$game" --headless --frames 60 --data-dir "$data/player2" >"$log" 2>&1 || {
    echo "the real-time headless run exited with $?"; cat "$log"; exit 1; }
# Bad options are refused with status 2.
set +e
"$game" --frames many >/dev/null 2>&1
[ $? -eq 2 ] || { echo "a bad option was not refused"; exit 1; }
set -e
"$game" --help | grep -q -- "--data-dir" || { echo "--help does not list the options"; exit 1; }
echo "boot ok"
