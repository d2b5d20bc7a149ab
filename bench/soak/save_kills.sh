#!/usr/bin/env bash
# The story autoplay (two chapters) killed just before every rename of every save it writes, restarted, and
# its save checked after each (tools/soak/save_kills.py). Usage: save_kills.sh GAME
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
exec python3 "$repo/tools/soak/save_kills.py" "$1" "$repo" full "${VORTA_JOBS:-4}"
