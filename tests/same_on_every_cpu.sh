#!/bin/sh
# The figures of a run must not depend on the processor: the same seeded cases
# sized with the C library's fused multiply-add and AVX2 paths switched off
# give the same bits. Usage: same_on_every_cpu.sh DIGEST-PROGRAM
set -eu
digest=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$digest" > "$work/native"
GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX2_Usable,-FMA_Usable,-FMA "$digest" > "$work/plain"
lines=$(wc -l < "$work/native")
[ "$lines" -ge 1000 ] || { echo "only $lines runs sized" >&2; exit 1; }
if ! cmp -s "$work/native" "$work/plain"; then
    echo "runs that differ without FMA:" >&2
    diff "$work/native" "$work/plain" | grep -c '^<' >&2
    exit 1
fi
echo "$lines runs identical with and without FMA"
