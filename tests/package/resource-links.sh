#!/usr/bin/env bash
# RESOURCES that are symbolic links, or folders that hold some, are installed as what they name:
# the installed resources hold no link, and the same contents.
#   resource-links.sh <library prefix> <work folder>
set -euo pipefail
here=$(dirname "$(realpath "$0")")
. "$here/common.sh"
prefix=$1 work=$2

rm -rf "$work"
mkdir -p "$work/shared/dir/sub" "$work/res" "$work/tree"
echo conf >"$work/shared/fonts.conf"
echo a >"$work/shared/dir/a.txt"
echo b >"$work/shared/dir/sub/b.txt"
ln -s ../shared/fonts.conf "$work/res/fonts.conf"  # a file
ln -s ../shared/dir "$work/res/fonts"              # a folder
echo c >"$work/tree/c.txt"                         # a folder with links in it
ln -s ../shared/fonts.conf "$work/tree/linked.conf"
ln -s ../shared/dir "$work/tree/linked"
configure_and_build "$here/helper-arguments" "$work/build" "-DCMAKE_PREFIX_PATH=$prefix" \
    "-DZEL_CALL=zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION u RESOURCES $work/res/fonts.conf $work/res/fonts $work/tree)"
cmake --install "$work/build" --prefix "$work/installed"

bin=$work/installed/u/bin
if find "$bin" -type l | grep .; then
    echo "links installed among the resources" >&2
    exit 1
fi
diff -r "$work/shared/fonts.conf" "$bin/fonts.conf"
diff -r "$work/shared/dir" "$bin/fonts"
diff -r "$work/tree" "$bin/tree"
