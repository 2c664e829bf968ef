#!/usr/bin/env bash
# The project as a subproject of a consumer that has output folders of its own and targets named
# as the project's own were: it makes only its libraries, whose targets carry its prefix, and
# builds the probe only when asked; a probe so built starts from the folder that the consumer's
# output folders and configuration (Ninja Multi-Config) put it in. The consumer installed in
# that configuration runs from its layout.
#   subproject-names.sh <source> <consumer main.cpp> <work folder>
set -euo pipefail
here=$(dirname "$(realpath "$0")")
. "$here/common.sh"
source=$1 main=$2 work=$3

configure_and_build "$here/subproject-names" "$work/default" "-DZEL_SOURCE=$source" \
    "-DZEL_MAIN=$main"
build=$(realpath "$work/default")
run_consumer "$build/out/bin/consumer" "$build/out/bin"
probes=$(find "$build" -name zel-applocations -type f)
if [ -n "$probes" ]; then
    printf 'a probe was built, though not asked for:\n%s\n' "$probes" >&2
    exit 1
fi

rm -rf "$work/multi-config"
cmake -S "$here/subproject-names" -B "$work/multi-config" -G "Ninja Multi-Config" \
    "-DZEL_SOURCE=$source" "-DZEL_MAIN=$main" -DZEL_BUILD_PROBE=ON
cmake --build "$work/multi-config" --config Release
build=$(realpath "$work/multi-config")
run_consumer "$build/out/bin/Release/consumer" "$build/out/bin/Release"
env -u LD_LIBRARY_PATH "$build/out/bin/Release/zel-applocations" >"$work/probe.out"
cat "$work/probe.out"
expect_line "$work/probe.out" "executable_directory: $build/out/bin/Release"
rm -rf "$work/installed"
cmake --install "$work/multi-config" --config Release --prefix "$work/installed"
run_consumer "$(realpath "$work/installed")/app/consumer" "$(realpath "$work/installed")/app"
