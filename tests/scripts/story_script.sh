#!/usr/bin/env bash
# The shipped story tables are what the scene scripts compile to, and every chapter reads through in both
# languages: the story reader finds every chapter, every quest's chain and a text for every key it shows.
set -euo pipefail
game=$1
source=$2
reader="$(dirname "$game")/tools/storyreader/storyreader"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "story_script: $1"; exit 1; }
python3 "$source/tools/storyscript/compile_story.py" --check || fail "the story tables are stale"
[ -x "$reader" ] || fail "no story reader at $reader"
for lang in EN CN; do
  "$reader" --lang "$lang" --assets "$source/Assets" >"$out/$lang.txt" || fail "the reader failed in $lang"
  if grep -n '<Story_\|<C[0-9]' "$out/$lang.txt"; then fail "keys without a $lang text (above)"; fi
  chapters=$(grep -c '^══════' "$out/$lang.txt")
  [ "$chapters" -ge 12 ] || fail "$chapters chapters read in $lang, expected at least 12"
  scenes=$(grep -c "^▶ " "$out/$lang.txt")
  [ "$scenes" -ge 110 ] || fail "only $scenes scenes headed in $lang"
done
# Both languages tell the same story: the same number of lines and choices.
[ "$(wc -l <"$out/EN.txt")" -eq "$(wc -l <"$out/CN.txt")" ] || fail "the English and Chinese scripts differ in length"
grep -q 'Chapter 1: The Key Under the Mat' "$out/EN.txt" || fail "chapter 1's English title is missing"
grep -q '第1章  门垫下的钥匙' "$out/CN.txt" || fail "chapter 1's Chinese title is missing"
grep -q 'Chapter 12: The Mended Cup' "$out/EN.txt" || fail "chapter 12's English title is missing"
grep -q '第12章  补杯小馆' "$out/CN.txt" || fail "chapter 12's Chinese title is missing"
# The economy: a player who wins every level (200 coins each) can always go on. No quest costs more than
# two wins, the first one is free for a new player, chapter rewards are paid in coins and gems, and the
# story lasts the game's 120 levels: its last quest is bought between level 105 and 120.
python3 - "$source/Assets/Resources/Config" <<'PY' || fail "the quest prices do not fit the level reward"
import json, sys
folder = sys.argv[1]
chapters = json.load(open(folder + "/ChapterConfig.txt", encoding="utf-8"))
quests = json.load(open(folder + "/QuestConfig.txt", encoding="utf-8"))
WIN = 200
coins = wins = 0
for chapter in sorted(chapters, key=lambda c: c["ChapterID"]):
    own = [q for q in quests if q["ChapterID"] == chapter["ChapterID"]]
    assert 6 <= len(own) <= 10, "chapter %d has %d quests" % (chapter["ChapterID"], len(own))
    for quest in own:
        assert quest["Cost"] <= 2 * WIN, "%s costs %d, more than two level wins" % (quest["QuestID"], quest["Cost"])
        while coins < quest["Cost"]:
            coins += WIN
            wins += 1
        coins -= quest["Cost"]
    reward = chapter["CompleteReward"]
    assert reward.get("Currency_002", 0) > 0 and reward.get("Currency_003", 0) > 0, \
        "chapter %d rewards no coins or no gems" % chapter["ChapterID"]
    coins += reward["Currency_002"]
first = sorted(chapters, key=lambda c: c["ChapterID"])[0]["ChapterID"]
assert any(q["ChapterID"] == first and q["Cost"] == 0 and not q["PreviewQuests"] for q in quests), \
    "a new player (0 coins) has no free quest to start the story with"
assert 105 <= wins <= 120, "the story takes %d level wins, not 105 to 120" % wins
print("the whole story takes %d level wins" % wins)
PY
echo "story_script ok"
