#!/usr/bin/env bash
# The probe of an install prefix finds the libraries in the prefix's lib alone, and each probe
# built for a layout in that layout's library folder alone: their run paths are exactly that, and
# copies of the libraries planted where another layout's run path would look are not loaded.
#   probe-run-paths.sh <library prefix> <folder of the per-layout probes> <work folder>
#                      <lib folder> <library SONAME>...
set -euo pipefail
. "$(dirname "$0")/common.sh"
prefix=$1 probes=$2 work=$3 libdir=$4
shift 4
sonames=("$@")

rm -rf "$work"
mkdir -p "$work"

# check <probe> <its library folder> <layout>: with copies of the libraries planted in every folder
# that the run paths of all layouts together name, the loader takes the probe's own, and the probe
# reports its layout.
check() {
    local probe=$1 own=$2 layout=$3 trace out
    plant "$(dirname "$probe")" "$own" "${sonames[@]}"
    trace=$(env -u LD_LIBRARY_PATH LD_TRACE_LOADED_OBJECTS=1 "$probe")
    for soname in "${sonames[@]}"; do
        local loaded
        loaded=$(sed -n "s|^[[:space:]]*$soname => \\(.*\\) (0x[0-9a-f]*)\$|\\1|p" <<<"$trace")
        if [ "$(realpath -m "$(dirname "$loaded")")" != "$(realpath "$own")" ]; then
            echo "$probe loads $soname from \"$loaded\", not from $own:" >&2
            echo "$trace" >&2
            return 1
        fi
    done
    out=$(env -u LD_LIBRARY_PATH "$probe")
    grep -qxF "layout: $layout" <<<"$out" || { echo "$probe: $out" >&2; return 1; }
}

# The prefix's, moved two folders down the work folder, so that all it could name lies in it.
mkdir -p "$work/up/up"
cp -a "$prefix" "$work/up/up/prefix"
moved=$work/up/up/prefix
expect_run_path "$moved/bin/zel-applocations" "\$ORIGIN/../$libdir"
check "$moved/bin/zel-applocations" "$moved/$libdir" unbundled

# lay_out <layout> <executable folder> <library folder> [<further folder>...], below $work/<layout>
lay_out() {
    local layout=$1 exe_dir=$work/$1/$2 lib_dir=$work/$1/$3
    shift 3
    mkdir -p "$exe_dir" "$lib_dir"
    for folder in "$@"; do mkdir -p "$work/$layout/$folder"; done
    cp "$probes/$layout/zel-applocations" "$exe_dir/"
    for soname in "${sonames[@]}"; do cp -L "$prefix/$libdir/$soname" "$lib_dir/"; done
    check "$exe_dir/zel-applocations" "$lib_dir" "$layout"
}
expect_run_path "$probes/bundle/zel-applocations" '$ORIGIN/../Frameworks'
expect_run_path "$probes/without-fixup/zel-applocations" '$ORIGIN/../../..'
expect_run_path "$probes/unbundled/zel-applocations" '$ORIGIN'
lay_out bundle a/X.app/Contents/MacOS a/X.app/Contents/Frameworks a/X.app/Contents/Resources
lay_out without-fixup a/X.app/Contents/MacOS a
lay_out unbundled a/b/c/D a/b/c/D
