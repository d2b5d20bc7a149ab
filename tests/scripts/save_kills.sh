#!/usr/bin/env bash
# The story autoplay killed at the saves of each kind of transaction (a win, a finished quest, a chapter's
# reward and switch, an unlock, a purchase), restarted, and its save checked: nothing lost, nothing paid twice,
# nothing left behind. The full run over every save is in ./dev soak (bench/soak/save_kills.sh).
set -euo pipefail
exec python3 "$2/tools/soak/save_kills.py" "$1" "$2" short "${VORTA_JOBS:-2}"
