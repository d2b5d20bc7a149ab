#!/usr/bin/env bash
# The story compiler's pacing rule catches a broken economy: a quest that keeps a player who wins every
# level waiting more than three wins, and a story whose last quest falls outside levels 105 to 120. The
# shipped story passes, and a chapter made dearer or cheaper than the rule allows is named.
set -euo pipefail
source=$2
python3 - "$source/tools/storyscript" <<'PY' || { echo "story_pacing: the pacing rule does not hold"; exit 1; }
import sys
sys.path.insert(0, sys.argv[1])
import compile_story as cs

story = cs.compile_story(cs.script_paths())
rows, problems = cs.pacing(story)
assert not problems, problems
assert 105 <= rows[-1]["ends_after"] <= 120, rows[-1]

def story_of(chapters):
    """A small story: chapters as (reward coins, [quest prices])."""
    s = cs.Story()
    for n, (reward, prices) in enumerate(chapters, 1):
        s.chapters.append({"ChapterID": n, "CompleteReward": {cs.COIN: reward, cs.GEM: 10}})
        for k, price in enumerate(prices, 1):
            s.quests.append({"QuestID": f"C{n}Q{k}", "ChapterID": n, "Cost": price})
    return s

cases = [
    # (chapters, the problem expected or None)
    ([(0, [0] + [200] * 107)], None),                     # one win a quest, the last after 107 wins
    ([(0, [0] + [200] * 100)], "after 100 won levels"),   # the story ends too soon
    ([(0, [0] + [400] * 61)], "after 122 won levels"),    # too late
    ([(0, [0, 800] + [200] * 104)], "C1Q2 waits 4"),      # one quest costs four wins
    ([(0, [0, 600] + [200] * 105)], None),                # three wins is still allowed
    ([(1000, [0] + [200] * 50), (0, [1200] + [200] * 55)], None),  # the reward pays for the next chapter's first
    ([(0, [0] + [200] * 50), (0, [1200] + [200] * 55)], "C2Q1 waits 6"),  # and without it the player waits
]
for chapters, expected in cases:
    _, found = cs.pacing(story_of(chapters))
    if expected is None:
        assert not found, (chapters[0][1][:3], found)
    else:
        assert any(expected in p for p in found), (expected, found)

# The bible's table is the one the rows give.
table = cs.sums_table(rows)
assert f"| 12 | {rows[-1]['quests']} |" in table and f"after level {rows[-1]['ends_after']}" in table
assert cs.bible_text(rows) == cs.BIBLE.read_text(encoding="utf-8"), "the bible's table of sums is stale"
PY
echo "story_pacing ok"
