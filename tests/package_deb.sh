#!/bin/sh
# Builds the Debian package from a finished build tree, checks its contents,
# runs Debian's package, desktop-entry and AppStream checks on it, unpacks it
# into a scratch root and sizes the default case from there.
set -eu
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for tool in lintian desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || { echo "package_deb: $tool not found" >&2; exit 1; }
done

if ! (cd "$build" && cpack -G DEB -B "$work/pkg") >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    exit 1
fi
deb="$(ls "$work"/pkg/*.deb)"
dpkg-deb -c "$deb" >"$work/contents"
for path in usr/lib/tervex/tervex usr/lib/tervex/tervex-size usr/lib/tervex/reporttemplate.htm \
    usr/lib/tervex/copyimages.sh usr/lib/tervex/delimages.sh usr/lib/tervex/helpfiles/helpscreen.htm \
    usr/lib/tervex/plugins/tervex-pdf.so usr/lib/tervex/images/schematic.jpg usr/lib/tervex/sample-schedule.csv \
    usr/bin/tervex usr/bin/tervex-size \
    usr/share/applications/tervex.desktop \
    usr/share/icons/hicolor/256x256/apps/tervex.png usr/share/metainfo/com.brenlow.tervex.metainfo.xml \
    usr/share/doc/tervex/copyright usr/share/doc/tervex/changelog.gz usr/share/man/man1/tervex.1.gz \
    usr/share/man/man1/tervex-size.1.gz usr/share/bash-completion/completions/tervex-size; do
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

# Every error and warning fails, and so does any hardening finding, which
# lintian only reports as information.
if ! lintian --display-info --fail-on error,warning "$deb" >"$work/lintian" 2>&1 ||
    grep -q '^I: [^ ]* hardening-' "$work/lintian"; then
    echo "lintian:"
    cat "$work/lintian"
    exit 1
fi

dpkg -x "$deb" "$work/root"
share="$work/root/usr/share"
if ! desktop-file-validate "$share/applications/tervex.desktop" >"$work/desktop" 2>&1 || [ -s "$work/desktop" ]; then
    echo "desktop-file-validate:"
    cat "$work/desktop"
    exit 1
fi
# The menu entry hands a file to the program and offers it for schedules.
grep -q '^Exec=tervex %f$' "$share/applications/tervex.desktop" &&
    grep -q '^MimeType=\(.*;\)\{0,1\}text/csv;' "$share/applications/tervex.desktop" ||
    { echo "the menu entry does not open CSV schedules"; exit 1; }
# The metainfo on its own, then together with the menu entry and icon it
# names; a pedantic hint fails too.
if ! appstreamcli validate --pedantic --no-net --strict "$share/metainfo/com.brenlow.tervex.metainfo.xml" \
    >"$work/appstream" 2>&1 ||
    ! appstreamcli validate-tree --pedantic --no-net --strict "$work/root" >>"$work/appstream" 2>&1 ||
    grep -Eq '^ *[EWIP]: ' "$work/appstream"; then
    echo "appstreamcli:"
    cat "$work/appstream"
    exit 1
fi

# One version everywhere: the package, both programs, the changelog and the
# AppStream release.
version="$(dpkg-deb -f "$deb" Version)"
for program in tervex tervex-size; do
    reported="$("$work/root/usr/bin/$program" --version)"
    [ "$reported" = "$program $version" ] || { echo "$program --version: '$reported', package $version"; exit 1; }
done
gzip -dc "$share/doc/tervex/changelog.gz" | head -n 1 | grep -q "^tervex ($version) " ||
    { echo "changelog does not start with version $version"; exit 1; }
grep -q "<release version=\"$version\"" "$share/metainfo/com.brenlow.tervex.metainfo.xml" ||
    { echo "AppStream release is not $version"; exit 1; }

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
