#!/usr/bin/env bash
# The shipped texts pass the reviewer's check: the Chinese uses the glossary's forms of every name and term
# (the glossary is read, so new chapters are checked too), and no localisation key is left unused. The
# check itself is tried first on a small tree holding one fault of each kind (and texts that are right).
set -euo pipefail
source=$2
check="$source/tools/textcheck/check_texts.py"
fixture="$source/tests/fixtures/game/textcheck"
fail() { echo "text_check: $1"; exit 1; }

if out=$(python3 "$check" --root "$fixture"); then fail "the faulty fixture passed the check"; fi
expected="Talk_Key: '珂拉拉' for Corala; the glossary says '珂拉': 珂拉拉来了
Opt_A: '张图块' for tile; the glossary says '图块': 三张图块
Opt_B: '方块' for tile; the glossary says '图块': 消除方块
Unused_Key: no code, scene, prefab or table uses this key
check_texts: 4 problems"
[ "$out" = "$expected" ] || { echo "$out"; fail "the fixture's problems are not the expected four (above)"; }

python3 "$check" --root "$source"
