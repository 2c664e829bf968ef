#!/usr/bin/env bash
# What scripts/deb.sh made (tests/package/deb.sh): each package's fields, contents and control
# files, its stripped binaries and their debugging information, how the binaries were hardened;
# the consumer built against the unpacked packages with CMake, the flags that pkg-config gives
# for them, and what a package of the consumer would depend on: any 1.x.
#   deb-contents.sh <packages folder> <consumer source> <work folder> <version>
set -euo pipefail
. "$(dirname "$0")/common.sh"
debs=$1 consumer=$2 work=$3 version=$4
major=${version%%.*}
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
lib=./usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)
revision=$(sed -n "s/^Version: //p" "$debs"/*.dsc)
runtime=$debs/libzelapplocations${major}_${revision}_$arch.deb
devel=$debs/libzelapplocations-dev_${revision}_$arch.deb
probe=$debs/zel-applocations_${revision}_$arch.deb
rm -rf "$work"
mkdir -p "$work"

# expect_field <package> <field> <value>
expect_field() {
    local actual
    actual=$(dpkg-deb -f "$1" "$2")
    if [ "$actual" != "$3" ]; then
        echo "$(basename "$1"): $2 is \"$actual\", expected \"$3\"" >&2
        return 1
    fi
}
# expect_control <package> <file>...: the package's control files are exactly these.
expect_control() {
    local package=$1
    shift
    if ! diff -u <(printf '%s\n' "$@" | sort) \
        <(dpkg-deb --ctrl-tarfile "$package" | tar -t | grep -v '/$' | sed 's|^\./||' | sort); then
        echo "$(basename "$package"): unexpected control files" >&2
        return 1
    fi
}
# elf_files <folder>: the ELF files below it.
elf_files() {
    find "$1" -type f -exec sh -c 'file -b "$1" | grep -q ^ELF' sh {} \; -print
}
# expect_stripped <package>: its ELF files hold no debugging information, and the -dbgsym
# package beside it holds it, under each one's build ID; each is hardened: read-only relocations
# bound at load (full RELRO), the stack protector and glibc's checked functions.
expect_stripped() {
    local package=$1 name unpacked file id
    name=$(dpkg-deb -f "$package" Package)
    unpacked=$work/stripped/$name
    mkdir -p "$work/stripped"
    dpkg-deb -x "$package" "$unpacked"
    dpkg-deb -x "$debs/$name-dbgsym_${revision}_$arch.deb" "$unpacked-dbgsym"
    while read -r file; do
        readelf -S "$file" >"$work/sections"
        if grep -qE '\.debug_|\.comment' "$work/sections"; then
            echo "$name: $file is not stripped" >&2
            return 1
        fi
        id=$(readelf -n "$file" | sed -n 's/.*Build ID: //p')
        [ -f "$unpacked-dbgsym/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug" ] ||
            { echo "$name-dbgsym: no debugging information for $file" >&2; return 1; }
        readelf -lW -d --dyn-syms "$file" >"$work/elf"
        grep -q GNU_RELRO "$work/elf" || { echo "$file: no RELRO" >&2; return 1; }
        grep -q 'FLAGS.*BIND_NOW' "$work/elf" || { echo "$file: not bound at load" >&2; return 1; }
        grep -q ' __stack_chk_fail' "$work/elf" || { echo "$file: no stack protector" >&2; return 1; }
        grep -qE ' __[a-z_]+_chk\b' "$work/elf" ||
            { echo "$file: none of glibc's checked functions (_FORTIFY_SOURCE)" >&2; return 1; }
    done < <(elf_files "$unpacked")
}
# expect_depends <package> <pattern>...: each extended regular expression matches one of the
# package's dependencies.
expect_depends() {
    local package=$1 dependencies
    dependencies=$(dpkg-deb -f "$package" Depends | tr ',' '\n' | sed 's/^ *//')
    shift
    for pattern in "$@"; do
        grep -qxE -- "$pattern" <<<"$dependencies" ||
            { echo "$(basename "$package"): no dependency $pattern in: $dependencies" >&2; return 1; }
    done
}
# expect_contents <package> <path>...: the package holds exactly these files and links besides
# its documentation folder's licence and Debian changelog.
expect_contents() {
    local package=$1 name
    name=$(dpkg-deb -f "$1" Package)
    shift
    if ! diff -u <(printf '%s\n' "$@" "./usr/share/doc/$name/copyright" \
        "./usr/share/doc/$name/changelog.Debian.gz" | sort) \
        <(dpkg-deb -c "$package" | awk '$1 !~ /^d/ { print $6 }' | sort); then
        echo "$(basename "$package"): unexpected contents" >&2
        return 1
    fi
}

