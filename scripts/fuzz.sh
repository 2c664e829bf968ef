#!/usr/bin/env bash
# Builds the path fuzzer with clang and runs it for a bounded time, from a small seed corpus made
# afresh in a temporary folder:
#   bash scripts/fuzz.sh [seconds]   (default 60)
# A difference from Boost stops it and leaves the input as build/fuzz/crash-*.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
bash scripts/install-deps.sh
build=build/fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZEL_BUILD_FUZZERS=ON -DZEL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target zel-path-fuzzer -j6

corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
n=0
for left in "" / // /// //name //name/a ///a a a/ /a/b/ . .. a/. "a b" $'caf\xc3\xa9' $'\xff'; do
    for right in "" / a /b .. b/ //c; do
        printf '%s\0%s' "$left" "$right" >"$corpus/seed-$n"
        n=$((n + 1))
    done
done
"$build/bin/zel-path-fuzzer" -max_total_time="$seconds" -max_len=256 -dict=fuzz/path.dict \
    -artifact_prefix="$build/" -print_final_stats=1 "$corpus"
