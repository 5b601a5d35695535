#!/bin/sh
# The real window on a throw-away X server under a real window manager
# (openbox), driven with real keys, wheel turns and clicks, as a new user
# would meet it:
#   - the frame, title bar included, stands at (14, 11) and the window manager
#     is offered no maximising;
#   - no key or wheel turn reaches the page of the case-analysis listing;
#   - under German regional settings the default case sizes at once from the
#     keyboard alone, starting in the units selector, and the report carries
#     decimal commas; the desktop's opener is started in the program folder;
#   - with no opener installed, a message box stands in for the report.
#
#   window_x.sh TERVEX
set -eu

exe=$1
title='Valve Sizing Utility v1.05'
box='^Tervex Valve Sizing Utility$' # the program's own message boxes

if [ -z "${TERVEX_WINDOW_ON_X:-}" ]; then
    for tool in xvfb-run openbox xdotool xprop xwininfo import convert; do
        command -v "$tool" >/dev/null || { echo "window_x: $tool not found" >&2; exit 1; }
    done
    locale -a | grep -qix 'de_DE.utf-\{0,1\}8' ||
        { echo "window_x: the de_DE.UTF-8 locale is missing; scripts/setup.sh generates it" >&2; exit 1; }
    TERVEX_WINDOW_ON_X=1 exec xvfb-run -a -s "-screen 0 1024x768x24" sh "$0" "$@"
fi

work=$(mktemp -d)
program_folder=$(cd "$(dirname "$exe")" && pwd -P)
pid=
wm=
cleanup() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    [ -z "$wm" ] || kill "$wm" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "window_x: $*" >&2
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

openbox >/dev/null 2>&1 &
wm=$!
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
await wm_ready || fail "openbox did not start"

framed() {
    kill -0 "$pid" 2>/dev/null || fail "tervex ended before its window appeared"
    window=$(xdotool search --name "$title" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='
}
# start LOCALE PATH: the program with its window framed and painted.
start() {
    env -u QT_QPA_PLATFORM LC_ALL="$1" LANG="$1" TEMP="$work/reports" PATH="$2" "$exe" >/dev/null 2>&1 &
    pid=$!
    await framed || fail "no framed window after 10 s"
    sleep 1
    cx=$(xwininfo -id "$window" | awk -F: '/Absolute upper-left X/ { print $2 + 0 }')
    cy=$(xwininfo -id "$window" | awk -F: '/Absolute upper-left Y/ { print $2 + 0 }')
}
stop() {
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=
}
geometry() { xwininfo -id "$window" | awk -F: '/Absolute|Width|Height/ { printf "%d ", $2 }'; }
no_box() { ! xdotool search --name "$box" >/dev/null 2>&1; }
a_box() { xdotool search --name "$box" >/dev/null 2>&1; }
# Which tab is drawn selected: the selected one is lighter right up to its
# left edge. "none" when no tab is, as when the listing page shows.
current_tab() {
    import -window root -crop "1x360+$((cx + 5))+$cy" +repage "$work/column.png"
    selected=none
    count=0
    for tab in plant:64 company:156 chart:248 schedule:340; do
        value=$(convert "$work/column.png" -format "%[fx:int(255*p{0,${tab#*:}}.r)]" info:)
        if [ "$value" -gt 245 ]; then
            selected=${tab%%:*}
            count=$((count + 1))
        fi
    done
    [ "$count" -le 1 ] || selected=several
    echo "$selected"
}
shows() {
    page=$(current_tab)
    [ "$page" = "$1" ]
}
# turn ACTION EXPECTED...: every action leaves the page with the expected tab.
turn() {
    how=$1
    shift
    for expected in "$@"; do
        case $how in
        wheel-down) xdotool click 5 ;;
        wheel-up) xdotool click 4 ;;
        *) xdotool key "$how" ;;
        esac
        sleep 0.3
        await shows "$expected" || fail "$how: the $page page shows, not the $expected page"
    done
}

# The window in the C locale: frame, maximising and page turning.
start C.UTF-8 "$PATH"
extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/ //g')
left=$(echo "$extents" | cut -d, -f1)
top=$(echo "$extents" | cut -d, -f3)
[ "$top" -gt 0 ] || fail "no title bar"
[ "$((cx - left)),$((cy - top))" = "14,11" ] ||
    fail "frame at $((cx - left)),$((cy - top)), client area at $cx,$cy; the frame belongs at 14,11"

hints=$(xprop -id "$window" WM_NORMAL_HINTS)
minimum=$(echo "$hints" | sed -n 's/.*minimum size: //p')
maximum=$(echo "$hints" | sed -n 's/.*maximum size: //p')
[ -n "$minimum" ] && [ "$minimum" = "$maximum" ] || fail "size hints leave room to resize: $minimum to $maximum"
if xprop -id "$window" _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE; then
    fail "the window manager offers to maximise the window"
fi
before=$(geometry)
xdotool mousemove "$((cx + 200))" "$((cy - top / 2))" click --repeat 2 --delay 100 1
sleep 0.5
[ "$(geometry)" = "$before" ] || fail "a double click on the title bar changed the window: $before -> $(geometry)"

[ "$(current_tab)" = plant ] || fail "the window opens on the $(current_tab) page"
xdotool mousemove "$((cx + 38))" "$((cy + 100))"
turn wheel-down company chart schedule schedule
turn wheel-up chart company plant plant
turn Tab plant # from the units selector into the first field
turn ctrl+Tab company chart schedule plant company
turn ctrl+shift+Tab plant schedule chart company
turn ctrl+Next company
turn ctrl+Prior company
stop

# German regional settings, keyboard only, with a stand-in for the desktop's
# opener that notes where and with what it was started.
mkdir -p "$work/bin" "$work/empty" "$work/reports"
printf '#!/bin/sh\n{ pwd; printf "%%s\\n" "$@"; } > "%s"\n' "$work/opened" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
start de_DE.UTF-8 "$work/bin:$PATH"
xdotool key u # the units selector has the focus: U.S.
xdotool key --delay 50 Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab space # to Update Results
sleep 1
no_box || fail "Update Results with the defaults showed a message under de_DE"
xdotool key --delay 50 Tab space # Generate Report
await test -s "$work/opened" || fail "Generate Report started no opener"
stop
report="$work/reports/report.htm"
[ "$(sed -n 1p "$work/opened")" = "$program_folder" ] ||
    fail "the opener ran in $(sed -n 1p "$work/opened"), not in the program folder $program_folder"
[ "$(sed -n 2p "$work/opened")" = "$report" ] || fail "the opener was given $(sed -n 2p "$work/opened")"
grep -q 'Brenlow Tervex TX20' "$report" || fail "the report recommends no TX20"
grep -q '58,00 psi' "$report" || fail "the report has no cold supply of 58,00 psi"

# No desktop opener at all: the report is written and a message names it.
rm -f "$report"
start C.UTF-8 "$work/empty"
xdotool key --delay 50 Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab space
sleep 1
no_box || fail "Update Results with the defaults showed a message"
xdotool key --delay 50 Tab space
await a_box || fail "no message when nothing can open the report"
[ -s "$report" ] || fail "no report written"
stop

echo "window_x: frame at 14,11 with a ${top} px title bar, no maximising, no way to the listing page," \
    "de_DE report with decimal commas opened from the program folder, message without an opener"