for package in "$runtime" "$devel" "$probe"; do
    expect_field "$package" Version "$revision"
    expect_field "$package" Architecture "$arch"
    expect_field "$package" Maintainer "libZelAppLocations authors <maintainers@zel-applocations.invalid>"
done
expect_field "$runtime" Package "libzelapplocations$major"
expect_field "$runtime" Section libs
expect_field "$runtime" Multi-Arch same
expect_depends "$runtime" 'libc6 \(>= .*\)' 'libstdc\+\+6 \(>= .*\)'
if dpkg-deb -f "$runtime" Depends | grep -i boost; then
    echo "$(basename "$runtime"): the libraries depend on Boost" >&2
    exit 1
fi
expect_contents "$runtime" \
    "$lib/libZelAppLocations.so.$major" "$lib/libZelAppLocations.so.$version" \
    "$lib/libZelFilesystem.so.$major" "$lib/libZelFilesystem.so.$version"
# dpkg's trigger refreshes the loader's cache: no maintainer script.
expect_control "$runtime" control md5sums shlibs symbols triggers
dpkg-deb --ctrl-tarfile "$runtime" | tar -xO ./triggers >"$work/triggers"
expect_line "$work/triggers" "activate-noawait ldconfig"
dpkg-deb --ctrl-tarfile "$runtime" | tar -xO ./shlibs | tee "$work/shlibs"
expect_line "$work/shlibs" "libZelAppLocations $major libzelapplocations$major (>= $version)"
expect_line "$work/shlibs" "libZelFilesystem $major libzelapplocations$major (>= $version)"
expect_stripped "$runtime"

expect_field "$devel" Package libzelapplocations-dev
expect_field "$devel" Section libdevel
expect_field "$devel" Multi-Arch same
expect_depends "$devel" "libzelapplocations$major \\(= $revision\\)"
cmake_dir=$lib/cmake/ZelAppLocations
doc=./usr/share/doc/libzelapplocations-dev
examples=$doc/examples
expect_contents "$devel" \
    ./usr/include/Zel/AppLocations/AppLocations.h ./usr/include/Zel/AppLocations/export.h \
    ./usr/include/Zel/AppLocations/mac/AppLocationsMac.h \
    ./usr/include/Zel/filesystem/ioPath.h ./usr/include/Zel/filesystem/export.h \
    "$cmake_dir/ZelAppLocationsConfig.cmake" "$cmake_dir/ZelAppLocationsConfigVersion.cmake" \
    "$cmake_dir/ZelAppLocationsHelpers.cmake" "$cmake_dir/ZelAppLocationsNames.cmake" \
    "$cmake_dir/ZelAppLocationsUnicode.cmake" \
    "$cmake_dir/ZelAppLocationsBuildTree.cmake" "$cmake_dir/ZelAppLocationsLauncher.cmake" \
    "$cmake_dir/ZelAppLocationsLauncher.cpp" \
    "$cmake_dir/ZelAppLocationsTargets-shared.cmake" \
    "$cmake_dir/ZelAppLocationsTargets-shared-none.cmake" \
    "$cmake_dir/ZelAppLocationsTargets-static.cmake" \
    "$cmake_dir/ZelAppLocationsTargets-static-none.cmake" \
    "$lib/libZelAppLocations.so" "$lib/libZelFilesystem.so" \
    "$lib/libZelAppLocations.a" "$lib/libZelFilesystem.a" "$lib/pkgconfig/zel-applocations.pc" \
    $(cd "$consumer/.." && find app consumer -type f | sed "s|^|$examples/|") \
    $(cd "$consumer/../.." && find README.md docs -type f \( -size +4k -printf "$doc/%p.gz\n" -o -printf "$doc/%p\n" \))

