#!/usr/bin/env bash
# Reads back what the macos-check preset built and installed, and checks the Mach-O files (every
# one installed: architecture, minimum OS, install names, run paths):
#   check.sh <prefix> <applications> <Linux library folder> <version> <subproject build>
#            <subproject install> <applications' build> <static prefix> <static applications>
# <prefix> holds the installed libraries and probe, <applications> the small application
# installed in the three layouts (tests/macos-check/app), the Linux folder the same libraries
# built for this machine; the subproject's folders are examples/subproject's build tree and
# install; the applications' build folder holds one laid out in the build tree; the static ones
# the same prefix and application with the static archives. One line per check; the last says
# "N checks, N failed".
set -uo pipefail
prefix=$1 apps=$2 linux=$3 version=$4 subproject=$5 subproject_installed=$6 apps_build=$7
static_prefix=$8 static_apps=$9
otool=llvm-otool-14 objdump=llvm-objdump-14 nm=llvm-nm-14 cxxfilt=llvm-cxxfilt-14 ar=llvm-ar-14

checks=0 failed=0
# check <description> <command>...: runs the command, which prints what is wrong, if anything.
check() {
    local what=$1 out
    shift
    checks=$((checks + 1))
    if out=$("$@" 2>&1) && [ -z "$out" ]; then
        echo "ok: $what"
    else
        failed=$((failed + 1))
        echo "FAILED: $what"
        sed 's/^/    /' <<<"$out"
    fi
}

# The dylib load commands of <file>, one "command<TAB>name<TAB>current<TAB>compatibility" each.
dylib_commands() {
    "$otool" -l "$1" | awk '
        $1 == "cmd" { cmd = $2 }
        cmd ~ /DYLIB$/ && $1 == "name" { name = $2 }
        cmd ~ /DYLIB$/ && $1 == "current" { current = $3 }
        cmd ~ /DYLIB$/ && $1 == "compatibility" {
            print cmd "\t" name "\t" current "\t" $3
            cmd = ""
        }'
}
# The LC_RPATH entries of <file>, in order.
run_paths() {
    "$otool" -l "$1" | awk '$1 == "cmd" { cmd = $2 } cmd == "LC_RPATH" && $1 == "path" { print $2 }'
}
# expect <what> <expected> <actual>: prints a difference.
expect() {
    [ "$2" = "$3" ] || printf '%s: expected\n%s\nfound\n%s\n' "$1" "$2" "$3"
}

