#!/usr/bin/env bash
# The soak runs without drawing: the same seed autoplayed with and without --no-draw ends in the same save
# (level index, coins, gems, lives, items). AUTOPLAY_LEVELS sets how many levels (3 by default; by hand, 10).
set -euo pipefail
game=$1
levels=${AUTOPLAY_LEVELS:-3}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail() { echo "autoplay_no_draw: $1"; for f in "$data"/*.log; do echo "--- last lines of $f:"; tail -n 40 "$f"; done; exit 1; }
run() {
  local name=$1; shift
  local status=0
  timeout 900 "$game" --autoplay-levels "$levels" --data-dir "$data/$name" --headless --fast --seed 23 "$@" \
    >"$data/$name.log" 2>&1 || status=$?
  [ "$status" -eq 124 ] && fail "the $name run did not quit within 900 s"
  [ "$status" -eq 0 ] || fail "the $name run exited with status $status"
  grep -q "Autoplay: $levels levels won" "$data/$name.log" || fail "the $name run did not win $levels levels"
  [ -s "$data/$name/ps" ] || fail "the $name run wrote no save"
}
run drawn
run undrawn --no-draw
grep -q "Render: screenshot" "$data/undrawn.log" && fail "the undrawn run saved a frame it was not asked for"
python3 - "$data/drawn/ps" "$data/undrawn/ps" "$levels" <<'PY' || fail "the two saves differ"
import json, sys
drawn, undrawn = (json.load(open(p, encoding="utf-8")) for p in sys.argv[1:3])
levels = int(sys.argv[3])
assert drawn["LevelSave"]["CurrentIndex"] == levels, "drawn CurrentIndex %r" % drawn["LevelSave"]["CurrentIndex"]
for key in ("CurrencyData", "InventoryItems"):
    assert drawn[key] == undrawn[key], "%s: drawn %r, undrawn %r" % (key, drawn[key], undrawn[key])
for key in ("CurrentIndex", "FailedCount"):
    a, b = drawn["LevelSave"][key], undrawn["LevelSave"][key]
    assert a == b, "LevelSave.%s: drawn %r, undrawn %r" % (key, a, b)
PY
echo "autoplay_no_draw ok ($levels levels)"
