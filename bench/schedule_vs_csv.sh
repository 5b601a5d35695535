#!/bin/sh
# How much longer tervex-size takes to size a schedule than a plain CSV read
# of the same file takes (Python's csv module, in one process): the measure
# of what sizing adds to reading. Processor time, so that another program
# busy on the machine changes the figure little.
# Usage: bench/schedule_vs_csv.sh TERVEX-SIZE [ROWS]
set -eu
program=$1
rows=${2:-100000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work/valves.csv" "$rows" <<'PY'
import random, sys
path, rows = sys.argv[1], int(sys.argv[2])
r = random.Random(1)
with open(path, "w") as f:
    f.write("tag,units,cold-pressure,cold-temp,cold-drop,hot-pressure,hot-temp,hot-drop,flow,"
            "outlet-min,outlet-normal,outlet-max\n")
    for i in range(rows):
        ct, ht = r.uniform(5, 30), r.uniform(60, 95)
        lo, hi = r.uniform(ct + 5, 45), r.uniform(50, ht - 1)
        f.write(f"V-{i},Metric,{r.uniform(1, 10):.2f},{ct:.1f},{r.uniform(10, 60):.1f},{r.uniform(1, 10):.2f},"
                f"{ht:.1f},{r.uniform(10, 60):.1f},{r.uniform(10, 3000):.0f},{lo:.1f},{r.uniform(lo, hi):.1f},"
                f"{hi:.1f}\n")
PY

best() { # the least processor time of three runs, in seconds
    least=""
    for _ in 1 2 3; do
        /usr/bin/time -f "%U %S" -o "$work/time" "$@" > /dev/null
        t=$(awk '{print $1 + $2}' "$work/time")
        least=$(awk -v a="$least" -v b="$t" 'BEGIN { print (a == "" || b < a) ? b : a }')
    done
    echo "$least"
}
csv=$(best python3 -c 'import csv, sys
with open(sys.argv[1], newline="") as f:
    sum(1 for _ in csv.reader(f))' "$work/valves.csv")
sized=$(best "$program" --schedule "$work/valves.csv" --output /dev/null)
awk -v rows="$rows" -v csv="$csv" -v sized="$sized" 'BEGIN {
    printf "%d rows: csv read %.2f s, tervex-size %.2f s: %.1f times\n", rows, csv, sized, sized / csv }'
