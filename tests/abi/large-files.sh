#!/usr/bin/env bash
# On a 32-bit target, the libraries built with large files and 64-bit time (as they are) and
# without them have the same ABI: no type of the interface is or holds an off_t, ino_t or time_t.
# A change that brings one in fails here, on the target where it would matter.
#   large-files.sh <source folder> <work folder> <toolchain file>
set -euo pipefail
source_dir=$1 work=$2 toolchain=$3

rm -rf "$work"
configure() {
    cmake -S "$source_dir" -B "$work/$1" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DZEL_BUILD_TESTS=OFF "${@:2}"
}
# The definitions come before the flags on the compiler's command line: -U takes them back. The
# configuration's check sees that and stops.
without=-DCMAKE_CXX_FLAGS="-U_FILE_OFFSET_BITS -U_TIME_BITS"
if configure without "$without" >"$work.log" 2>&1 || ! grep -q 'off_t has 4 bytes' "$work.log"; then
    cat "$work.log" >&2
    echo "the configuration went on where off_t would have 32 bits" >&2
    exit 1
fi
# Told the sizes, it goes on.
configure without "$without" -D{HAVE_,}ZEL_SIZEOF_OFF_T=8 -D{HAVE_,}ZEL_SIZEOF_TIME_T=8 >/dev/null
configure with >/dev/null
for build in with without; do
    cmake --build "$work/$build" --parallel 4 --target ZelAppLocations ZelFilesystem >/dev/null
done
# What the test builds is what it says: large files in one build, not in the other.
grep -q -- '-D_FILE_OFFSET_BITS=64' "$work/with/build.ninja"
grep -q -- '-U_FILE_OFFSET_BITS' "$work/without/build.ninja"
status=0
for library in libZelAppLocations libZelFilesystem; do
    file=$(cd "$work/with/lib" && ls "$library".so.*.*.*)
    abidiff "$work/with/lib/$file" "$work/without/lib/$file" || {
        echo "$file: its ABI changes with large files and 64-bit time" >&2
        status=1
    }
done
exit "$status"