# A thin 64-bit Mach-O file for x86_64 alone, built for macOS 10.15 or later.
expect_target() {
    local file=$1 magic cputype minos
    magic=$(od -An -tx1 -N4 "$file" | tr -d ' ')
    expect "magic (cffaedfe: thin, 64-bit; cafebabe would be a universal file)" cffaedfe "$magic"
    cputype=$("$otool" -h "$file" | awk 'NR == 3 { print $2 }')
    expect "cputype (16777223: x86_64)" 16777223 "$cputype"
    minos=$("$otool" -l "$file" | awk '
        $1 == "cmd" { cmd = $2 }
        cmd == "LC_BUILD_VERSION" && $1 == "platform" { platform = $2 }
        cmd == "LC_BUILD_VERSION" && $1 == "minos" { print platform " " $2 }
        cmd == "LC_VERSION_MIN_MACOSX" && $1 == "version" { print "macos " $2 }')
    expect "minimum OS" "macos 10.15" "$minos"
}

# expect_loads <file> <library>...: the libraries it loads, exactly these, in any order.
expect_loads() {
    local file=$1
    shift
    expect "libraries loaded" "$(printf '%s\n' "$@" | sort)" \
        "$(dylib_commands "$file" | awk -F'\t' '$1 != "LC_ID_DYLIB" { print $1 " " $2 }' | sort)"
}

# The exported names of a library, demangled, the standard library's inline namespace left out
# (libstdc++'s std::__cxx11, libc++'s std::__1) and std::ostream written out as libc++'s
# mangling has it, so that the two builds' lists compare.
normalize() {
    "$cxxfilt" | sed -E 's/std::__(cxx11|1)::/std::/g
        s/std::basic_ostream<char, std::char_traits<char> >/std::ostream/g' | sort -u
}
expect_exports_as_linux() {
    local dylib=$1 so=$2 trie
    trie=$("$objdump" --macho --exports-trie "$dylib" | awk '$1 ~ /^0x/ { print $2 }')
    local bare
    bare=$(grep -v '^_' <<<"$trie")
    [ -z "$bare" ] || printf 'exported without the leading underscore:\n%s\n' "$bare"
    diff <(sed 's/^_//' <<<"$trie" | normalize) \
        <(nm -D --defined-only --format=posix "$so" | awk '{ print $1 }' | normalize) |
        sed -n 's/^< /only on macOS: /p; s/^> /only on Linux: /p'
}

# expect_tree <folder> <entry>...: the folder holds exactly these entries, at any depth.
expect_tree() {
    local folder=$1
    shift
    diff <(printf '%s\n' "$@" | sort) <(find "$folder" -mindepth 1 -printf '%P\n' | sort) |
        sed -n 's/^< /missing: /p; s/^> /unexpected: /p'
}
# Where the loader finds <name>, named by the first binary of <chain>..., each binary loaded by
# the next and the last the process's main executable: @executable_path is the executable's
# folder, @loader_path that of the binary naming it, and @rpath each run path of the chain's
# binaries in turn, the naming one's first, as dyld searches them. Prints the file, or nothing
# when there is none.
find_library() {
    local name=$1 loader=$2 exe=${!#} owner path
    shift
    case $name in
    @executable_path/*) path=$(dirname "$exe")/${name#@executable_path/} ;;
    @loader_path/*) path=$(dirname "$loader")/${name#@loader_path/} ;;
    @rpath/*)
        for owner in "$@"; do
            while read -r path; do
                [ -n "$path" ] || continue
                path=${path/#@loader_path/$(dirname "$owner")}
                path=${path/#@executable_path/$(dirname "$exe")}
                if [ -e "$path/${name#@rpath/}" ]; then
                    realpath "$path/${name#@rpath/}"
                    return
                fi
            done < <(run_paths "$owner")
        done
        return ;;
    *) path=$name ;;
    esac
    [ -e "$path" ] && realpath "$path"
}
# The Mach-O files under <folder>, one a line: thin ones of either word size or byte order, and
# universal ones, which expect_target then refuses.
macho_files() {
    local file
    find "$1" -type f | sort | while read -r file; do
        case $(od -An -tx1 -N4 "$file" | tr -d ' ') in
        cffaedfe | cefaedfe | feedfacf | feedface | cafebabe | bebafeca) echo "$file" ;;
        esac
    done
}
# expect_loaded_from <exe> <folder>: every library that <exe> needs, that they need in turn, and
# that any other Mach-O file beside <exe>'s libraries needs (as loaded by <exe>), is found in
# <folder>; the system's own libraries are not looked for.
expect_loaded_from() {
    local exe=$1 folder file chain binary name found loaded=() queue=("$1") links
    folder=$(realpath "$2")
    # Each item of the queue is a chain "binary|its loader|...|exe".
    while [ ${#queue[@]} -gt 0 ]; do
        IFS='|' read -r -a links <<<"${queue[0]}"
        chain=${queue[0]}
        queue=("${queue[@]:1}")
        binary=${links[0]}
        while IFS=$'\t' read -r _ name _ _; do
            case $name in /usr/lib/*) continue ;; esac
            found=$(find_library "$name" "${links[@]}")
            if [ -z "$found" ]; then
                echo "$(basename "$binary") needs $name: not found"
            elif [ "$(dirname "$found")" != "$folder" ]; then
                echo "$(basename "$binary") needs $name: found as $found, not in $folder"
            elif [[ " ${loaded[*]} " != *" $found "* ]]; then
                loaded+=("$found")
                queue+=("$found|$chain")
            fi
        done < <(dylib_commands "$binary" | grep -v '^LC_ID_DYLIB')
        if [ ${#queue[@]} -eq 0 ]; then
            while read -r file; do
                file=$(realpath "$file")
                [ "$file" = "$(realpath "$exe")" ] || [[ " ${loaded[*]} " == *" $file "* ]] ||
                    { loaded+=("$file") && queue+=("$file|$exe"); }
            done < <(macho_files "$folder")
        fi
    done
}

system=("LC_LOAD_DYLIB /usr/lib/libc++.1.dylib" "LC_LOAD_DYLIB /usr/lib/libSystem.B.dylib")
frameworks="@executable_path/../Frameworks"
major=${version%%.*}
for name in AppLocations Filesystem; do
    dylib="$prefix/lib/libZel$name.dylib"
    check "libZel$name.dylib: exports the Linux build's names, each with a leading underscore" \
        expect_exports_as_linux "$dylib" "$linux/libZel$name.so"
done
check "libZelAppLocations.dylib: loads libSystem, libc++ and libZelFilesystem, nothing else" \
    expect_loads "$prefix/lib/libZelAppLocations.dylib" "${system[@]}" \
    "LC_LOAD_DYLIB @loader_path/libZelFilesystem.dylib"
check "libZelFilesystem.dylib: loads libSystem and libc++, nothing else" \
    expect_loads "$prefix/lib/libZelFilesystem.dylib" "${system[@]}"

probe="$prefix/bin/zel-applocations"
check "zel-applocations: loads libSystem, libc++ and both libraries, nothing else" \
    expect_loads "$probe" "${system[@]}" "LC_LOAD_DYLIB @rpath/libZelAppLocations.dylib" \
    "LC_LOAD_DYLIB @rpath/libZelFilesystem.dylib"
check "zel-applocations: every library of ours that it needs is found in the prefix's lib/" \
    expect_loaded_from "$probe" "$prefix/lib"

libraries=(libZelAppLocations.dylib libZelFilesystem.dylib libappresources.dylib)
bundle=App.app/Contents
check "bundle: App.app holds MacOS/app, Resources/fonts.conf and Frameworks/ with the libraries" \
    expect_tree "$apps/bundle" App.app $bundle $bundle/MacOS $bundle/MacOS/app $bundle/Resources \
    $bundle/Resources/fonts.conf $bundle/Frameworks "${libraries[@]/#/$bundle/Frameworks/}"
check "without-fixup: app.app holds MacOS/app; bin/fonts.conf and the libraries beside it" \
    expect_tree "$apps/without-fixup" app.app app.app/Contents app.app/Contents/MacOS \
    app.app/Contents/MacOS/app bin bin/fonts.conf "${libraries[@]}"
check "unbundled: app, bin/fonts.conf and the libraries in one folder" \
    expect_tree "$apps/unbundled" app bin bin/fonts.conf "${libraries[@]}"

# expect_run_paths <folder> <executable> <run path>: of the Mach-O files under <folder>, the
# executable has exactly <run path>, and every library exactly @loader_path: a run path of its
# own elsewhere would find a library there first.
expect_run_paths() {
    local file
    while read -r file; do
        if [ "$file" = "$2" ]; then
            expect "$file: LC_RPATH" "$3" "$(run_paths "$file")"
        else
            expect "$file: LC_RPATH" "@loader_path" "$(run_paths "$file")"
        fi
    done < <(macho_files "$1")
}
# expect_targets <folder>: every Mach-O file under it is for x86_64 alone, macOS 10.15.
expect_targets() {
    local file
    while read -r file; do
        expect_target "$file" | sed "s|^|$file: |"
    done < <(macho_files "$1")
}

# expect_install_names <folder>: every library under it has its install name, ours
# $frameworks/<file> with the project's versions, any other @rpath/<file>.
expect_install_names() {
    local file name id
    while read -r file; do
        # Mach-O file type 6: a dynamic library.
        [ "$("$otool" -h "$file" | awk 'NR == 3 { print $5 }')" = 6 ] || continue
        name=$(basename "$file")
        id=$(dylib_commands "$file" | grep '^LC_ID_DYLIB')
        case $name in
        libZel*) expect "$file: LC_ID_DYLIB" "LC_ID_DYLIB	$frameworks/$name	$version	$major.0.0" "$id" ;;
        *) expect "$file: install name" "@rpath/$name" "$(cut -f2 <<<"$id")" ;;
        esac
    done < <(macho_files "$1")
}

# check_installed <what> <folder> <executable> <run path>: every Mach-O file installed in
# <folder> is for x86_64 alone and macOS 10.15, each library has its install name, and
# <executable> has the one run path <run path>, each library @loader_path.
check_installed() {
    local what=$1 folder=$2 exe=$3 rpath=$4
    check "$what: every Mach-O file is for x86_64 only, macOS 10.15" expect_targets "$folder"
    check "$what: every library has its install name" expect_install_names "$folder"
    check "$what: ${exe#"$folder"/} has the one run path $rpath, each library @loader_path" \
        expect_run_paths "$folder" "$exe" "$rpath"
}
check_installed prefix "$prefix" "$probe" "@loader_path/../lib"

# check_layout <layout> <executable> <libraries> <run path>, paths relative to the layout's folder
check_layout() {
    local layout=$1 exe="$apps/$1/$2" lib="$apps/$1/$3" rpath=$4
    check_installed "$layout" "$apps/$1" "$exe" "$rpath"
    check "$layout: every library that $2 and the libraries need is the layout's own, in $3" \
        expect_loaded_from "$exe" "$lib"
}
check_layout bundle $bundle/MacOS/app $bundle/Frameworks "@loader_path/../Frameworks"
check_layout without-fixup app.app/Contents/MacOS/app . "@loader_path/../../.."
check_layout unbundled app . "@loader_path"

# Laid out in the build tree outside a bundle, the program names ours from its run path, whose
# first entry is the layout's library folder, where links lead to the libraries.
tool="$apps_build/tool/tool.app/Contents/MacOS/tool"
check "build tree: tool.app/Contents/MacOS/tool loads ours and its own by @rpath" \
    expect_loads "$tool" "${system[@]}" "LC_LOAD_DYLIB @rpath/libZelAppLocations.dylib" \
    "LC_LOAD_DYLIB @rpath/libZelFilesystem.dylib" "LC_LOAD_DYLIB @rpath/libappresources.dylib"
check "build tree: the first run path of tool is its layout's library folder" \
    expect "first LC_RPATH" "@loader_path/../../.." "$(run_paths "$tool" | head -1)"
for library in "${libraries[@]}"; do
    check "build tree: tool/$library leads to the library" \
        expect "$library" "$(basename "$library")" "$(basename "$(realpath "$apps_build/tool/$library")")"
done
check "launcher: bin/app is for x86_64 only, macOS 10.15" expect_target "$apps/bin/app"
check "launcher: bin/app loads libSystem and libc++, nothing else" \
    expect_loads "$apps/bin/app" "${system[@]}"

# Taken as a subproject, the libraries are built in one folder, where the program in the build
# tree finds them; installed by the helpers, they are the layout's own, and keep their install
# names.
check "subproject: every library that the consumer in the build tree needs is in our build's lib/" \
    expect_loaded_from "$subproject/consumer" "$subproject/_deps/zelapplocations-build/lib"
check "subproject: app holds the consumer and the libraries" \
    expect_tree "$subproject_installed" app app/consumer app/libZelAppLocations.dylib \
    app/libZelFilesystem.dylib
check_installed subproject "$subproject_installed" "$subproject_installed/app/consumer" "@loader_path"
check "subproject: every library that app/consumer and the libraries need is the layout's own" \
    expect_loaded_from "$subproject_installed/app/consumer" "$subproject_installed/app"
for name in AppLocations Filesystem; do
    check "subproject: app/libZel$name.dylib has the install name $frameworks/libZel$name.dylib" \
        expect "LC_ID_DYLIB" "$frameworks/libZel$name.dylib" \
        "$(dylib_commands "$subproject_installed/app/libZel$name.dylib" | awk -F'\t' '$1 == "LC_ID_DYLIB" { print $2 }')"
done

# The static archives: every object in them for x86_64 alone, macOS 10.15; the application
# built against them loads none of ours, and its layouts hold its own library alone.
expect_archive_targets() {
    local objects member
    objects=$(mktemp -d)
    (cd "$objects" && "$ar" x "$1")
    for member in "$objects"/*; do
        expect_target "$member" | sed "s|^|$(basename "$member"): |"
    done
    [ -n "$(ls "$objects")" ] || echo "$1: no objects"
    rm -rf "$objects"
}
expect_none_of_ours() {
    dylib_commands "$1" | awk -F'\t' '$2 ~ /libZel/ { print "loads " $2 }'
}
for name in AppLocations Filesystem; do
    check "libZel$name.a: every object x86_64 only, macOS 10.15" \
        expect_archive_targets "$(realpath "$static_prefix/lib/libZel$name.a")"
done
check "static: the probe loads libSystem and libc++, nothing else" \
    expect_loads "$static_prefix/bin/zel-applocations" "${system[@]}"
check "static: the unbundled layout holds app, bin/fonts.conf and the application's library" \
    expect_tree "$static_apps/unbundled" app bin bin/fonts.conf libappresources.dylib
for layout in bundle without-fixup unbundled; do
    check "static: $layout: every Mach-O file is for x86_64 only, macOS 10.15" \
        expect_targets "$static_apps/$layout"
done
check "static: app loads none of ours" expect_none_of_ours "$static_apps/unbundled/app"
check "static: every library that app needs is the layout's own" \
    expect_loaded_from "$static_apps/unbundled/app" "$static_apps/unbundled"

echo "$checks checks, $failed failed"
[ "$failed" -eq 0 ]
