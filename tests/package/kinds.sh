#!/usr/bin/env bash
# Which kind of library the CMake package gives a consumer, by what it asks and what the prefix
# holds (shared, static or both): COMPONENTS shared or static takes that kind or nothing, else the
# consumer's BUILD_SHARED_LIBS picks where both are installed, else the one installed serves; a
# kind asked for and missing is named as the reason. The caller's environment names the compiler
# (CXX) and the generator (ZEL_GENERATOR), as for the other consumers.
#   kinds.sh <library prefix> <work folder> <shared|static|both>
set -euo pipefail
here=$(dirname "$(realpath "$0")")
prefix=$1 work=$2 installed=$3
rm -rf "$work"
mkdir -p "$work"

# expect <kind, or none> <cmake option>...
expect() {
    local expected=$1 log="$work/case.log"
    shift
    rm -rf "$work/build"
    cmake -S "$here/kinds" -B "$work/build" -G "${ZEL_GENERATOR:-Ninja}" \
        "-DCMAKE_PREFIX_PATH=$prefix" "$@" >"$log" 2>&1 ||
        { cat "$log" >&2; echo "kinds: cmake failed with $*" >&2; return 1; }
    local got
    got=$(sed -n 's/^-- kind: //p' "$log")
    case $expected in
        none) [ "$got" = none ] ;;
        *) [ "$got" = "${expected^^}_LIBRARY ${expected^^}_LIBRARY" ] ;;
    esac || { cat "$log" >&2; echo "kinds: with $* expected $expected, got \"$got\"" >&2; return 1; }
}

# reason <text>: the last case's log gives that reason for finding nothing, its lines joined.
reason() {
    tr -s ' \n' '  ' <"$work/case.log" | grep -qF -- "$1" ||
        { cat "$work/case.log" >&2; echo "kinds: expected the reason \"$1\"" >&2; return 1; }
}

# What a consumer that asks for nothing in particular gets: the one installed, or by its own
# BUILD_SHARED_LIBS where both are.
case $installed in
    both) default=shared unset_off=static only_shared=shared only_static=static ;;
    shared) default=shared unset_off=shared only_shared=shared only_static=none ;;
    static) default=static unset_off=static only_shared=none only_static=static ;;
esac
expect "$default"
expect "$default" -DBUILD_SHARED_LIBS=ON
expect "$unset_off" -DBUILD_SHARED_LIBS=OFF
expect "$only_shared" -DZEL_COMPONENTS=shared
expect "$only_shared" -DZEL_COMPONENTS=shared -DBUILD_SHARED_LIBS=OFF
expect "$only_static" -DZEL_COMPONENTS=static
expect "$only_static" -DZEL_COMPONENTS=static -DBUILD_SHARED_LIBS=ON
expect none "-DZEL_COMPONENTS=shared;static"
case $installed in
    shared) missing=static reason_text="the static archives are not installed" ;;
    static) missing=shared reason_text="the shared libraries are not installed" ;;
    both) missing= ;;
esac
if [ -n "$missing" ]; then
    expect none -DZEL_COMPONENTS=$missing
    reason "$reason_text"
fi
echo "kinds: as expected for a prefix with $installed"
