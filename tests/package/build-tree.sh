#!/usr/bin/env bash
# An application laid out by the helpers in the build tree as it is built (BUILD_TREE), in each
# of the three layouts (tests/package/runs): from build/, each program and its helper find their
# files in their layout and load the layout's own libraries, as installed; the add_test commands
# run them so; a change to a resource reaches the build tree with the next build. With Ninja, Make
# and a multi-configuration generator, and with the libraries built as a subproject.
#   build-tree.sh <project> <library prefix> <library source> <work folder>
set -euo pipefail
here=$(dirname "$(realpath "$0")")
. "$here/common.sh"
project=$1 prefix=$2 source=$3 work=$4

# expect_answers <output> <program's folder> <resources> <helper> <library folder>
expect_answers() {
    local out=$1 dir=$2 res=$3 helper=$4 lib=$5 file
    expect_line "$out" "executable_directory: $dir"
    expect_line "$out" "resources: $res"
    expect_line "$out" "helper: $helper"
    expect_line "$out" "greeting: hello"
    [ "$(grep -c '^loaded: ' "$out")" -eq 3 ] || { echo "expected three libraries loaded" >&2; return 1; }
    # The layout's own: the links in its library folder, as the loader found them.
    while read -r file; do
        if [ "$(dirname "$(realpath -ms "$file")")" != "$lib" ]; then
            echo "$file was not loaded from the layout's library folder $lib" >&2
            return 1
        fi
    done < <(sed -n 's/^loaded: //p' "$out")
}

# check_layouts <build root> <data> <inside>: each layout's program and helper, started from the
# build tree, with <data> and <inside> the first lines of its two resources.
check_layouts() {
    local root=$1 data=$2 inside=$3 layout exe res helper lib out
    for layout in bundle without-fixup unbundled; do
        case $layout in
            bundle)
                exe=Report.app/Contents/MacOS/report res=Report.app/Contents/Resources
                helper=Report.app/Contents/MacOS/helper lib=Report.app/Contents/Frameworks ;;
            without-fixup)
                exe=Report.app/Contents/MacOS/report res=bin helper=helper lib=. ;;
            unbundled) exe=report res=bin helper=helper lib=. ;;
        esac
        local dir="$root/$layout"
        out="$work/$layout.out"
        env -u LD_LIBRARY_PATH "$dir/$exe" >"$out"
        expect_answers "$out" "$(dirname "$dir/$exe")" "$dir/$res" "$dir/$helper" \
            "$(realpath -ms "$dir/$lib")"
        expect_line "$out" "data: $data"
        expect_line "$out" "inside: $inside"
        env -u LD_LIBRARY_PATH "$dir/$helper" >"$out.helper"
        expect_line "$out.helper" "executable_directory: $(dirname "$dir/$helper")"
        expect_line "$out.helper" "greeting: hello"
    done
}

# The project copied, so that its resources can be changed.
rm -rf "$work"
mkdir -p "$work"
cp -r "$project" "$work/src"

for generator in Ninja "Unix Makefiles" "Ninja Multi-Config"; do
    echo "== $generator"
    build="$work/build"
    ZEL_GENERATOR=$generator configure_and_build "$work/src" "$build" "-DCMAKE_PREFIX_PATH=$prefix"
    root=$(realpath "$build")
    if [ "$generator" = "Ninja Multi-Config" ]; then
        cmake --build "$build" --config Release
        check_layouts "$root/Release" first inside
        root=$root/Debug
    fi
    check_layouts "$root" first inside
    ctest --test-dir "$build" -C Debug --output-on-failure
done

echo "== a resource changed, one added to a folder and one removed from it"
echo second >"$work/src/data.txt"
echo other >"$work/src/more/added.txt"
rm "$work/src/more/inside.txt"
cmake --build "$build" --config Debug
check_layouts "$root" second "(none)"
for layout in bundle without-fixup unbundled; do
    [ -e "$(dirname "$(find "$root/$layout" -name data.txt)")/more/added.txt" ] ||
        { echo "$layout: more/added.txt not laid out" >&2; exit 1; }
done

echo "== as a subproject"
configure_and_build "$project" "$work/subproject" "-DZEL_SOURCE=$source"
check_layouts "$(realpath "$work/subproject")" first inside
ctest --test-dir "$work/subproject" --output-on-failure
