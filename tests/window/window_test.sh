#!/usr/bin/env bash
# The real window with real input: `medley` on a private X server, driven by xdotool. A click on
# Start, the number keys, a focus change; the game's event log (--events) says what happened.
# Usage: window_test.sh MEDLEY_BINARY
set -euo pipefail
medley=$1
work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "window test: $*" >&2
    echo "--- events" >&2
    grep -v '"ev":"log"' "$work/events" 2>/dev/null | tail -n 30 >&2 || true
    echo "--- medley's output" >&2
    tail -n 20 "$work/out" >&2 || true
    exit 1
}
# Polls for a condition; a loaded 2-core machine gets a minute.
await() {
    local what=$1
    shift
    for _ in $(seq 600); do
        if "$@"; then return 0; fi
        sleep 0.1
    done
    fail "gave up waiting for $what"
}
logged() { grep -q -- "$1" "$work/events" 2>/dev/null; }
# The frame stamp of the last event that matches.
frame_of() { grep -- "$1" "$work/events" | tail -n 1 | sed -E 's/.*"f":([0-9]+).*/\1/'; }
stepped_past() { [ "$(tail -n 1 "$work/events" | sed -E 's/.*"f":([0-9]+).*/\1/')" -gt "$1" ]; }
# A line matching $2 after the first line matching $1.
logged_after() { sed -n "/$1/,\$p" "$work/events" | grep -q -- "$2"; }
count_at_least() { [ "$(grep -c -- "$1" "$work/events")" -ge "$2" ]; }

# A display number nobody else holds: the server picks it and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 720x1000x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
await "the X server" test -s "$work/display"
export DISPLAY=":$(head -n 1 "$work/display")"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
# A bus that is not there, so D-Bus fails at once: without any, SDL's video start has D-Bus launch a
# session bus on the private display, which can keep a loaded machine waiting past the minute.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus"

# Level 2: the first level without the tutorial's freezes.
"$medley" store set LevelSaveID 2 --store "$work/store.db" >/dev/null
SDL_AUDIODRIVER=dummy "$medley" --store "$work/store.db" --events "$work/events" >"$work/out" 2>&1 &
medley_pid=$!
pids+=($medley_pid)
await "the first frame" logged '"state":"ready"'
# The same events as `medley sim` writes: the start, the level's track.
logged '"ev":"start","f":[0-9]*,"t":[0-9.]*,"seed":[0-9]*,"level":2}' || fail "no start event for level 2"
await "the track" logged '"ev":"track","f":[0-9]*,"t":[0-9.]*,"level":2,'
window=$(xdotool search --sync --name '^Medley' | head -n 1)
xdotool windowfocus --sync "$window"
eval "$(xdotool getwindowgeometry --shell "$window")"   # WIDTH, HEIGHT
# A point given as fractions of the window (0,0 top left).
click() { xdotool mousemove --window "$window" "$(awk "BEGIN{print int($1*$WIDTH)}")" \
    "$(awk "BEGIN{print int($2*$HEIGHT)}")" click 1; }

# Start sits at the bottom centre: 190 of 1280 up from the bottom edge.
click 0.5 0.852
await "the race to start" logged '"ev":"state","f":[0-9]*,"t":[0-9.]*,"racer":"player","state":"runningNormal"'
for key in 1 2 3 4 5 6; do xdotool key "$key"; done
await "the number keys" count_at_least '"ev":"press"' 4

# Another window takes the focus: the game pauses and steps no frame until Resume.
xmessage -geometry 200x80+0+0 "elsewhere" >/dev/null 2>&1 &
pids+=($!)
other=$(xdotool search --sync --name '^xmessage$' | head -n 1)
xdotool windowfocus --sync "$other"
await "the pause" logged '"state":"paused"'
paused_at=$(frame_of '"state":"paused"')
xdotool windowfocus --sync "$window"
# Still paused however long it stays so: coming back to the window is not a resume.
sleep 0.5
logged '"state":"resumed"' && fail "the window resumed by itself"
# Resume: the overlay's first button, at the screen's centre.
click 0.5 0.5
await "Resume" logged '"state":"resumed"'
[ "$(frame_of '"state":"resumed"')" = "$paused_at" ] || fail "frames stepped while paused"
await "the race to go on" stepped_past "$((paused_at + 30))"

# Esc pauses and Esc goes on.
xdotool key Escape
await "the Esc pause" count_at_least '"state":"paused"' 2
xdotool key Escape
await "the Esc resume" count_at_least '"state":"resumed"' 2

# Menu: back to the level's menu, nothing paid or lost, and Start plays the level again.
xdotool key Escape
await "the third pause" count_at_least '"state":"paused"' 3
click 0.5 0.633
await "Menu" logged '"state":"menu"'
[ "$("$medley" store get LevelSaveID --store "$work/store.db")" = 2 ] || fail "the menu changed the level"
click 0.5 0.852
await "the race to start again" logged_after '"state":"menu"' '"racer":"player","state":"runningNormal"'
kill -0 "$medley_pid" || fail "medley exited"
# Closed from outside: the last event is the end, as in `medley sim`.
kill -TERM "$medley_pid"
wait "$medley_pid" || fail "medley did not exit cleanly"
tail -n 1 "$work/events" | grep -q '"ev":"end",.*"level":2,' || fail "no end event last"
echo "window test: passed"
