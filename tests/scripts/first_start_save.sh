#!/usr/bin/env bash
# A first start leaves a readable save with a new player's values and the stored language.
set -euo pipefail
game=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$game" --headless --fast --no-draw --frames 300 --seed 3 --data-dir "$data/player" >"$data/run.log" 2>&1 || {
    echo "vortamatch exited with $?"; cat "$data/run.log"; exit 1; }
fail() { echo "$1"; echo "--- log:"; cat "$data/run.log"; exit 1; }
grep -q "System language 'English' detected" "$data/run.log" || fail "no language detection line"
grep -q "LocalizationSettings: Active language is English" "$data/run.log" || fail "no active-language line"
grep -q "\[FSM\] Load scene (DressScene) complete." "$data/run.log" || fail "the story scene did not load"
ps="$data/player/ps"
[ -s "$ps" ] || fail "no save file"
python3 - "$ps" "$data/player/settings.json" <<'PY' || fail "the save or settings are not what a first start writes"
import json, sys, re
save = json.load(open(sys.argv[1], encoding="utf-8"))
assert re.fullmatch(r"[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}", save["UserID"]), save["UserID"]
assert save["LevelSave"]["CurrentIndex"] == 0
assert save["CurrencyData"] == [5, 0, 0], save["CurrencyData"]
settings = json.load(open(sys.argv[2], encoding="utf-8"))
assert settings.get("language") == "English", settings
PY
echo "first start ok"
