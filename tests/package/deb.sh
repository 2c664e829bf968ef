#!/usr/bin/env bash
# Makes the Debian packages as the README has it, `bash scripts/deb.sh` (which runs lintian on
# them), in two copies of this source at different paths, one under umask 077 and one under 022,
# without the package's own tests (nocheck), and compares them: the same bytes, the source package
# and the debug symbols packages too, and no file in them names the folder it was built in or is
# unreadable to others. The first copy's packages serve the tests that follow. With --with-tests,
# one build in a copy of its own, under umask 077, that runs the package's own tests, compared
# with those packages: nocheck changes no byte. Its source is the one that those packages were
# built in (their build/ left out), so that both builds have the same files.
#   deb.sh <source folder> <work folder>
#   deb.sh --with-tests <those packages' source folder> <work folder> <packages to compare with>
set -euo pipefail
with_tests=
if [ "$1" = --with-tests ]; then
    with_tests=1
    shift
fi
source_dir=$1 work=$2

rm -rf "$work"
# build <folder> <umask> <DEB_BUILD_OPTIONS>: scripts/deb.sh in a copy of the source at
# <folder>, logged beside it.
build() {
    mkdir -p "$1"
    tar -C "$source_dir" --exclude=./build --exclude=./.git -c . | tar -C "$1" -x
    (umask "$2" && cd "$1" && DEB_BUILD_OPTIONS=$3 bash scripts/deb.sh) >"$1.log" 2>&1 ||
        { cat "$1.log" >&2; echo "deb.sh failed in $1 (umask $2, DEB_BUILD_OPTIONS=$3)" >&2; return 1; }
}
if [ -n "$with_tests" ]; then
    build "$work/src" 077 ""
    one=$3 two=$work/src/build/deb/amd64
else
    build "$work/one/src" 077 nocheck &
    first=$!
    build "$work/second/folder/src" 022 nocheck &
    second=$!
    status=0
    wait "$first" || status=1
    wait "$second" || status=1
    [ "$status" -eq 0 ] || exit 1
    one=$work/one/src/build/deb/amd64 two=$work/second/folder/src/build/deb/amd64
fi

files=()
for file in "$one"/*.deb "$one"/*.dsc "$one"/*.tar.xz; do
    name=$(basename "$file")
    files+=("$name")
    cmp "$file" "$two/$name" || { echo "$name: not the same bytes from two builds" >&2; exit 1; }
done
echo "the same bytes from both builds: ${files[*]}"
[ -z "$with_tests" ] || exit 0
# Three packages and their two debug symbols packages; the upstream tarball and the packaging's.
[ ${#files[@]} -eq 8 ] || { echo "expected 5 packages, a .dsc and two tarballs: ${files[*]}" >&2; exit 1; }

mkdir -p "$work/unpacked"
for file in "$one"/*.deb; do
    dpkg-deb -R "$file" "$work/unpacked/$(basename "$file")"
done
for file in "$one"/*.tar.xz; do
    mkdir -p "$work/unpacked/$(basename "$file")"
    tar -C "$work/unpacked/$(basename "$file")" -xf "$file"
done
if grep -rlF "$work" "$work/unpacked"; then
    echo "these files name the folder they were built in" >&2
    exit 1
fi
# Made under umask 077, the packages' folders and files are readable by all, as dh_fixperms
# makes them (and the source package's, as deb.sh writes it).
if find "$work/unpacked" ! -type l ! -perm -444 | grep .; then
    echo "these files of the packages built under umask 077 are not readable by all" >&2
    exit 1
fi
