#!/bin/sh
# The picture scripts beside the program: they write and remove exactly one
# file in the report folder named by TEMP, and never through a symbolic link.
#
#   scripts.sh PROGRAM_FOLDER
set -eu
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "scripts: $*" >&2; exit 1; }

reports="$work/reports"
mkdir "$reports"
picture="$reports/tervex-schematic.jpg"

# No TEMP: nothing to do, nothing written.
(cd "$bin" && env -u TEMP sh ./copyimages.sh) || fail "copyimages without TEMP failed"
[ -z "$(ls -A "$reports")" ] || fail "copyimages without TEMP wrote something"

# TEMP names the report folder; the copy is the installation's schematic.
(cd "$bin" && TEMP="$reports" sh ./copyimages.sh) || fail "copyimages failed"
cmp -s "$picture" "$bin/images/schematic.jpg" || fail "copyimages did not copy the schematic"
[ "$(ls -A "$reports")" = tervex-schematic.jpg ] || fail "copyimages left other files: $(ls -A "$reports")"
(cd "$bin" && TEMP="$reports" sh ./delimages.sh) || fail "delimages failed"
[ ! -e "$picture" ] || fail "delimages did not remove the schematic"

# A symbolic link at the picture's name is left alone by both, and so is its target.
echo precious >"$work/elsewhere"
ln -s "$work/elsewhere" "$picture"
if (cd "$bin" && TEMP="$reports" sh ./copyimages.sh 2>/dev/null); then fail "copyimages followed a link"; fi
if (cd "$bin" && TEMP="$reports" sh ./delimages.sh 2>/dev/null); then fail "delimages removed a link"; fi
[ -L "$picture" ] || fail "the link was replaced"
[ "$(cat "$work/elsewhere")" = precious ] || fail "the link's target was written"

# A relative TEMP is taken relative to the working folder, which the program sets to its own.
rm "$picture"
mkdir "$bin/.scripts-test"
trap 'rm -rf "$work" "$bin/.scripts-test"' EXIT
(cd "$bin" && TEMP=.scripts-test sh ./copyimages.sh) || fail "copyimages with a relative TEMP failed"
[ -f "$bin/.scripts-test/tervex-schematic.jpg" ] || fail "copyimages ignored a relative TEMP"
echo "scripts ok"
