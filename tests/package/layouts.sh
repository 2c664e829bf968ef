#!/usr/bin/env bash
# Runs the example application from its build tree, where it is laid out in the bundle layout;
# installs it in the three layouts with the package's CMake helpers, moves the installed tree, and
# checks in each layout what its folders hold, the run paths, the library files it loads (its own,
# though copies lie in every folder that another layout's run path would name), its answers and
# the font that fontconfig finds through its configuration file; then the same through its
# command for PATH, started through a link in another folder.
#   layouts.sh <application source> <library prefix> <work folder> <library file>...
set -euo pipefail
here=$(dirname "$(realpath "$0")")
. "$here/common.sh"
app=$1 prefix=$2 work=$3
shift 3
zel_libraries=("$@")

# A run path of the application's own, which the helpers keep before the layout's: its second
# entry in the spelling ${ORIGIN}, which the loader reads as $ORIGIN and the install step must
# write as it stands.
own_entries=('/opt/zel-applocations-app-own' '${ORIGIN}/../zel-applocations-app-own')
own="${own_entries[0]}:${own_entries[1]}"
configure_and_build "$app" "$work/build" "-DCMAKE_PREFIX_PATH=$prefix" \
    "-DCMAKE_INSTALL_RPATH=${own_entries[0]};${own_entries[1]}"
built=$(realpath "$work/build")/bundle/App.app/Contents
rm -rf "$work/installed" "$work/moved"
cmake --install "$work/build" --prefix "$work/installed" --strip
# Two folders above the tree, so that every folder a run path could name lies in the work folder.
mkdir -p "$work/moved/up"
mv "$work/installed" "$work/moved/up/tree"
root=$(realpath "$work/moved/up/tree")

# The entries of a resources folder and of a library folder.
resources=(fonts fonts/DejaVuSans.ttf fonts.conf)
libraries=("${zel_libraries[@]}" libappfonts.so.1 libappfonts.so.1.0.0)
# prefixed <folder/> <entry>...
prefixed() {
    local folder=$1
    shift
    printf "${folder//%/%%}%s\n" "$@"
}

# check_run <name> <resources> <libraries> <command>...: started so, the application finds its
# resources, its configuration file and its font in <resources>, and loads its three libraries
# from <libraries>, as the loader found them there (not through a link elsewhere).
check_run() {
    local name=$1 res=$2 lib=$3
    shift 3
    echo "== $name"
    local out="$work/$name.out"
    env -u LD_LIBRARY_PATH XDG_CACHE_HOME="$work/cache" \
        LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/fontconfig.supp" \
        "$@" >"$out"
    cat "$out"
    expect_line "$out" "resources: $res"
    expect_line "$out" "font_config_file: $res/fonts.conf"
    expect_line "$out" "font: $res/fonts/DejaVuSans.ttf"
    [ "$(grep -c '^font: ' "$out")" -eq 1 ] || { echo "fontconfig found other fonts" >&2; return 1; }
    local loaded
    loaded=$(sed -n 's/^loaded: //p' "$out")
    [ "$(wc -l <<<"$loaded")" -eq 3 ] || { echo "expected three libraries loaded" >&2; return 1; }
    while read -r file; do
        if [ "$(dirname "$(realpath -ms "$file")")" != "$lib" ]; then
            echo "$file is not the layout's own copy in $lib" >&2
            return 1
        fi
    done <<<"$loaded"
}

# check_layout <name> <executable> <resources> <libraries>, paths relative to the layout's folder
check_layout() {
    local name=$1 exe=$2 res=$3 lib=$4
    local dir="$root/$name"
    for library in "${libraries[@]}"; do
        if [ ! -e "$dir/$lib/$library" ]; then
            echo "$name/$lib/$library: a dangling link" >&2
            return 1
        fi
    done
    check_run "$name" "$dir/$res" "$(realpath -ms "$dir/$lib")" "$dir/$exe"
}

bundle=App.app/Contents
expect_tree "$root/bundle" App.app "$bundle" \
    $(prefixed "$bundle/" MacOS MacOS/app Resources Frameworks) \
    $(prefixed "$bundle/Resources/" "${resources[@]}") \
    $(prefixed "$bundle/Frameworks/" "${libraries[@]}")
expect_tree "$root/without-fixup" app.app app.app/Contents app.app/Contents/MacOS \
    app.app/Contents/MacOS/app bin $(prefixed bin/ "${resources[@]}") "${libraries[@]}"
expect_tree "$root/unbundled" app bin $(prefixed bin/ "${resources[@]}") "${libraries[@]}"

# check_run_paths <executable> <run path of its layout> <libraries>: the executable keeps its own
# run path and adds its layout's library folder, nothing else, and is stripped as --strip asks;
# the libraries find each other.
check_run_paths() {
    local exe=$1 layout=$2 lib=$3
    expect_run_path "$exe" "$own:$layout"
    if readelf -S "$exe" | grep -q '\.symtab'; then
        echo "$exe: not stripped by cmake --install --strip" >&2
        return 1
    fi
    expect_run_path "$lib/libappfonts.so.1.0.0" "$own:\$ORIGIN"
    for library in "${zel_libraries[@]}"; do
        [ -L "$lib/$library" ] || expect_run_path "$lib/$library" '$ORIGIN'
    done
}
check_run_paths "$root/bundle/$bundle/MacOS/app" '$ORIGIN/../Frameworks' "$root/bundle/$bundle/Frameworks"
check_run_paths "$root/without-fixup/app.app/Contents/MacOS/app" '$ORIGIN/../../..' "$root/without-fixup"
check_run_paths "$root/unbundled/app" '$ORIGIN' "$root/unbundled"

# Libraries of the same names where another layout would look: the layout's own are loaded.
plant "$root/bundle/$bundle/MacOS" "$root/bundle/$bundle/Frameworks" "${libraries[@]}"
plant "$root/without-fixup/app.app/Contents/MacOS" "$root/without-fixup" "${libraries[@]}"
plant "$root/unbundled" "$root/unbundled" "${libraries[@]}"

check_layout bundle "$bundle/MacOS/app" "$bundle/Resources" "$bundle/Frameworks"
check_layout without-fixup app.app/Contents/MacOS/app bin .
check_layout unbundled app bin .

# Built, not installed, the bundle runs from the build tree in its layout.
check_run build-tree "$built/Resources" "$built/Frameworks" "$built/MacOS/app"

# The command for PATH that the example installs, started through a link in another folder (as
# from ~/.local/bin): the bundle's program, which finds its fonts.
[ -f "$root/bin/app" ] && [ ! -L "$root/bin/app" ] || { echo "no program bin/app" >&2; exit 1; }
mkdir -p "$work/moved/elsewhere"
ln -sfn "$root/bin/app" "$work/moved/elsewhere/app"
check_run launcher "$root/bundle/$bundle/Resources" "$root/bundle/$bundle/Frameworks" \
    "$work/moved/elsewhere/app"
