#!/bin/sh
# The schedule page of the real window on a throw-away X server under openbox,
# driven with real keys and clicks as a new user would:
#   - `tervex fifty.csv` opens a 50-valve schedule on the schedule page; the
#     bad cells of the file are marked, and a typed entry out of range is
#     refused in sight, with its reason in the tooltip;
#   - five valves are made on the sizing page and added to a new schedule,
#     which is saved through the file dialog; tervex-size --schedule gives the
#     same models for that file;
#   - the file is opened again, one pressure is changed, the data sheets of
#     all valves go to a folder picked in the folder dialog, and closing the
#     window asks about the unsaved change.
#
#   schedule_x.sh TERVEX [SCREENSHOT_FOLDER]
#
# With a screenshot folder, pictures of each step are left there.
set -eu

exe=$1
shots=${2:-}
me=schedule_x
. "$(dirname "$0")/x_session.sh"

if [ -z "${TERVEX_ON_X:-}" ]; then
    need_x_tools
    run_on_x "$0" "$@"
fi

begin_session
[ -z "$shots" ] || mkdir -p "$shots"
size=$(dirname "$exe")/tervex-size

# start ARGUMENTS...: the program with its window framed and painted.
start() { launch LC_ALL=C.UTF-8 LANG=C.UTF-8 TEMP="$work/reports" HOME="$work/home" "$exe" "$@"; }
ended() { ! kill -0 "$pid" 2>/dev/null; }
a_dialog() { xdotool search --name "$1" >/dev/null 2>&1; }
# Clicks at a place of the client area.
click() { xdotool mousemove "$((cx + $1))" "$((cy + $2))" click 1; }
# The selected tab is drawn lighter right up to its left edge.
schedule_shown() {
    import -window root -crop "1x1+$((cx + 5))+$((cy + 432))" +repage "$work/tab.png"
    [ "$(convert "$work/tab.png" -format "%[fx:int(255*p{0,0}.r)]" info:)" -gt 245 ]
}
# shot NAME [WIDER]: the window with its frame, and WIDER pixels of the screen
# right of it, where a tooltip may reach.
shot() { [ -z "$shots" ] || import -window root -crop "$(xwininfo -id "$window" | awk -F: -v wider="${2:-0}" '
    /Absolute upper-left X/ { x = $2 } /Absolute upper-left Y/ { y = $2 }
    /Width/ { w = $2 } /Height/ { h = $2 }
    END { printf "%dx%d+%d+%d", w + 2 + wider, h + 24, x - 1, y - 23 }')" +repage "$shots/$1"; }
# The page's layout, in client coordinates: the first table row and its
# tag cell; the cells of the sizing page that the steps below type into.
row1=107
rowh=20
tagx=120
pressurex=597
mkdir -p "$work/home" "$work/reports" "$work/sheets"

# Part 1: fifty valves from a file, with bad cells, notes and a refused entry.
awk 'BEGIN {
    print "tag,units,cold-pressure,cold-temp,cold-drop,hot-pressure,hot-temp,hot-drop,flow,outlet-min,outlet-normal,outlet-max,application"
    split("60 100 150 250 400 600 900 1500 2400 4000", flows, " ")
    for (i = 1; i <= 50; i++) {
        units = "Metric"; cp = 4; ct = 15; hp = 4; ht = 80; flow = flows[(i * 7) % 10 + 1]
        omin = 40; onorm = 50; omax = 60; app = ""
        if (i == 4) flow = "abc"
        if (i == 7 || i == 15) flow = 133
        if (i == 9) cp = 17
        if (i == 12) ht = 35
        if (i == 14) flow = 9000
        if (i == 16 || i == 17) { units = "U.S."; cp = 58; ct = 59; hp = 58; ht = 176; flow = 100; omin = 104; onorm = 122; omax = 140 }
        if (i == 20) app = "\"Kitchen, north wing\""
        printf "TCV-%d,%s,%s,%s,35,%s,%s,35,%s,%s,%s,%s,%s\n", 100 + i, units, cp, ct, hp, ht, flow, omin, onorm, omax, app
    }
}' >"$work/fifty.csv"
start "$work/fifty.csv"
no_box || fail "opening the schedule showed a message: $(cat "$work/output")"
await schedule_shown || fail "tervex fifty.csv did not open on the schedule page"
# Into the cold pressure of the first valve, five columns right of its results.
click "$tagx" "$((row1 + rowh / 2))"
xdotool key --delay 60 Right Right Right Right Right Right 1 7 Return Down
sleep 0.5
# The reason shows on the refused cell.
xdotool mousemove "$((cx + pressurex - 20))" "$((cy + row1 + rowh / 2 + 2))"
sleep 2
shot window-schedule.png 260
# The refused cell is drawn pink where the file's bad cells are (above the mark beside its text).
pink() {
    import -window root -crop "1x1+$((cx + $1))+$((cy + $2))" +repage "$work/cell.png"
    [ "$(convert "$work/cell.png" -format "%[fx:int(255*p{0,0}.r)]-%[fx:int(255*p{0,0}.g)]" info:)" = "248-212" ]
}
pink "$((pressurex - 20))" "$((row1 + 1))" || fail "the refused entry is not marked"
pink "$((pressurex - 20))" "$((row1 + 8 * rowh + 1))" || fail "the out-of-range pressure of the file is not marked"
pink "$((pressurex - 20))" "$((row1 + 2 * rowh + 1))" && fail "a good cell is marked"
# Nothing was taken, so nothing asks on closing.
xdotool key alt+F4
await ended || fail "the window did not close without changes"
pid=

