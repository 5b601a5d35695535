#!/bin/sh
# Builds the program if needed into build-run/ and starts the window (arguments
# go to it); with --web, builds the browser edition and serves it locally. The
# tests build elsewhere (build/, by test.sh), with other settings, so
# switching between the two rebuilds nothing.
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
# --web [PORT]: builds the browser edition and serves it on 127.0.0.1 instead.
if [ "${1:-}" = "--web" ]; then
    "$root/scripts/build-web.sh"
    exec node "$root/web/serve.mjs" "$root/build-web/site" "${2:-8019}"
fi
build="${TERVEX_RUN_BUILD_DIR:-$root/build-run}"
# A newer compiler's new warning must not keep anyone from running the program.
"$root/scripts/setup.sh" "$build" -DTERVEX_WERROR=OFF -DTERVEX_BUILD_TESTS=OFF
exec "$build/bin/tervex" "$@"
