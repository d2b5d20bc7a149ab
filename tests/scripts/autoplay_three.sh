#!/usr/bin/env bash
# The game plays itself through three levels (level button, boards by the bot, Next on the win panel, then
# back home) and quits normally, leaving the save of a player who won three levels without spending anything.
set -euo pipefail
game=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail() { echo "autoplay_three: $1"; echo "--- last lines of the log:"; tail -n 60 "$data/run.log"; exit 1; }
status=0
timeout 600 "$game" --autoplay-levels 3 --data-dir "$data/player" --headless --fast --no-draw --seed 11 >"$data/run.log" 2>&1 || status=$?
[ "$status" -eq 124 ] && fail "the game did not quit within 600 s"
[ "$status" -eq 0 ] || fail "vortamatch exited with status $status"
grep -q "Autoplay: 3 levels won" "$data/run.log" || fail "the driver did not report three won levels"
[ "$(grep -c 'MatchGame Launched' "$data/run.log")" -ge 3 ] || fail "fewer than three boards were launched"
grep -q "Exit_Win" "$data/run.log" || fail "the last level was not left through the win panel"
ps="$data/player/ps"
[ -s "$ps" ] || fail "no save file was written"
python3 - "$ps" <<'PY' || fail "the save is not that of three won levels"
import json, sys
save = json.load(open(sys.argv[1], encoding="utf-8"))
level = save["LevelSave"]
lives, coins, gems = save["CurrencyData"]
assert level["CurrentIndex"] == 3, "CurrentIndex %r, expected 3" % level["CurrentIndex"]
assert level["FailedCount"] == 0, "FailedCount %r" % level["FailedCount"]
assert coins == 600, "coins %r, expected 600" % coins
assert gems == 150, "gems %r, expected 150" % gems
assert lives == 5, "lives %r: the life spent on entering comes back when leaving through the win panel" % lives
PY
echo "autoplay_three ok"
