#!/usr/bin/env bash
# The project taken as a subproject (examples/subproject: FetchContent of this source): the
# consumer runs from its build tree, and its install holds its application's layout, our
# libraries in it, and nothing else of ours unless ZEL_INSTALL (and ZEL_BUILD_PROBE, for the
# probe) asks for it. Built with static archives (BUILD_SHARED_LIBS off in the consumer's
# project), the layout holds the program alone.
#   subproject.sh <example folder> <work folder> <shared|static> <library file>...
set -euo pipefail
here=$(dirname "$(realpath "$0")")
. "$here/common.sh"
example=$1 work=$2 kind=$3
shift 3
libraries=("$@")
options=()
[ "$kind" = shared ] || options=(-DBUILD_SHARED_LIBS=OFF)

configure_and_build "$example" "$work/build" "${options[@]}"
build=$(realpath "$work/build")
run_consumer "$build/consumer" "$build"
expect_linked "$build/consumer" "$kind"
# Each library finds the others by itself, also for a program that needs only one of them
# directly (linked --as-needed, as Ubuntu links).
for library in "${libraries[@]}"; do
    file=$(find "$build/_deps" -name "$library" -type f)
    [ -n "$file" ] || continue
    if env -u LD_LIBRARY_PATH ldd "$file" | grep 'not found'; then
        echo "$file: a library it needs is not found from the build tree" >&2
        exit 1
    fi
done

rm -rf "$work/installed"
cmake --install "$work/build" --prefix "$work/installed"
installed=$(realpath "$work/installed")
expect_tree "$installed" app app/consumer "${libraries[@]/#/app/}"
run_consumer "$installed/app/consumer" "$installed/app"

cmake -S "$example" -B "$work/build" -DZEL_INSTALL=ON -DZEL_BUILD_PROBE=ON
cmake --build "$work/build"
rm -rf "$work/with-ours"
cmake --install "$work/build" --prefix "$work/with-ours"
for file in app/consumer include/Zel/AppLocations/AppLocations.h bin/zel-applocations \
    lib/cmake/ZelAppLocations/ZelAppLocationsConfig.cmake; do
    [ -e "$work/with-ours/$file" ] || { echo "ZEL_INSTALL=ON: no $file installed" >&2; exit 1; }
done
