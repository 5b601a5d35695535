#!/bin/sh
# Puts the schematic that report.htm shows beside it. The program starts this
# after every report, from the program folder, with the report folder in TEMP.
# The report folder may be a shared one such as /tmp, so only the one file name
# below is ever written, and never through a symbolic link.

[ -n "${TEMP:-}" ] || exit 0
case "$TEMP" in
/*) folder=$TEMP ;;
*) folder=./$TEMP ;; # so that no name can be taken for an option
esac

source="$(dirname -- "$0")/images/schematic.jpg"
target="$folder/tervex-schematic.jpg"

if [ -L "$target" ]; then
    echo "copyimages: $target is a symbolic link; left alone" >&2
    exit 1
fi
if [ -e "$target" ] && [ ! -f "$target" ]; then
    echo "copyimages: $target is not a regular file; left alone" >&2
    exit 1
fi

# Copy under a fresh private name, then rename over the target: a link planted
# between the checks above and the copy is replaced, not written through.
partial=$(mktemp "$folder/.tervex-schematic.XXXXXX") || exit 1
if cp -- "$source" "$partial" && chmod 644 -- "$partial" && mv -f -- "$partial" "$target"; then
    exit 0
fi
rm -f -- "$partial"
exit 1
