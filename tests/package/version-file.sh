#!/usr/bin/env bash
# The package's version file: a new major version is a new ABI. A consumer that asks for version
# 1 finds any 1.x and refuses 2.0.0; one that asks for 1.1 refuses 1.0.0. The other versions are
# copies of the installed package whose version file says so. Under a CMake older than the
# helpers need (as CMAKE_VERSION says) the package is not found, and says why.
#   version-file.sh <library prefix> <work folder>
set -euo pipefail
prefix=$1 work=$2

rm -rf "$work"
mkdir -p "$work/consumer"
cat >"$work/consumer/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(ZelVersionFile LANGUAGES NONE)
if(ZEL_CMAKE_VERSION)
    set(CMAKE_VERSION "${ZEL_CMAKE_VERSION}")
endif()
find_package(ZelAppLocations ${ZEL_REQUEST} CONFIG NO_DEFAULT_PATH PATHS "${ZEL_CONFIG_DIR}")
message(STATUS "found: ${ZelAppLocations_FOUND} ${ZelAppLocations_VERSION}")
CMAKE

version_file=$(find "$prefix" -name ZelAppLocationsConfigVersion.cmake)
# The package's folder under a prefix: lib/cmake/..., or lib/<multiarch>/cmake/... under /usr.
config_dir=$(dirname "${version_file#"$prefix"/}")
installed=$(sed -n 's/^set(PACKAGE_VERSION "\(.*\)")$/\1/p' "$version_file")
[ -n "$installed" ] || { echo "$version_file: no PACKAGE_VERSION" >&2; exit 1; }
# as_version <version>: a copy of the package that says it is <version>; prints its prefix.
as_version() {
    local copy="$work/$1"
    if [ ! -d "$copy" ]; then
        cp -a "$prefix" "$copy"
        # The version stands in the file once as PACKAGE_VERSION, and again where it is compared.
        sed -i "s/\"${installed//./\\.}\"/\"$1\"/g" "$copy/$config_dir/ZelAppLocationsConfigVersion.cmake"
    fi
    echo "$copy"
}

failures=0
# <version installed> <version asked for> <found: the version, or NO>
while read -r version request expected; do
    if [ "$version" = "$installed" ]; then
        at=$prefix
    else
        at=$(as_version "$version")
    fi
    rm -rf "$work/build"
    cmake -S "$work/consumer" -B "$work/build" "-DZEL_CONFIG_DIR=$at/$config_dir" "-DZEL_REQUEST=$request" \
        >"$work/out" 2>&1 || { cat "$work/out"; exit 1; }
    found=$(sed -n 's/^-- found: \(TRUE\|1\) \(.*\)$/\2/p' "$work/out")
    if [ "${found:-NO}" != "$expected" ]; then
        echo "$version installed, $request asked for: found \"${found:-NO}\", expected $expected" >&2
        failures=$((failures + 1))
    fi
done <<CASES
$installed 1 $installed
1.7.0 1 1.7.0
2.0.0 1 NO
$installed 1.1 NO
1.7.0 1.1 1.7.0
2.0.0 2 2.0.0
CASES

rm -rf "$work/build"
cmake -S "$work/consumer" -B "$work/build" "-DZEL_CONFIG_DIR=$prefix/$config_dir" -DZEL_REQUEST=1 \
    -DZEL_CMAKE_VERSION=3.24.3 >"$work/out" 2>&1 || { cat "$work/out"; exit 1; }
if ! grep -q '^-- found: \(FALSE\|0\) ' "$work/out" ||
    ! tr -s ' \n' '  ' <"$work/out" | grep -qF 'needs CMake 3.25 or later, not 3.24.3'; then
    echo "under CMake 3.24.3 the package was found, or not found without saying why:" >&2
    cat "$work/out" >&2
    failures=$((failures + 1))
fi
[ "$failures" -eq 0 ]
