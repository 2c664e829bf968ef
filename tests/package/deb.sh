#!/usr/bin/env bash
# Makes the Debian packages as the README has it, `bash scripts/deb.sh` (which runs lintian on
# them), in two clones of this checkout at different paths, one made and built under umask 077
# and one under 022 with a configured build tree and untracked files in it, without the package's
# own tests (nocheck), and compares them: the same bytes, the source package and the debug symbols
# packages too, and no file in them names the folder it was built in or is unreadable to others.
# The first clone's packages serve the tests that follow. In a tree that is no checkout, deb.sh
# makes nothing and says why. With --with-tests, one build in a clone of its own, under umask
# 077, that runs the package's own tests, compared with those packages: nocheck changes no byte.
# Its source is the clone that those packages were built in, so that both builds have the same
# files.
#   deb.sh <source folder> <work folder>
#   deb.sh --with-tests <those packages' source folder> <work folder> <packages to compare with>
set -euo pipefail
with_tests=
if [ "$1" = --with-tests ]; then
    with_tests=1
    shift
fi
source_dir=$1 work=$2
. "$(dirname "$0")/common.sh"
commit=$(tracked_commit "$source_dir")

rm -rf "$work"
# build <folder> <umask> <DEB_BUILD_OPTIONS> [<command>]: scripts/deb.sh in a clone of the
# source at <folder>, made under that umask, after the command; logged beside it.
build() {
    mkdir -p "$(dirname "$1")"
    (umask "$2" && checkout "$source_dir" "$commit" "$1" && cd "$1" && eval "${4:-}" &&
        DEB_BUILD_OPTIONS=$3 bash scripts/deb.sh) >"$1.log" 2>&1 ||
        { cat "$1.log" >&2; echo "deb.sh failed in $1 (umask $2, DEB_BUILD_OPTIONS=$3)" >&2; return 1; }
}
if [ -n "$with_tests" ]; then
    build "$work/src" 077 ""
    one=$3 two=$work/src/build/deb/amd64
else
    build "$work/one/src" 077 nocheck &
    first=$!
    # A build tree that .gitignore names, and files that git does not know of: none enters the
    # source package.
    build "$work/second/folder/src" 022 nocheck \
        'cmake -S . -B out >/dev/null && mkdir notes && echo draft >notes/todo && echo x >examples/x.cpp' &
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

# An unpacked release, not a checkout: deb.sh stops before it makes anything, and says why.
mkdir -p "$work/release"
git -C "$work/one/src" archive HEAD | tar -C "$work/release" -x
status=0
(cd "$work/release" && bash scripts/deb.sh) >"$work/release.log" 2>&1 || status=$?
if [ "$status" -ne 1 ] || [ -e "$work/release/build/deb" ]; then
    cat "$work/release.log" >&2
    echo "deb.sh outside a checkout: exit status $status, expected 1 and no build/deb" >&2
    exit 1
fi
grep -F "is not the top of a git checkout" "$work/release.log"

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
