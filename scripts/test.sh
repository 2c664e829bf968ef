#!/usr/bin/env bash
# Builds the library and runs its tests: bash scripts/test.sh [preset ...] (default: dev)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
[ $# -gt 0 ] || set -- dev
for preset in "$@"; do
    cmake --preset "$preset" -DZEL_BUILD_TESTS=ON
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done
