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
# Without drawing, a screenshot still draws the frame it saves (the story screen, not a black frame).
"$game" --headless --fast --no-draw --seed 7 --data-dir "$data/player3" --screenshot "$data/shot.png" --after 3 \
    >"$log" 2>&1 || { echo "the --no-draw screenshot run exited with $?"; cat "$log"; exit 1; }
python3 - "$data/shot.png" <<'PY' || { echo "the --no-draw screenshot is missing or blank"; exit 1; }
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n"
pos, raw = 8, b""
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    if kind == b"IDAT":
        raw += data[pos + 8:pos + 8 + length]
    pos += 12 + length
pixels = zlib.decompress(raw)
# Far more distinct byte values than a flat frame has.
assert len(set(pixels[::97])) > 32, "the frame looks flat"
PY
# Bad options are refused with status 2.
set +e
"$game" --frames many >/dev/null 2>&1
[ $? -eq 2 ] || { echo "a bad option was not refused"; exit 1; }
set -e
"$game" --help | grep -q -- "--data-dir" || { echo "--help does not list the options"; exit 1; }
echo "boot ok"