# Part 2: a new user's schedule of five valves, made, saved, sized on the
# command line, opened again, changed and printed.
# The window grows on the schedule page and shrinks back on the others.
plant() { click 38 64; sleep 0.5; client_origin; }
schedule() { click 38 432; sleep 0.5; client_origin; }
start
for valve in TCV-201:80 TCV-202:250 TCV-203:600 TCV-204:1500 TCV-205:3000; do
    plant
    click 212 277 # the required flow
    xdotool key ctrl+a type "${valve#*:}"
    schedule
    click 135 37 # Add Current Case…
    await a_box || fail "Add Current Case asked for no tag"
    xdotool key ctrl+a type "${valve%%:*}"
    xdotool key Return
    await no_box || fail "the tag question stayed open"
done
sleep 0.5
shot schedule-walkthrough-1-five-valves.png
xdotool key ctrl+s
await a_dialog '^Save Schedule$' || fail "Save Schedule showed no file dialog"
sleep 0.5
xdotool key ctrl+a type "$work/valves.csv"
xdotool key Return
await test -s "$work/valves.csv" || fail "the schedule was not saved"
xdotool key alt+F4
await ended || fail "the window did not close after saving"
pid=

# The same models from the command line, and each as the single case gives it.
"$size" --schedule "$work/valves.csv" --output "$work/sized.csv" || fail "tervex-size failed on the saved schedule"
for flow in 80 250 600 1500 3000; do
    "$size" --flow "$flow" | awk '/^Recommended valve/ { $1 = $2 = ""; sub(/^ +/, ""); print }'
done >"$work/single"
cut -d, -f3 "$work/sized.csv" | tail -n +2 >"$work/models"
cmp -s "$work/single" "$work/models" || fail "the schedule's models differ: $(cat "$work/models")"

# The next day: open it, change one pressure, print every data sheet.
start "$work/valves.csv"
await schedule_shown || fail "the saved schedule did not open on the schedule page"
click "$pressurex" "$((row1 + 2 * rowh + rowh / 2))" 1
xdotool click 1
sleep 0.3
xdotool key ctrl+a type 2.5
xdotool key Return
sleep 0.5
shot schedule-walkthrough-2-reopened-changed.png
# Data Sheets for All…, at the right end of the grown window.
click "$(($(xwininfo -id "$window" | awk -F: '/Width/ { print $2 + 0 }') - 50))" 62
await a_dialog '^Folder for the Data Sheets$' || fail "Data Sheets for All showed no folder dialog"
sleep 0.5
xdotool key ctrl+a type "$work/sheets"
xdotool key Return
await a_box || fail "no message after the data sheets"
sleep 0.5
shot schedule-walkthrough-3-data-sheets.png
xdotool key Return
[ "$(ls "$work/sheets" | grep -c '\.pdf$')" = 5 ] && [ "$(ls "$work/sheets" | grep -c '\.htm$')" = 5 ] ||
    fail "data sheets written: $(ls "$work/sheets")"

# Closing asks about the unsaved change: Cancel keeps the window, Save keeps the change.
xdotool key alt+F4
await a_box || fail "closing with a change asked nothing"
shot schedule-walkthrough-4-unsaved.png
xdotool key Escape
sleep 0.5
ended && fail "Cancel closed the window"
xdotool key alt+F4
await a_box || fail "closing again asked nothing"
xdotool key Return
await ended || fail "Save did not close the window"
pid=
sed -n 4p "$work/valves.csv" | grep -q '^TCV-203,Metric,2.5,' || fail "the change was not saved: $(sed -n 4p "$work/valves.csv")"

echo "schedule_x: 50 valves opened from the command line, bad cells and a refused entry marked;" \
    "five valves made, saved, sized alike by tervex-size, reopened, changed, printed and saved on closing"
