#!/bin/sh
# Starts the real window on a throw-away X server, waits until it is up,
# saves a screenshot of it and closes it again.
#
#   smoke_x.sh TERVEX [SCREENSHOT [company]]
#
# SCREENSHOT defaults to smoke-x/window.png beside the program's bin folder,
# so a build tree keeps its own. "company" clicks the company page's tab first
# (needs python3 and libXtst). The window is found by its caption, which ends
# in the version: TERVEX_VERSION (set by CTest from the build), or else the
# one the program reports.
set -eu

exe=$1
shot=${2:-$(dirname "$exe")/../smoke-x/window.png}
page=${3:-}
version=${TERVEX_VERSION:-$("$exe" --version | awk '{ print $2 }')}
title="Valve Sizing Utility v$version"

if [ -z "${TERVEX_SMOKE_ON_X:-}" ]; then
    for tool in xvfb-run xwininfo xprop import; do
        command -v "$tool" >/dev/null || { echo "smoke_x: $tool not found" >&2; exit 1; }
    done
    # -noreset: an X server resets when its last client leaves, and takes no
    # connection meanwhile; the program's own check whether X answers is such
    # a client, just before the toolkit connects.
    TERVEX_VERSION=$version TERVEX_SMOKE_ON_X=1 exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
        "$0" "$exe" "$shot" "$page"
fi

# The window must come up by itself: no platform override, and no empty TEMP
# whose message box would stand in front of it.
unset QT_QPA_PLATFORM TEMP
mkdir -p "$(dirname "$shot")"

"$exe" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

window=
tries=0
while [ -z "$window" ]; do
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "smoke_x: tervex ended before its window appeared" >&2
        exit 1
    fi
    tries=$((tries + 1))
    if [ "$tries" -gt 150 ]; then
        echo "smoke_x: no window after 30 s" >&2
        exit 1
    fi
    sleep 0.2
    window=$(xwininfo -root -tree | grep -F "$title" | awk '{ print $1; exit }' || true)
done
sleep 1 # let it paint

# Task bars and window switchers show this icon.
if ! xprop -id "$window" _NET_WM_ICON | grep -q '^_NET_WM_ICON(CARDINAL) ='; then
    echo "smoke_x: the window has no icon" >&2
    exit 1
fi

geometry() { xwininfo -id "$window" | awk -v key="$1" -F: '$1 ~ key { gsub(/ /, "", $2); print $2 }'; }
x=$(geometry 'Absolute upper-left X')
y=$(geometry 'Absolute upper-left Y')
w=$(geometry 'Width')
h=$(geometry 'Height')

if [ "$page" = company ]; then
    # The company page's tab is the second picture in the column of tabs on
    # the left, just below the menu bar; click it.
    python3 - "$((x + 38))" "$((y + 156))" <<'PY'
import ctypes, sys
x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
xtst = ctypes.cdll.LoadLibrary("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
display = ctypes.c_void_p(x11.XOpenDisplay(None))
xtst.XTestFakeMotionEvent(display, -1, int(sys.argv[1]), int(sys.argv[2]), 0)
xtst.XTestFakeButtonEvent(display, 1, 1, 0)
xtst.XTestFakeButtonEvent(display, 1, 0, 0)
x11.XFlush(display)
x11.XCloseDisplay(display)
PY
    sleep 1
fi

import -window root -crop "${w}x${h}+${x}+${y}" +repage "$shot"
echo "smoke_x: window ${w}x${h} at ${x},${y}; screenshot in $shot"

kill "$pid"
wait "$pid" 2>/dev/null || true
trap - EXIT
