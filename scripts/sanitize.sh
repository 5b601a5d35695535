#!/bin/sh
# Builds the project with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/, warnings as errors as in the release build, and runs the test
# suite there: all but the package test and the real X server suites, which
# test.sh runs once, on the release build (labels package and x11). Any
# report, from a test or from a program a test started, fails the run and is
# printed. Expects the Debian packages of setup.sh to be installed.
set -eu

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TERVEX_ASAN_BUILD_DIR:-$root/build-asan}"

# clang, as its two sanitizers share one runtime and so one report file (GCC's
# UndefinedBehaviorSanitizer writes to standard error whatever log_path says).
# -O1 keeps the build and the runs short and the stack traces true; the
# benchmarks measure nothing in an instrumented build.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DTERVEX_SANITIZE=ON -DTERVEX_WERROR=ON -DTERVEX_BUILD_BENCH=OFF
cmake --build "$build" -j "$(nproc)"

# Reports go to files: a program started by a test may fail with the very exit
# code the test expects, and its standard error may never be shown.
reports="$build/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:log_path=$reports/report"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$reports/report"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0"

status=0
(cd "$build" && ctest --output-on-failure --timeout 300 -j2 -LE '^(package|x11)$') || status=$?
# One file a process that reported; one fault usually shows in many
# processes, so the first few in full and a line for each of the rest.
shown=0
for report in "$reports"/*; do
    [ -s "$report" ] || continue
    status=1
    shown=$((shown + 1))
    if [ "$shown" -le 3 ]; then
        echo "---- $report" >&2
        cat "$report" >&2
    else
        echo "---- $report: $(grep -m1 'SUMMARY' "$report" || head -n1 "$report")" >&2
    fi
done
exit "$status"
