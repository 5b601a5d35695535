#!/bin/sh
# Builds the fuzzers with clang into build-fuzz/ and runs each for a short,
# fixed time (TERVEX_FUZZ_SECONDS, default 20) from a copy of its seed corpus in
# fuzz/corpus, so the repository is left as it is. An input that fails is kept
# in build-fuzz/artifacts/. Expects the Debian packages of setup.sh to be
# installed.
set -eu

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TERVEX_FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${TERVEX_FUZZ_SECONDS:-20}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DTERVEX_BUILD_FUZZERS=ON \
    -DTERVEX_BUILD_GUI=OFF -DTERVEX_BUILD_TESTS=OFF -DTERVEX_BUILD_BENCH=OFF
cmake --build "$build" -j "$(nproc)" --target fuzzers

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$build/artifacts"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# The fuzzers side by side, one a core; each one's output after all have ended.
pids=""
for corpus in "$root"/fuzz/corpus/*/; do
    name="$(basename "$corpus")"
    mkdir -p "$work/$name"
    cp "$corpus"* "$work/$name/"
    echo "fuzz_$name: $seconds s"
    "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$build/artifacts/$name-" "$work/$name" >"$work/$name.log" 2>&1 &
    pids="$pids $!"
done
status=0
for pid in $pids; do
    wait "$pid" || status=1
done
for log in "$work"/*.log; do
    echo "---- $(basename "$log" .log)"
    cat "$log"
done
exit "$status"
