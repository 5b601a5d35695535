#!/bin/sh
# Removes the schematic that copyimages.sh put beside the report. The program
# starts this on File > Exit, from the program folder, with the report folder
# in TEMP. Only that one file is removed, and only when it is a regular file.

[ -n "${TEMP:-}" ] || exit 0

target="$TEMP/tervex-schematic.jpg"

if [ -L "$target" ]; then
    echo "delimages: $target is a symbolic link; left alone" >&2
    exit 1
fi
if [ -e "$target" ] && [ ! -f "$target" ]; then
    echo "delimages: $target is not a regular file; left alone" >&2
    exit 1
fi
rm -f -- "$target"
