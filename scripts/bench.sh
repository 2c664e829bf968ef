#!/usr/bin/env bash
# Builds the benchmark (and its first-call program once more against the static archives), lays a
# finished bundle out in a temporary folder, and runs it from there.
# Extra arguments go to Google Benchmark (for example --benchmark_filter=Resources).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --log build/install-deps.log bench
cmake --preset bench >/dev/null
cmake --build --preset bench -j6
# The same first-call program against the static archives.
cmake --preset bench-static >/dev/null
cmake --build --preset bench-static -j6 --target zel-first-call-library

build=build/bench
root=$(mktemp -d "${TMPDIR:-/tmp}/zel-bench.XXXXXX")
trap 'rm -rf "$root"' EXIT
contents="$root/X.app/Contents"
mkdir -p "$contents/MacOS" "$contents/Resources" "$contents/Frameworks"
cp "$build/bin/zel-benchmark" "$build/bin"/zel-first-call-* "$contents/MacOS/"
cp -L "$build/lib"/*.so.1 "$contents/Frameworks/"
cp build/bench-static/bin/zel-first-call-library "$contents/MacOS/zel-first-call-static"
ln -s X.app/Contents "$root/Contents-link"
"$contents/MacOS/zel-benchmark" --benchmark_counters_tabular=true "$@"
