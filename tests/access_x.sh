#!/bin/sh
# The real window on a throw-away X server under openbox, with the
# accessibility bus of a session of its own, read as a screen reader reads
# it (access_x.py, through pyatspi) and driven with real keys:
#   - every control that takes the focus, and every tab, has a name, on
#     every page;
#   - Tab goes through the sizing and the company page in reading order;
#   - Alt+F opens the File menu;
#   - an entry typed into the schedule table and refused says so, and why.
#
#   access_x.sh TERVEX
set -eu

exe=$1
me=access_x
shots=
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/x_session.sh"

if [ -z "${TERVEX_ON_X:-}" ]; then
    need_x_tools
    command -v dbus-run-session >/dev/null || { echo "$me: dbus-run-session not found" >&2; exit 1; }
    "${TERVEX_PYATSPI_PYTHON:=python3}" -c 'import pyatspi' 2>/dev/null ||
        { echo "$me: python3-pyatspi not found" >&2; exit 1; }
    export TERVEX_PYATSPI_PYTHON
    # A session bus of its own, for an accessibility bus of its own.
    TERVEX_ON_X=1 exec dbus-run-session -- xvfb-run -a -s "-screen 0 1024x768x24 -noreset" sh "$0" "$@"
fi

begin_session
mkdir -p "$work/home" "$work/reports"
start() {
    launch LC_ALL=C.UTF-8 LANG=C.UTF-8 TEMP="$work/reports" HOME="$work/home" QT_ACCESSIBILITY=1 \
        QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$exe" "$@"
}
ended() { ! kill -0 "$pid" 2>/dev/null; }
close_window() {
    xdotool key alt+F4
    await ended || fail "the window did not close"
    pid=
}

start
xdotool windowactivate --sync "$window" 2>/dev/null || true
"$TERVEX_PYATSPI_PYTHON" "$here/access_x.py" window || fail "the window, read through the accessibility bus"
close_window

printf 'tag,flow\nV-1,500\n' >"$work/valves.csv"
start "$work/valves.csv"
xdotool windowactivate --sync "$window" 2>/dev/null || true
"$TERVEX_PYATSPI_PYTHON" "$here/access_x.py" schedule || fail "the schedule, read through the accessibility bus"
close_window
