#!/usr/bin/env bash
# Makes the Debian packages of a build with CPack, checks each one's fields, contents and
# control files, unpacks them into a folder and builds the example consumer against that, through
# CMake and pkg-config; the consumer then depends on any 1.x.
#   deb.sh <build folder> <consumer source> <work folder> <version> <build type>
set -euo pipefail
. "$(dirname "$0")/common.sh"
build=$1 consumer=$2 work=$3 version=$4 build_type=$5
major=${version%%.*}
# Whatever this build's own install uses, the packages have Debian's folder.
libdir=lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)

rm -rf "$work"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/deb"
runtime="$work/deb/libzelapplocations${major}_${version}_amd64.deb"
devel="$work/deb/libzelapplocations-dev_${version}_amd64.deb"
probe="$work/deb/zel-applocations_${version}_amd64.deb"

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
# expect_stripped <package>: its ELF files hold no debugging information, and the -dbgsym
# package beside it holds it, under each one's build ID.
expect_stripped() {
    local package=$1 name unpacked file id
    name=$(dpkg-deb -f "$package" Package)
    unpacked=$work/stripped/$name
    mkdir -p "$work/stripped"
    dpkg-deb -x "$package" "$unpacked"
    dpkg-deb -x "$work/deb/$name-dbgsym_${version}_amd64.ddeb" "$unpacked-dbgsym"
    while read -r file; do
        if readelf -S "$file" | grep -q '\.debug_'; then
            echo "$name: $file has debugging information" >&2
            return 1
        fi
        id=$(readelf -n "$file" | sed -n 's/.*Build ID: //p')
        [ -f "$unpacked-dbgsym/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug" ] ||
            { echo "$name-dbgsym: no debugging information for $file" >&2; return 1; }
    done < <(find "$unpacked" -type f -exec sh -c 'file -b "$1" | grep -q ^ELF' sh {} \; -print)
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
# expect_contents <package> <path>...: the package holds exactly these files and links, and
# the licence and the changelog in its documentation folder.
expect_contents() {
    local package=$1 doc
    doc=./usr/share/doc/$(dpkg-deb -f "$1" Package)
    shift
    if ! diff -u <(printf '%s\n' "$@" "$doc/copyright" "$doc/changelog.gz" | sort) \
        <(dpkg-deb -c "$package" | awk '$1 !~ /^d/ { print $6 }' | sort); then
        echo "$(basename "$package"): unexpected contents" >&2
        return 1
    fi
}

lib=./usr/$libdir
for package in "$runtime" "$devel" "$probe"; do
    expect_field "$package" Version "$version"
    expect_field "$package" Architecture amd64
    expect_field "$package" Maintainer "libZelAppLocations authors <maintainers@zel-applocations.invalid>"
done
expect_field "$runtime" Package "libzelapplocations$major"
expect_field "$runtime" Section libs
expect_depends "$runtime" 'libc6 \(>= .*\)' 'libstdc\+\+6 \(>= .*\)'
if dpkg-deb -f "$runtime" Depends | grep -i boost; then
    echo "$(basename "$runtime"): the libraries depend on Boost" >&2
    exit 1
fi
expect_contents "$runtime" \
    "$lib/libZelAppLocations.so.$major" "$lib/libZelAppLocations.so.$version" \
    "$lib/libZelFilesystem.so.$major" "$lib/libZelFilesystem.so.$version" \
    "./usr/share/lintian/overrides/libzelapplocations$major"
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
expect_depends "$devel" "libzelapplocations$major \\(= $version\\)"
cmake_dir=$lib/cmake/ZelAppLocations
expect_contents "$devel" \
    ./usr/include/Zel/AppLocations/AppLocations.h ./usr/include/Zel/AppLocations/export.h \
    ./usr/include/Zel/AppLocations/mac/AppLocationsMac.h \
    ./usr/include/Zel/filesystem/ioPath.h ./usr/include/Zel/filesystem/export.h \
    "$cmake_dir/ZelAppLocationsConfig.cmake" "$cmake_dir/ZelAppLocationsConfigVersion.cmake" \
    "$cmake_dir/ZelAppLocationsHelpers.cmake" "$cmake_dir/ZelAppLocationsTargets.cmake" \
    "$cmake_dir/ZelAppLocationsTargets-$build_type.cmake" \
    "$lib/libZelAppLocations.so" "$lib/libZelFilesystem.so" "$lib/pkgconfig/zel-applocations.pc"

expect_field "$probe" Package zel-applocations
expect_field "$probe" Section utils
expect_depends "$probe" "libzelapplocations$major \\(>= $version\\)" 'libc6 \(>= .*\)'
expect_contents "$probe" ./usr/bin/zel-applocations ./usr/share/man/man1/zel-applocations.1.gz \
    ./usr/share/lintian/overrides/zel-applocations
expect_control "$probe" control md5sums
expect_stripped "$probe"

for package in "$runtime" "$devel" "$probe"; do
    dpkg-deb -x "$package" "$work/root"
done
# The libraries lie where the loader looks anyway: the probe names no folder of its own.
if readelf -d "$work/root/usr/bin/zel-applocations" | grep -E '\(R(UN)?PATH\)'; then
    echo "$(basename "$probe"): the probe has a run path" >&2
    exit 1
fi
configure_and_build "$consumer" "$work/cmake" "-DCMAKE_PREFIX_PATH=$work/root/usr"
run_consumer "$work/cmake/consumer" "$work/cmake"
make -B -C "$consumer" "PKG_CONFIG_PATH=$work/root/usr/$libdir/pkgconfig" "OUT=$work/pkg-config"
run_consumer "$work/pkg-config/consumer" "$work/pkg-config"

# What a package of the consumer would depend on, from the runtime package's symbols file as
# dpkg-shlibdeps finds it in a package being built (in a source tree, which has a control file).
mkdir -p "$work/shlibdeps/debian"
: >"$work/shlibdeps/debian/control"
dpkg-deb -R "$runtime" "$work/shlibdeps/debian/libzelapplocations$major"
(cd "$work/shlibdeps" &&
    dpkg-shlibdeps -O "-ldebian/libzelapplocations$major/usr/$libdir" "$work/cmake/consumer") |
    sed 's/^shlibs:Depends=//' | tr ',' '\n' | sed 's/^ *//' | tee "$work/consumer-depends"
expect_line "$work/consumer-depends" "libzelapplocations$major (>= $version)"
