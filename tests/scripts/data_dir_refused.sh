#!/usr/bin/env bash
# A data folder that is empty or unusable stops the game at start, before it writes anything anywhere.
set -euo pipefail
game=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "$1"; echo "--- output:"; cat "$tmp/run.log"; exit 1; }

# The real player's save in the default folder, which an empty --data-dir would otherwise fall back to.
export HOME="$tmp/home"
unset VORTA_DATA_DIR
default="$HOME/.local/share/Orbis/vortaMatch"
mkdir -p "$default"
printf '%s' '{"UserID":"real-player","LevelSave":{"CurrentIndex":40}}' >"$default/ps"
cp "$default/ps" "$tmp/ps.before"
touch "$tmp/a-file"

check_refused() {
    local expected=$1; shift
    local status=0
    "$game" --headless --fast --frames 60 "$@" >"$tmp/run.log" 2>&1 || status=$?
    [ "$status" -ne 0 ] || fail "vortamatch $* started anyway"
    grep -q -- "$expected" "$tmp/run.log" || fail "vortamatch $*: no line saying '$expected'"
    cmp -s "$default/ps" "$tmp/ps.before" || fail "vortamatch $* changed the real player's save"
    [ "$(ls "$default")" = "ps" ] || fail "vortamatch $* wrote into the default folder: $(ls "$default")"
}

check_refused "--data-dir needs a folder, not an empty name" --data-dir ''
check_refused "is not a folder" --data-dir "$tmp/a-file"
check_refused "could not be created" --data-dir "$tmp/a-file/player"
echo "unusable data folders refused"
