#!/usr/bin/env bash
# RESOURCES that are symbolic links, or folders that hold some, are installed as what they name:
# the installed resources hold no link, and the same contents, names with "[" and "]" (which CMake
# lists would join) included, and nothing else (an empty argument names no resource, and a folder
# named with file(GLOB)'s wildcards holds its own contents, not those of the folders beside it that
# the name matches as a pattern); so too in the build tree, where an entry removed from a resource
# folder goes at the next build and the rest stays.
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
echo d >"$work/tree/[d"
mkdir "$work/tree/e]"
echo f >"$work/tree/e]/f["
ln -s ../shared/fonts.conf "$work/tree/linked.conf"
ln -s ../shared/dir "$work/tree/linked"
mkdir "$work/set[12]" "$work/set1" "$work/all*" "$work/allx"
echo s >"$work/set[12]/s.txt"
echo t >"$work/set1/t.txt"
echo a >"$work/all*/a.txt"
echo x >"$work/allx/x.txt"
# expect_entries <folder> <entry>...: the folder holds those entries, no other.
expect_entries() {
    local folder=$1
    shift
    if ! diff <(cd "$folder" && LC_ALL=C ls -A) <(printf '%s\n' "$@" | LC_ALL=C sort); then
        echo "expected only the entries above in $folder" >&2
        return 1
    fi
}
configure_and_build "$here/helper-arguments" "$work/build" "-DCMAKE_PREFIX_PATH=$prefix" \
    "-DZEL_CALL=zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION u RESOURCES $work/res/fonts.conf \"\" $work/res/fonts $work/tree $work/set[12] $work/all*)"
cmake --install "$work/build" --prefix "$work/installed"

bin=$work/installed/u/bin
if find "$bin" -type l | grep .; then
    echo "links installed among the resources" >&2
    exit 1
fi
diff -r "$work/shared/fonts.conf" "$bin/fonts.conf"
diff -r "$work/shared/dir" "$bin/fonts"
diff -r "$work/tree" "$bin/tree"
diff -r "$work/set[12]" "$bin/set[12]"
diff -r "$work/all*" "$bin/all*"
expect_entries "$bin" fonts.conf fonts tree 'set[12]' 'all*'

configure_and_build "$here/helper-arguments" "$work/build-tree" "-DCMAKE_PREFIX_PATH=$prefix" \
    "-DZEL_CALL=zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION u RESOURCES $work/tree $work/set[12] BUILD_TREE)"
copy=$work/build-tree/u/bin
diff -r "$work/tree" "$copy/tree"
diff -r "$work/set[12]" "$copy/set[12]"
expect_entries "$copy" tree 'set[12]'
rm "$work/tree/[d"
cmake --build "$work/build-tree"
diff -r "$work/tree" "$copy/tree"
diff -r "$work/set[12]" "$copy/set[12]"

# A link in a RESOURCES folder that names nothing would be installed as it stands, leading out of
# the application to whatever is put there later: it stops the configuration, and where it came
# to name nothing after that, the install. Either says which link.
# expect_refusal <output file> <link>
expect_refusal() {
    if ! tr -s ' \n' '  ' <"$1" | grep -qF -- "RESOURCES: \"$2\" is a link to"; then
        echo "expected the link $2 named in:" >&2
        cat "$1" >&2
        return 1
    fi
}
mkdir -p "$work/dangling" "$work/later"
ln -s "$work/not-yet/fonts.conf" "$work/dangling/extra.conf"
echo later >"$work/shared/later.conf"
ln -s ../shared/later.conf "$work/later/extra.conf"
if configure_and_build "$here/helper-arguments" "$work/dangling-build" "-DCMAKE_PREFIX_PATH=$prefix" \
    "-DZEL_CALL=zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION u RESOURCES $work/dangling)" \
    >"$work/dangling.out" 2>&1; then
    echo "a folder with a dangling link was accepted" >&2
    exit 1
fi
expect_refusal "$work/dangling.out" "$work/dangling/extra.conf"
configure_and_build "$here/helper-arguments" "$work/later-build" "-DCMAKE_PREFIX_PATH=$prefix" \
    "-DZEL_CALL=zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION u RESOURCES $work/later)"
rm "$work/shared/later.conf"
if cmake --install "$work/later-build" --prefix "$work/later-installed" >"$work/later.out" 2>&1; then
    echo "installed a link that names nothing" >&2
    exit 1
fi
expect_refusal "$work/later.out" "$work/later/extra.conf"

# A name in a RESOURCES folder that file(GLOB) cannot give back, with a ";" (its list reads two
# names, which may be there too) or a "\" (read as "/"), stops the configuration with a message
# naming it.
mkdir -p "$work/semicolon/sub" "$work/pair" "$work/backslash"
echo a >"$work/semicolon/sub/a;b"
echo a >"$work/pair/a"
echo b >"$work/pair/b"
echo ab >"$work/pair/a;b"
echo b >"$work/backslash/b\\"
while IFS='|' read -r folder message; do
    if configure_and_build "$here/helper-arguments" "$work/names-build" "-DCMAKE_PREFIX_PATH=$prefix" \
        "-DZEL_CALL=zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION u RESOURCES $work/$folder)" \
        >"$work/names.out" 2>&1; then
        echo "a folder with a name that CMake cannot list was accepted: $folder" >&2
        exit 1
    fi
    if ! tr -s ' \n' '  ' <"$work/names.out" | grep -qF -- "$message"; then
        echo "expected \"$message\" in:" >&2
        cat "$work/names.out" >&2
        exit 1
    fi
done <<NAMES
semicolon|RESOURCES: "$work/semicolon" holds a name that file(GLOB) lists otherwise: its files sub/a;b hold ";"
pair|RESOURCES: "$work/pair" holds a name that file(GLOB) lists otherwise: its files a;b hold ";"
backslash|RESOURCES: "$work/backslash" holds a name that file(GLOB) lists otherwise ("b" is not there)
NAMES
