#!/bin/sh
# Builds the project if needed and starts the window (arguments go to it).
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
exec "${TERVEX_BUILD_DIR:-$root/build}/bin/tervex" "$@"
