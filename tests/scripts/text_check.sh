#!/usr/bin/env bash
# The shipped texts pass the reviewer's check: the Chinese uses the glossary's forms of every name and term
# (the glossary is read, so new chapters are checked too), and no localisation key is left unused.
set -euo pipefail
source=$2
python3 "$source/tools/textcheck/check_texts.py" --root "$source"
