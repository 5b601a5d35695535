#!/bin/sh
# Builds the project if needed and starts the window (arguments go to it).
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
# A newer compiler's new warning must not keep anyone from running the
# program, even in a build folder that test.sh set up before.
"$root/scripts/setup.sh" -DTERVEX_WERROR=OFF
exec "${TERVEX_BUILD_DIR:-$root/build}/bin/tervex" "$@"
