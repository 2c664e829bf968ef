#!/usr/bin/env bash
# Builds the library and runs its tests under each preset named (default: all four):
#   bash scripts/test.sh [dev|clang|asan|tsan ...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
[ $# -gt 0 ] || set -- dev clang asan tsan
for preset in "$@"; do
    cmake --preset "$preset" -DZEL_BUILD_TESTS=ON
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done
