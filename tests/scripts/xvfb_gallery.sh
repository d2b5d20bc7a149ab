#!/usr/bin/env bash
# A real window under Xvfb: the gallery opens, a mouse click on its Play button reaches the game and is
# logged, and the game closes normally on SIGTERM. Every wait has a time-out, so a fault fails, never hangs.
#   bash xvfb_gallery.sh <path-to-vortamatch> [repo-root]
set -euo pipefail
game=$(realpath "$1")

fail() {
    echo "xvfb_gallery: $*" >&2
    if [ -n "${log:-}" ] && [ -f "$log" ]; then
        echo "---- game log ----" >&2
        cat "$log" >&2
    fi
    exit 1
}

# Waits up to $1 seconds for the log to hold the fixed text $2.
wait_for_log() {
    local seconds=$1 text=$2 waited=0
    while ! grep -qF -- "$text" "$log"; do
        [ "$waited" -ge $((seconds * 10)) ] && return 1
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
        waited=$((waited + 1))
    done
}

if [ "${VORTA_XVFB_INSIDE:-}" != 1 ]; then
    for tool in xvfb-run xdotool timeout; do
        command -v "$tool" >/dev/null || fail "'$tool' is missing (Debian packages xvfb, xdotool, coreutils)"
    done
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    # Portrait screen of the game's own size, so the window is not shrunk.
    status=0
    VORTA_XVFB_INSIDE=1 VORTA_XVFB_WORK="$work" timeout -k 10 240 \
        xvfb-run -a -s "-screen 0 720x1280x24" bash "$0" "$game" || status=$?
    [ "$status" -eq 124 ] && fail "the whole run timed out"
    exit "$status"
fi

# --- inside the X server ---
work=$VORTA_XVFB_WORK
log="$work/run.log"
unset SDL_VIDEODRIVER
"$game" --gallery --data-dir "$work/player" >"$log" 2>&1 &
pid=$!
trap 'kill -9 "$pid" 2>/dev/null || true' EXIT

window=$(timeout 60 xdotool search --sync --onlyvisible --name vortaMatch | head -n 1) || true
[ -n "$window" ] || fail "no visible window named vortaMatch appeared within 60 s"
wait_for_log 30 "Gallery: the test card is up" || fail "the gallery scene did not come up"

# The Play button's centre in the 720 x 1280 layout, scaled to the window's actual size.
read -r width height < <(xdotool getwindowgeometry --shell "$window" | awk -F= '/^WIDTH/{w=$2} /^HEIGHT/{h=$2} END{print w, h}')
[ -n "$width" ] && [ "$width" -gt 0 ] || fail "cannot read the window's size"
x=$((130 * width / 720))
y=$((784 * height / 1280))

# The first frames lay the canvas out; a click that lands before that is tried again.
clicked=0
for attempt in 1 2 3; do
    sleep 1
    xdotool mousemove --window "$window" "$x" "$y" click 1
    if wait_for_log 5 "Gallery: button 'Play' clicked"; then
        clicked=1
        break
    fi
done
[ "$clicked" -eq 1 ] || fail "three clicks at ($x, $y) in a ${width}x${height} window did not reach the Play button"

# SIGTERM reaches SDL as a quit request: the game shuts down and exits normally.
kill -TERM "$pid"
status=0
timeout 20 tail --pid="$pid" -f /dev/null || fail "the game did not quit within 20 s of SIGTERM"
wait "$pid" || status=$?
trap - EXIT
[ "$status" -eq 0 ] || fail "the game exited with status $status"
if grep -qE "\[(Error|Exception)\]" "$log"; then
    fail "errors in the log"
fi
echo "xvfb gallery ok: the click at ($x, $y) in the ${width}x${height} window was handled"
