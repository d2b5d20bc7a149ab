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
  [ "$chapters" -ge 4 ] || fail "$chapters chapters read in $lang, expected at least 4"
  scenes=$(grep -c "^▶ " "$out/$lang.txt")
  [ "$scenes" -ge 35 ] || fail "only $scenes scenes headed in $lang"
done
# Both languages tell the same story: the same number of lines and choices.
[ "$(wc -l <"$out/EN.txt")" -eq "$(wc -l <"$out/CN.txt")" ] || fail "the English and Chinese scripts differ in length"
grep -q 'Chapter 1: The Key Under the Mat' "$out/EN.txt" || fail "chapter 1's English title is missing"
grep -q '第1章  门垫下的钥匙' "$out/CN.txt" || fail "chapter 1's Chinese title is missing"
echo "story_script ok"
