#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) over the library and the probe, with the compile commands of a
# configured preset (default: dev).
set -euo pipefail
cd "$(dirname "$0")/.."
build="build/${1:-dev}"
[ -f "$build/compile_commands.json" ] || cmake --preset "${1:-dev}" >/dev/null
status=0
output=$(clang-tidy --quiet -p "$build" \
    filesystem/ioPath.cpp AppLocations/*.cpp AppLocations/internal/*.cpp AppLocations/mac/*.cpp \
    AppLocations/platform/linux/*.cpp AppLocations/platform/ExecutablePath_macos.cpp \
    probe/*.cpp 2>&1) || status=$?
printf '%s\n' "$output" | grep -v -E '^[0-9]+ warnings? generated\.$' || true
exit "$status"
