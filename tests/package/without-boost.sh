#!/usr/bin/env bash
# Builds the example consumer against an installed prefix and starts it on a throwaway copy of
# this machine (sandbox.sh) from which every Boost package has been removed.
#   without-boost.sh <library prefix> <consumer source> <work folder>
set -euo pipefail
here=$(dirname "$(realpath "$0")")
. "$here/common.sh"

if [ "$1" != --in-sandbox ]; then
    prefix=$(realpath "$1") consumer=$(realpath "$2") work=$3
    exec bash "$here/sandbox.sh" "$here" "$prefix" "$consumer" -- \
        bash "$here/without-boost.sh" --in-sandbox "$prefix" "$consumer" "$work"
fi
# What follows removes packages from the machine: only where the kernel says it is the sandbox's.
in_sandbox || { echo "without-boost.sh: refusing to remove Boost here" >&2; exit 1; }
prefix=$2 consumer=$3 work=$4

# With other architectures added, a name alone may be ambiguous: each is named with its own.
mapfile -t boost < <(dpkg-query -W -f '${db:Status-Status} ${binary:Package}\n' 'libboost*' |
    awk '$1 == "installed" { print $2 }')
if [ ${#boost[@]} -gt 0 ]; then
    dpkg --purge --force-depends "${boost[@]}" >/tmp/purge.log 2>&1 || { cat /tmp/purge.log; exit 1; }
fi
if ls -d /usr/include/boost /usr/lib/*/cmake/[Bb]oost* /usr/lib/*/libboost* 2>/dev/null; then
    echo "Boost files are left after removing its packages" >&2
    exit 1
fi

configure_and_build "$consumer" "$work/cmake" "-DCMAKE_PREFIX_PATH=$prefix"
run_consumer "$work/cmake/consumer" "$work/cmake"
