#!/usr/bin/env bash
# The story autoplay on tables the story cannot go on with (an empty ornament table; a quest of a chapter that
# does not exist): the game logs why, and the run ends with status 1 instead of playing levels for ever.
set -euo pipefail
game=$1
source_dir=${2:-$(cd "$(dirname "$0")/../.." && pwd)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "autoplay_broken_story: $1"; echo "--- last lines of the log:"; tail -n 40 "$work/run.log"; exit 1; }

# A copy of the shipped data made of links, with one config table replaced.
assets_with() {
    local table=$1 text=$2 assets=$work/assets-$1
    mkdir -p "$assets/Resources/Config"
    for entry in "$source_dir"/Assets/*; do
        [ "$(basename "$entry")" = Resources ] || ln -s "$entry" "$assets/"
    done
    for entry in "$source_dir"/Assets/Resources/*; do
        [ "$(basename "$entry")" = Config ] || ln -s "$entry" "$assets/Resources/"
    done
    for entry in "$source_dir"/Assets/Resources/Config/*; do
        ln -s "$entry" "$assets/Resources/Config/"
    done
    rm "$assets/Resources/Config/$table.txt"
    printf '%s' "$text" > "$assets/Resources/Config/$table.txt"
    echo "$assets"
}

run_broken() {
    local table=$1 text=$2 reason=$3 status=0
    local assets
    assets=$(assets_with "$table" "$text")
    VORTA_ASSETS_DIR=$assets timeout 300 "$game" --autoplay-chapters 1 --data-dir "$work/player-$table" --headless \
        --fast --no-draw --seed 3 >"$work/run.log" 2>&1 || status=$?
    [ "$status" -eq 124 ] && fail "$table: the autoplay did not stop within 300 s"
    [ "$status" -eq 1 ] || fail "$table: vortamatch exited with status $status, not 1"
    grep -q "The story cannot go on: $reason" "$work/run.log" || fail "$table: the game did not say why"
    grep -q "Autoplay: the story cannot go on ($reason" "$work/run.log" || fail "$table: the autoplay did not say why"
}

run_broken OrnamentConfig '[]' "the ornament table holds no options"
quests=$(python3 -c 'import json,sys; q=json.load(open(sys.argv[1])); q[-1]["ChapterID"]=99; print(json.dumps(q))' \
    "$source_dir/Assets/Resources/Config/QuestConfig.txt")
run_broken QuestConfig "$quests" "the quest .* belongs to the chapter 99"
echo "autoplay_broken_story: both runs stopped with status 1 and said why"
