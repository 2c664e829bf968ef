#!/usr/bin/env bash
# Builds the path fuzzer with clang and runs it for a bounded time, from a small seed corpus made
# afresh in a temporary folder:
#   bash scripts/fuzz.sh [seconds]   (default 60)
# A difference from Boost stops it and leaves the input as build/fuzz/crash-*. It prints one line;
# libFuzzer's own output goes to build/fuzz/fuzz.log (its end is shown when it fails).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
bash scripts/install-deps.sh --log build/install-deps.log fuzz
build=build/fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZEL_BUILD_FUZZERS=ON -DZEL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target zel-path-fuzzer -j6 >/dev/null

corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
n=0
for left in "" / // /// //name //name/a ///a a a/ /a/b/ . .. a/. "a b" $'caf\xc3\xa9' $'\xff'; do
    for right in "" / a /b .. b/ //c; do
        printf '%s\0%s' "$left" "$right" >"$corpus/seed-$n"
        n=$((n + 1))
    done
done
log="$build/fuzz.log"
if ! "$build/bin/zel-path-fuzzer" -max_total_time="$seconds" -max_len=256 -dict=fuzz/path.dict \
    -artifact_prefix="$build/" -print_final_stats=1 "$corpus" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "fuzz: the path type and Boost differ; the input is in $build/crash-* (log: $log)"
    exit 1
fi
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
echo "fuzz: join and parent_path agree with Boost on ${runs:-?} inputs in ${seconds} s (log: $log)"
