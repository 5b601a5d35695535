# shellcheck shell=sh
# Sourced by the scripts that drive the real window on a throw-away X server
# under openbox. A script sets `me`, its name in messages, before sourcing;
# `shots`, when set and not empty, is a folder that gets a picture of the
# screen when the script fails. Outside X, the script checks its tools with
# need_x_tools and goes on with run_on_x "$0" "$@"; on X (TERVEX_ON_X set), it
# calls begin_session once, then launch each time it starts the program.

title='Valve Sizing Utility v1.05'
box='^Tervex Valve Sizing Utility$' # the program's own message boxes

need_x_tools() {
    for tool in xvfb-run openbox xdotool xprop xwininfo import convert; do
        command -v "$tool" >/dev/null || { echo "$me: $tool not found" >&2; exit 1; }
    done
}

# run_on_x SCRIPT ARGUMENTS...: the script again, on an X server of its own;
# one that stays up between clients (see smoke_x.sh).
run_on_x() {
    TERVEX_ON_X=1 exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" sh "$@"
}

fail() {
    echo "$me: $*" >&2
    [ -z "${shots:-}" ] || import -window root "$shots/failed.png" 2>/dev/null || true
    exit 1
}

# Waits up to 10 s for a condition given as a command.
await() {
    tries=0
    until "$@"; do
        tries=$((tries + 1))
        [ "$tries" -le 50 ] || return 1
        sleep 0.2
    done
}

cleanup() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    [ -z "$wm" ] || kill "$wm" 2>/dev/null || true
    rm -rf "$work"
}

wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

begin_session() {
    work=$(mktemp -d)
    pid=
    wm=
    trap cleanup EXIT
    openbox >/dev/null 2>&1 &
    wm=$!
    await wm_ready || fail "openbox did not start"
}

framed() {
    kill -0 "$pid" 2>/dev/null || fail "tervex ended before its window appeared"
    window=$(xdotool search --name "$title" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='
}

# launch NAME=VALUE... PROGRAM ARGUMENTS...: the program in the background on
# this display whatever platform the caller's environment names, its output in
# $work/output; returns once its window is framed and painted, with cx and cy
# where its client area starts on the screen.
launch() {
    env -u QT_QPA_PLATFORM "$@" >"$work/output" 2>&1 &
    pid=$!
    await framed || fail "no framed window after 10 s"
    sleep 1
    client_origin
}

# cx and cy again: the window grows on the schedule page and shrinks back.
client_origin() {
    cx=$(xwininfo -id "$window" | awk -F: '/Absolute upper-left X/ { print $2 + 0 }')
    cy=$(xwininfo -id "$window" | awk -F: '/Absolute upper-left Y/ { print $2 + 0 }')
}

no_box() { ! xdotool search --name "$box" >/dev/null 2>&1; }
a_box() { xdotool search --name "$box" >/dev/null 2>&1; }
