#!/usr/bin/env bash
# The soak: a sanitizer build of the game autoplays N main levels (all 120 by default) on a virtual clock
# without drawing, and passes only when it wins them all, quits normally and logs no error line and no
# sanitizer report. Usage: soak.sh GAME [LEVELS]
set -euo pipefail
game=$1
levels=${2:-120}
here=$(cd "$(dirname "$0")/../.." && pwd)
data=$(mktemp -d)
log=${SOAK_LOG:-$data/soak.log}
trap 'rm -rf "$data"' EXIT
fail() { echo "soak: $1"; echo "--- last lines of the log ($log):"; tail -n 40 "$log"; exit 1; }
"$game" --help 2>&1 | grep -q -- '--no-draw' || { echo "soak: $game has no --no-draw option yet"; exit 1; }
# Leaks inside the software GL driver are not ours: the driver is preloaded (so its stacks still have
# names at exit) and the sanitizer preset's suppression file names only its libraries.
supp="$here/tests/lsan.supp"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:verify_asan_link_order=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$supp:print_suppressions=0}
mesa=/usr/lib/x86_64-linux-gnu
export LD_PRELOAD=${LD_PRELOAD:-$mesa/dri/swrast_dri.so:$mesa/libEGL_mesa.so.0}
start=$(date +%s)
status=0
"$game" --autoplay-levels "$levels" --data-dir "$data/player" --headless --fast --no-draw --seed 22 \
  >"$log" 2>&1 || status=$?
elapsed=$(( $(date +%s) - start ))
grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: (Address|UndefinedBehavior|Leak)Sanitizer' "$log" \
  && fail "a sanitizer report (after ${elapsed}s)"
errors=$(grep -cE '^\[(Error|Exception|Assert)\]' "$log" || true)
[ "$errors" -eq 0 ] || { grep -E '^\[(Error|Exception|Assert)\]' "$log" | sort | uniq -c | sort -rn | head -20; fail "$errors error lines (after ${elapsed}s)"; }
[ "$status" -eq 0 ] || fail "the game exited with status $status (after ${elapsed}s)"
grep -q "Autoplay: $levels levels won" "$log" || fail "the autoplay did not report $levels won levels"
echo "soak ok: $levels levels won in ${elapsed}s, no error line, no sanitizer report"
