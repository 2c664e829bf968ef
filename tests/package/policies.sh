#!/usr/bin/env bash
# The helpers under the policies of consumers that declare old versions in
# cmake_minimum_required, down to the oldest the package takes: each installs an application in
# the three layouts, through find_package and with the libraries as its subproject, and a run
# path that the consumer appends after the call is kept. Each installed executable has its own
# run path and its layout's, and reports its layout's folders.
#   policies.sh <library prefix> <source> <consumer main.cpp> <work folder>
set -euo pipefail
here=$(dirname "$(realpath "$0")")
. "$here/common.sh"
prefix=$1 source=$2 main=$3 work=$4
# Longer than the folder names of any build tree, so that no room left in the run path as built
# before it was appended holds it.
later=/opt/zel-applocations-later/$(printf 'appended%.0s' {1..40})

# check_install <installed tree>
check_install() {
    local root exe out
    root=$(realpath "$1")
    # <layout> <executable> <resources> <run path added>
    while read -r layout exe resources run_path; do
        exe="$root/$layout/$exe"
        expect_run_path "$exe" "$later:$run_path"
        out=$(env -u LD_LIBRARY_PATH "$exe")
        echo "$out"
        # A without-fixup bundle's folders are given from the executable's: .../MacOS/../../..
        if [ "$(realpath -m "$(sed -n 's/^resources: //p' <<<"$out")")" != "$root/$layout/$resources" ]; then
            echo "$exe: expected the resources $root/$layout/$resources" >&2
            return 1
        fi
    done <<'LAYOUTS'
bundle App.app/Contents/MacOS/app App.app/Contents/Resources $ORIGIN/../Frameworks
without-fixup app.app/Contents/MacOS/app bin $ORIGIN/../../..
unbundled app bin $ORIGIN
LAYOUTS
}

for version in 2.8.12 3.5 3.10 3.14; do
    for mode in find_package subproject; do
        echo "== cmake_minimum_required(VERSION $version), $mode"
        build="$work/$version-$mode"
        options=("-DZEL_POLICY_VERSION=$version" "-DZEL_MAIN=$main" "-DZEL_LATER_RUN_PATH=$later")
        if [ "$mode" = subproject ]; then
            options+=("-DZEL_SOURCE=$source")
        else
            options+=("-DCMAKE_PREFIX_PATH=$prefix")
        fi
        configure_and_build "$here/policies" "$build" "${options[@]}"
        rm -rf "$build-installed"
        cmake --install "$build" --prefix "$build-installed"
        check_install "$build-installed"
    done
done