expect_field "$probe" Package zel-applocations
expect_field "$probe" Section utils
expect_field "$probe" Multi-Arch foreign
expect_depends "$probe" "libzelapplocations$major \\(>= $version\\)" 'libc6 \(>= .*\)'
expect_contents "$probe" ./usr/bin/zel-applocations ./usr/share/man/man1/zel-applocations.1.gz
expect_control "$probe" control md5sums
expect_stripped "$probe"

root=$work/root
for package in "$runtime" "$devel" "$probe"; do
    dpkg-deb -x "$package" "$root"
done
# The libraries lie where the loader looks anyway: the probe names no folder of its own.
if readelf -d "$root/usr/bin/zel-applocations" | grep -E '\(R(UN)?PATH\)'; then
    echo "$(basename "$probe"): the probe has a run path" >&2
    exit 1
fi
configure_and_build "$consumer" "$work/cmake" "-DCMAKE_PREFIX_PATH=$root/usr"
run_consumer "$work/cmake/consumer" "$work/cmake"
expect_linked "$work/cmake/consumer" shared
# The static archives beside the shared libraries: the consumer's BUILD_SHARED_LIBS picks them.
configure_and_build "$consumer" "$work/cmake-static" "-DCMAKE_PREFIX_PATH=$root/usr" \
    -DBUILD_SHARED_LIBS=OFF
run_consumer "$work/cmake-static/consumer" "$work/cmake-static"
expect_linked "$work/cmake-static/consumer" static
bash "$(dirname "$0")/kinds.sh" "$root/usr" "$work/kinds" both
# Position-independent, so that they go into a shared object whole (code built for an executable
# alone, as Debian's compiler builds by default, would not link).
"${CXX:-g++}" -shared -o "$work/whole-archives.so" -Wl,--whole-archive \
    "$root/$lib/libZelAppLocations.a" "$root/$lib/libZelFilesystem.a" -Wl,--no-whole-archive
# The .pc file names /usr, where pkg-config sees its system folders and drops them: the flags
# are the libraries alone, and no -L of ours comes before a consumer's own folders.
grep -x 'prefix=/usr' "$root/$lib/pkgconfig/zel-applocations.pc"
flags=$(PKG_CONFIG_PATH="$root/$lib/pkgconfig" pkg-config --cflags --libs zel-applocations)
if [ "$(echo $flags)" != "-lZelAppLocations -lZelFilesystem" ]; then
    echo "pkg-config --cflags --libs zel-applocations: \"$flags\"" >&2
    exit 1
fi
# The Makefile's static link, the shared libraries beside the archives: the unpacked tree stands
# for the system root, its folders kept in the flags.
root_path=$(realpath "$root")
PKG_CONFIG_SYSROOT_DIR=$root_path PKG_CONFIG_SYSTEM_LIBRARY_PATH=/nonexistent \
    PKG_CONFIG_SYSTEM_INCLUDE_PATH=/nonexistent make -B -C "$consumer" STATIC=1 \
    "PKG_CONFIG_PATH=$root_path/${lib#./}/pkgconfig" "OUT=$work/make-static"
run_consumer "$work/make-static/consumer" "$(realpath "$work/make-static")"
expect_linked "$work/make-static/consumer" static
flags=$(PKG_CONFIG_PATH="$root/$lib/pkgconfig" pkg-config --static --cflags --libs zel-applocations)
if [ "$(echo $flags)" != "-DZEL_APPLOCATIONS_STATIC_DEFINE -DZEL_FILESYSTEM_STATIC_DEFINE -lZelAppLocations -lZelFilesystem" ]; then
    echo "pkg-config --static --cflags --libs zel-applocations: \"$flags\"" >&2
    exit 1
fi

# What a package of the consumer would depend on, from the runtime package's symbols file as
# dpkg-shlibdeps finds it in a package being built (in a source tree, which has a control file).
mkdir -p "$work/shlibdeps/debian"
: >"$work/shlibdeps/debian/control"
dpkg-deb -R "$runtime" "$work/shlibdeps/debian/libzelapplocations$major"
(cd "$work/shlibdeps" &&
    dpkg-shlibdeps -O "-ldebian/libzelapplocations$major/${lib#./}" "$work/cmake/consumer") |
    sed 's/^shlibs:Depends=//' | tr ',' '\n' | sed 's/^ *//' | tee "$work/consumer-depends"
expect_line "$work/consumer-depends" "libzelapplocations$major (>= $version)"
