#!/usr/bin/env bash
# A real window under Xvfb: from the story screen, mouse clicks (xdotool) on the level button and then on the
# tiles play level 1 to its win panel. The game's autoplay only suggests each tap in the log (window pixels);
# every tap is a real click through the X server. Every wait has a time-out, so a fault fails, never hangs.
#   bash xvfb_level1.sh <path-to-vortamatch> [repo-root]
set -euo pipefail
game=$(realpath "$1")

fail() {
    echo "xvfb_level1: $*" >&2
    if [ -n "${log:-}" ] && [ -f "$log" ]; then
        echo "---- last lines of the game log ----" >&2
        tail -n 80 "$log" >&2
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
    status=0
    VORTA_XVFB_INSIDE=1 VORTA_XVFB_WORK="$work" timeout -k 10 300 \
        xvfb-run -a -s "-screen 0 720x1280x24" bash "$0" "$game" || status=$?
    [ "$status" -eq 124 ] && fail "the whole run timed out"
    exit "$status"
fi

# --- inside the X server ---
work=$VORTA_XVFB_WORK
log="$work/run.log"
unset SDL_VIDEODRIVER
"$game" --autoplay-suggest --seed 21 --data-dir "$work/player" >"$log" 2>&1 &
pid=$!
trap 'kill -9 "$pid" 2>/dev/null || true' EXIT

window=$(timeout 60 xdotool search --sync --onlyvisible --name vortaMatch | head -n 1) || true
[ -n "$window" ] || fail "no visible window named vortaMatch appeared within 60 s"
wait_for_log 60 "[FSM] Load scene (DressScene) complete." || fail "the story screen did not come up"

read -r width height < <(xdotool getwindowgeometry --shell "$window" | awk -F= '/^WIDTH/{w=$2} /^HEIGHT/{h=$2} END{print w, h}')
[ -n "$width" ] && [ "$width" -gt 0 ] || fail "cannot read the window's size"

# Clicks every new suggestion (the game's screen is 720 x 1280; the window may be scaled) until the win panel.
done_taps=0
clicks=0
deadline=$((SECONDS + 180))
while ! grep -qF "Autoplay: level won (1)" "$log"; do
    kill -0 "$pid" 2>/dev/null || fail "the game ended before level 1 was won"
    [ "$SECONDS" -lt "$deadline" ] || fail "level 1 was not won within 180 s ($clicks clicks)"
    line=$(grep -oE "Autoplay: tap #[0-9]+ at \([0-9]+, [0-9]+\)" "$log" | tail -n 1 || true)
    if [ -n "$line" ]; then
        n=$(sed -E 's/.*#([0-9]+).*/\1/' <<<"$line")
        if [ "$n" -gt "$done_taps" ]; then
            done_taps=$n
            x=$(sed -E 's/.*\(([0-9]+), ([0-9]+)\).*/\1/' <<<"$line")
            y=$(sed -E 's/.*\(([0-9]+), ([0-9]+)\).*/\2/' <<<"$line")
            xdotool mousemove --window "$window" $((x * width / 720)) $((y * height / 1280)) click 1
            clicks=$((clicks + 1))
        fi
    fi
    sleep 0.1
done
grep -qF "[FSM] Load scene (TileMatchScene) complete." "$log" || fail "the match scene never loaded"
grep -qF "Level 1 won" "$log" || fail "the win panel came up without level 1 being won"

kill -TERM "$pid"
status=0
timeout 20 tail --pid="$pid" -f /dev/null || fail "the game did not quit within 20 s of SIGTERM"
wait "$pid" || status=$?
trap - EXIT
[ "$status" -eq 0 ] || fail "the game exited with status $status"
if grep -qE "\[(Error|Exception)\]" "$log"; then
    fail "errors in the log"
fi
echo "xvfb level 1 ok: $clicks clicks in a ${width}x${height} window reached the win panel"
