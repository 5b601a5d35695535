#!/bin/sh
# Builds the project if needed and runs every test: the suite on the release
# build in build/, where any compiler warning is an error, the window on a real
# X server and the Debian package included; the suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer (sanitize.sh); the browser
# edition, built to WebAssembly and held to the release build's tervex-size
# (test-web.sh); then each fuzzer for a short while (fuzz.sh). Prints how long
# each stage took.
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TERVEX_BUILD_DIR:-$root/build}"

summary=""
stage() {
    name=$1
    shift
    start=$(date +%s)
    echo "==== $name"
    "$@"
    summary="$summary==== $name: $(($(date +%s) - start)) s
"
}

release() (
    "$root/scripts/setup.sh" "$build" -DTERVEX_WERROR=ON
    cd "$build"
    ctest --output-on-failure --timeout 300 -j2
)

stage "release build and tests" release
stage "sanitizer build and tests" "$root/scripts/sanitize.sh"
stage "browser edition build and tests" "$root/scripts/test-web.sh" "$build/bin/tervex-size"
stage "fuzzers" "$root/scripts/fuzz.sh"
printf '%s' "$summary"
