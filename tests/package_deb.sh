#!/bin/sh
# Builds the Debian package from a finished build tree, checks its contents,
# unpacks it into a scratch root and sizes the default case from there.
set -eu
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

if ! (cd "$build" && cpack -G DEB -B "$work/pkg") >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    exit 1
fi
deb="$(ls "$work"/pkg/*.deb)"
dpkg-deb -c "$deb" >"$work/contents"
for path in usr/lib/tervex/tervex usr/lib/tervex/tervex-size usr/lib/tervex/reporttemplate.htm \
    usr/lib/tervex/copyimages.sh usr/lib/tervex/delimages.sh usr/lib/tervex/helpfiles/helpscreen.htm \
    usr/lib/tervex/tervex-pdf.so usr/lib/tervex/images/schematic.jpg usr/bin/tervex usr/bin/tervex-size \
    usr/share/applications/tervex.desktop \
    usr/share/icons/hicolor/256x256/apps/tervex.png usr/share/metainfo/io.github.tervex.ValveSizing.metainfo.xml; do
    if ! grep -q " \./$path\( ->.*\)\?\$" "$work/contents"; then
        echo "missing from the package: /$path"
        cat "$work/contents"
        exit 1
    fi
done
depends="$(dpkg-deb -f "$deb" Depends)"
case "$depends" in
*libqt6core6*) ;;
*)
    echo "no library dependencies found by dpkg-shlibdeps: '$depends'"
    exit 1
    ;;
esac

dpkg -x "$deb" "$work/root"
out="$("$work/root/usr/bin/tervex-size" --json)"
case "$out" in
*'"recommended": "Brenlow Tervex TX20"'*) ;;
*)
    echo "unexpected output from the unpacked tervex-size: $out"
    exit 1
    ;;
esac
# The PDF module is found through the link in bin/ and draws without a display.
if ! env -u DISPLAY -u QT_QPA_PLATFORM "$work/root/usr/bin/tervex-size" --pdf "$work/sheet.pdf" >/dev/null ||
    [ "$(head -c 5 "$work/sheet.pdf")" != "%PDF-" ]; then
    echo "the unpacked tervex-size wrote no data sheet"
    exit 1
fi
echo "package $(basename "$deb") ok; Depends: $depends"
