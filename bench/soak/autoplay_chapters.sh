#!/usr/bin/env bash
# The game plays its story as a player would until it reaches chapter 3: levels for coins, quests bought with
# them, every talk tapped through, ornaments chosen, both chapter rewards taken. It quits normally, leaving a
# save in chapter 3 whose coins are exactly what the levels paid plus the rewards minus the quests' prices.
# A soak run (./dev soak, or bash bench/soak/autoplay_chapters.sh build/dev/vortamatch): it plays some twenty
# levels and fifteen quests with every scene, too long for the test run on a shared 2-core machine.
set -euo pipefail
game=$1
repo=$(cd "$(dirname "$0")/../.." && pwd)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail() { echo "autoplay_chapters: $1"; echo "--- last lines of the log:"; tail -n 60 "$data/run.log"; exit 1; }
extra=()
"$game" --help 2>&1 | grep -q -- '--no-draw' && extra+=(--no-draw)
status=0
timeout 3600 "$game" --autoplay-chapters 2 --headless --fast --seed 7 --data-dir "$data/player" "${extra[@]}" \
    >"$data/run.log" 2>&1 || status=$?
[ "$status" -eq 124 ] && fail "the game did not quit within 3600 s"
[ "$status" -eq 0 ] || fail "vortamatch exited with status $status"
grep -q "Autoplay: the story has reached where it was asked to stop" "$data/run.log" || fail "the driver did not stop at chapter 3"
grep -q "Autoplay: quest " "$data/run.log" || fail "no quest was bought from the quest list"
grep -q "Autoplay: option " "$data/run.log" || fail "no talk option was chosen"
ps="$data/player/ps"
[ -s "$ps" ] || fail "no save file was written"
python3 - "$ps" "$repo/Assets/Resources/Config" <<'PY' || fail "the save does not add up"
import json, sys
save = json.load(open(sys.argv[1], encoding="utf-8"))
config = sys.argv[2]
chapters = json.load(open(config + "/ChapterConfig.txt", encoding="utf-8"))
quests = json.load(open(config + "/QuestConfig.txt", encoding="utf-8"))
drama = save["DramaSave"]
assert drama["CurrentChapterID"] == 3, "the story is in chapter %r, expected 3" % drama["CurrentChapterID"]
lives, coins, gems = save["CurrencyData"]
won = save["LevelSave"]["CurrentIndex"]
rewards = sum(c["CompleteReward"].get("Currency_002", 0) for c in chapters if c["ChapterID"] in (1, 2))
finished = set(drama["CurrentFinishedQuest"])
prices = sum(q["Cost"] for q in quests if q["ChapterID"] in (1, 2) or q["QuestID"] in finished)
expected = won * 200 + rewards - prices
assert coins == expected, "coins %r, expected %r (%r levels won, rewards %r, prices %r)" % (coins, expected, won, rewards, prices)
ornaments = save["OrnamentSave"]
assert ornaments["SlotEquippedInTask"], "no ornament chosen in a quest is in the save"
assert ornaments["EquippedSlots"], "nothing is worn in the save"
print("autoplay_chapters: %d levels won, %d coins, %d gems, slots chosen %s" % (won, coins, gems, ornaments["SlotEquippedInTask"]))
PY
echo "autoplay_chapters ok"
