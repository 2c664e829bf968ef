#!/usr/bin/env bash
# The Debian packages as the README makes them, from a Release build: built twice from this
# source, in two build folders at different paths, they are the same bytes, the debug symbols
# packages too; and Debian 12's lintian accepts all five, informational tags included (each one
# either fixed or overridden, with the reason, in the overrides file that the package ships).
#   release.sh <source folder> <work folder> <compiler> <compiler id> <compiler flags>
set -euo pipefail
source_dir=$1 work=$2 compiler=$3 compiler_id=$4 flags=$5

# The packages' own build has neither the presets' flags nor their sanitizers, and lintian's
# tags differ with the compiler (clang calls no checked function of glibc's): the g++ preset
# without sanitizers checks it.
if [ "$compiler_id" != GNU ] || [[ "$flags" == *-fsanitize* ]]; then
    echo "skipped: the packages are built with g++ and no sanitizer, as the dev preset checks" >&2
    exit 77
fi

rm -rf "$work"
for build in "$work/one/build" "$work/second/folder/build"; do
    cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        "-DCMAKE_CXX_COMPILER=$compiler" -DZEL_BUILD_TESTS=OFF >/dev/null
    cmake --build "$build" --parallel 4 >/dev/null
    (cd "$build" && cpack -G DEB -B "$build/deb" >/dev/null)
done

first="$work/one/build/deb" second="$work/second/folder/build/deb"
packages=()
for package in "$first"/*.deb "$first"/*.ddeb; do
    name=$(basename "$package")
    packages+=("$package")
    cmp "$package" "$second/$name" || { echo "$name: not the same bytes from two builds" >&2; exit 1; }
    mkdir -p "$work/unpacked"
    dpkg-deb -R "$package" "$work/unpacked/$name"
    if grep -rlF "$work" "$work/unpacked/$name"; then
        echo "$name: these files name the build folder" >&2
        exit 1
    fi
done
[ ${#packages[@]} -eq 5 ] ||
    { echo "expected three packages and two of debug symbols: ${packages[*]}" >&2; exit 1; }

# Together, as a package's uploads are checked: a debug symbols package's documentation is its
# package's.
lintian --pedantic -I --fail-on error,warning "${packages[@]}"
