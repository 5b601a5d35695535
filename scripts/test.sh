#!/bin/sh
# Builds the project if needed and runs every test.
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
cd "${TERVEX_BUILD_DIR:-$root/build}"
ctest --output-on-failure --timeout 300 -j2
