#!/usr/bin/env bash
# Builds the libraries, the probe and a small application for macOS 10.15 on x86_64 (preset
# macos-check: clang 14, ld64.lld, the stand-in SDK in cmake/macos-check-sdk), installs them and
# reads the Mach-O files back (tests/macos-check/check.sh says what it checks). Nothing built is
# run: this checks the macOS configuration, it is no build to ship.
#   bash scripts/macos-check.sh
# The builds' output goes to build/macos-check.log; the checks print one line each and end with
# "N checks, N failed". The exit status is non-zero when a build or a check failed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --log build/install-deps.log macos
# Folders of this machine's for the linker to search: none of them holds a library for macOS.
unset LIBRARY_PATH
work=build/macos-check-install
log=build/macos-check.log
toolchain="$PWD/cmake/toolchains/macos-check.cmake"
flags="-Wall -Wextra -Wpedantic -Werror"
rm -rf "$work"
mkdir -p "$work"
if ! {
    cmake --preset macos-check &&
        cmake --build --preset macos-check -j4 &&
        cmake --install build/macos-check --prefix "$work/prefix" &&
        cmake -S tests/macos-check/app -B "$work/app" -G Ninja --toolchain "$toolchain" \
            -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS=$flags" \
            "-DZelAppLocations_DIR=$PWD/$work/prefix/lib/cmake/ZelAppLocations" &&
        cmake --build "$work/app" -j4 &&
        cmake --install "$work/app" --prefix "$work/apps" &&
        # The static archives, and the application built against them.
        cmake --preset macos-check -B build/macos-check-static -DBUILD_SHARED_LIBS=OFF &&
        cmake --build build/macos-check-static -j4 &&
        cmake --install build/macos-check-static --prefix "$work/static-prefix" &&
        cmake -S tests/macos-check/app -B "$work/app-static" -G Ninja --toolchain "$toolchain" \
            -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS=$flags" \
            "-DZelAppLocations_DIR=$PWD/$work/static-prefix/lib/cmake/ZelAppLocations" &&
        cmake --build "$work/app-static" -j4 &&
        cmake --install "$work/app-static" --prefix "$work/apps-static" &&
        # This project as a subproject of another (FetchContent), installed in that one's layout.
        cmake -S examples/subproject -B "$work/subproject" -G Ninja --toolchain "$toolchain" \
            -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS=$flags" &&
        cmake --build "$work/subproject" -j4 &&
        cmake --install "$work/subproject" --prefix "$work/subproject-installed" &&
        # The same libraries for this machine, whose exports the Mach-O ones must match.
        cmake -S . -B "$work/linux" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            "-DCMAKE_CXX_FLAGS=$flags" -DZEL_BUILD_TESTS=OFF &&
        cmake --build "$work/linux" -j4
} >"$log" 2>&1; then
    echo "macos-check: a build failed (see $log)"
    exit 1
fi
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/macos-check/CMakeCache.txt)
bash tests/macos-check/check.sh "$work/prefix" "$work/apps" "$work/linux/lib" "$version" \
    "$work/subproject" "$work/subproject-installed" "$work/app" "$work/static-prefix" \
    "$work/apps-static"
