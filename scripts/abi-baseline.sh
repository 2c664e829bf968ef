#!/usr/bin/env bash
# Writes the ABI baseline, abi/<SONAME>.abi, from a Release build of both libraries (which keeps
# debugging information). Only for a deliberate change of the ABI, with a new SONAME: see
# docs/debian-packages.md.
#   bash scripts/abi-baseline.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/abi-baseline
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ \
    -DZEL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --parallel 4 --target ZelAppLocations ZelFilesystem >/dev/null
mkdir -p abi
rm -f abi/*.abi
for library in ZelAppLocations ZelFilesystem; do
    soname=$(ls "$build/lib" | grep -xE "lib$library\.so\.[0-9]+")
    # No path of the build's or of the machine's, no source locations: the same dump from any
    # folder.
    abidw --no-corpus-path --no-comp-dir-path --no-show-locs "$build/lib/$soname" >"abi/$soname.abi"
    echo "abi/$soname.abi"
done
