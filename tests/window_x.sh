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
me=window_x
. "$(dirname "$0")/x_session.sh"

if [ -z "${TERVEX_ON_X:-}" ]; then
    need_x_tools
    locale -a | grep -qix 'de_DE.utf-\{0,1\}8' ||
        { echo "$me: the de_DE.UTF-8 locale is missing; scripts/setup.sh generates it" >&2; exit 1; }
    run_on_x "$0" "$@"
fi

begin_session
program_folder=$(cd "$(dirname "$exe")" && pwd -P)

# start LOCALE PATH: the program with its window framed and painted.
start() { launch LC_ALL="$1" LANG="$1" TEMP="$work/reports" PATH="$2" "$exe"; }
stop() {
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=
}
geometry() { xwininfo -id "$window" | awk -F: '/Absolute|Width|Height/ { printf "%d ", $2 }'; }
# Which tab is drawn selected: the selected one is lighter right up to its
# left edge. "none" when no tab is, as when the listing page shows.
current_tab() {
    client_origin
    import -window root -crop "1x460+$((cx + 5))+$cy" +repage "$work/column.png"
    selected=none
    count=0
    for tab in plant:64 company:156 chart:248 models:340 schedule:432; do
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
        wheel-down) xdotool mousemove "$((cx + 38))" "$((cy + 100))" click 5 ;;
        wheel-up) xdotool mousemove "$((cx + 38))" "$((cy + 100))" click 4 ;;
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
turn wheel-down company chart models schedule schedule
turn wheel-up models chart company plant plant
turn Tab plant # from the units selector into the first field
turn ctrl+Tab company chart models schedule plant company
turn ctrl+shift+Tab plant schedule models chart company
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
