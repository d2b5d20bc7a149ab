#!/usr/bin/env bash
# A player who wins every level reaches the end of the story: the game plays itself (levels by the bot,
# every quest bought as soon as the coins pay for it) until chapter 12's last quest is played, and quits.
# The save holds the finished last chapter, and its coins add up: 200 a won level plus the chapter rewards
# less the quest prices. The level it ends on is within the game's 120 levels (105 to 120).
set -euo pipefail
game=$1
source=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail() { echo "autoplay_story_end: $1"; echo "--- last lines of the log:"; tail -n 60 "$data/run.log"; exit 1; }
status=0
timeout 1500 "$game" --autoplay-chapters 12 --data-dir "$data/player" --headless --fast --no-draw --seed 5 \
  >"$data/run.log" 2>&1 || status=$?
[ "$status" -eq 124 ] && fail "the game did not reach the end of the story within 1500 s"
[ "$status" -eq 0 ] || fail "vortamatch exited with status $status"
grep -q "Autoplay: the story has reached where it was asked to stop" "$data/run.log" || fail "the story did not end"
python3 - "$data/player/ps" "$source/Assets/Resources/Config" "$data/run.log" <<'PY' || fail "the save is not that of the story's end"
import json, re, sys
save = json.load(open(sys.argv[1], encoding="utf-8"))
folder = sys.argv[2]
chapters = json.load(open(folder + "/ChapterConfig.txt", encoding="utf-8"))
quests = json.load(open(folder + "/QuestConfig.txt", encoding="utf-8"))
log = open(sys.argv[3], encoding="utf-8", errors="replace").read()
last = max(c["ChapterID"] for c in chapters)
drama = save["DramaSave"]
assert drama["CurrentChapterID"] == last and drama["IsActionOnEndTriggered"], drama
assert sorted(drama["CurrentFinishedQuest"]) == sorted(q["QuestID"] for q in quests if q["ChapterID"] == last), drama
bought = re.findall(r"Autoplay: quest (\S+) for (\d+) coins", log)
assert sorted(q for q, _ in bought) == sorted(q["QuestID"] for q in quests), "not every quest was bought once"
won = save["LevelSave"]["CurrentIndex"]
assert save["LevelSave"]["FailedCount"] == 0, save["LevelSave"]
rewards = sum(c["CompleteReward"].get("Currency_002", 0) for c in chapters)
prices = sum(q["Cost"] for q in quests)
coins = save["CurrencyData"][1]
assert coins == 200 * won + rewards - prices, "coins %d, expected 200 x %d + %d - %d" % (coins, won, rewards, prices)
assert 105 <= won <= 120, "the story ends after %d won levels" % won
print("the story ends after level %d with %d coins" % (won, coins))
PY
echo "autoplay_story_end ok"
