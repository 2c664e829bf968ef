#!/usr/bin/env bash
# Builds the Debian source package and the binary packages of this tree with dpkg-buildpackage,
# for this machine or, with Debian's cross compilers, for another architecture, and checks them
# with lintian:
#   bash scripts/deb.sh [--host-arch ARCH]
# Everything lands in build/deb/<arch>/: the packages (the -dbgsym ones too), the .changes and
# .buildinfo files, the source package (.dsc, .orig.tar.xz, .debian.tar.xz) and the unpacked tree it
# was built in, zel-applocations-<version>/, whose debian/ is packaging/debian. A cross build skips
# the package's tests (the cross and nocheck profiles); a native one runs them unless
# DEB_BUILD_OPTIONS says nocheck.
set -euo pipefail
cd "$(dirname "$0")/.."

host_arch=
case "${1:-}" in
    "") ;;
    --host-arch) host_arch=${2:?"--host-arch needs an architecture"} ;;
    *) echo "usage: bash scripts/deb.sh [--host-arch ARCH]" >&2; exit 2 ;;
esac
bash scripts/install-deps.sh --log build/install-deps.log deb
build_arch=$(dpkg-architecture -qDEB_BUILD_ARCH)
[ -n "$host_arch" ] || host_arch=$build_arch
# A cross build links against that machine's own C and C++ libraries, which dpkg-shlibdeps then
# names as the packages' dependencies; without them it would take this machine's multilib copies
# (lib32stdc++6, libc6-i386), or fail.
if [ "$host_arch" != "$build_arch" ]; then
    for package in "crossbuild-essential-$host_arch" "libc6-dev:$host_arch" "libstdc++-12-dev:$host_arch"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || {
            echo "deb.sh: a build for $host_arch needs $package (dpkg --add-architecture $host_arch; apt install $package)" >&2
            exit 1
        }
    done
fi

# Whatever umask the caller has, the files of the source package are rw-r--r-- (rwxr-xr-x when
# executable), as in a checkout made under 022.
umask 022

# The changelog's latest entry is this version, with a Debian revision.
project_version=$(sed -n 's/^ *VERSION \([0-9.]*\)$/\1/p' CMakeLists.txt | head -1)
version=$(dpkg-parsechangelog -l packaging/debian/changelog -S Version)
upstream=${version%-*}
if [ "$upstream" != "$project_version" ] || [ "$upstream" = "$version" ]; then
    echo "deb.sh: packaging/debian/changelog's latest entry is $version;" \
        "expected $project_version-<revision>, the version in CMakeLists.txt" >&2
    exit 1
fi
source_name=$(dpkg-parsechangelog -l packaging/debian/changelog -S Source)
epoch=$(dpkg-parsechangelog -l packaging/debian/changelog -S Timestamp)

out=build/deb/$host_arch
tree=$out/$source_name-$upstream
rm -rf "$out"
mkdir -p "$out"
# The upstream tarball: the tree without its builds and history, every file dated as the
# changelog's entry and owned by root, so that the same tree gives the same bytes.
tar -c --exclude=./build --exclude=./.git --exclude=./compile_commands.json \
    --sort=name --mtime="@$epoch" --owner=0 --group=0 --numeric-owner --mode=u+rw,go=rX \
    --transform="s|^\\.|$source_name-$upstream|" . |
    xz -T1 -6 >"$out/${source_name}_$upstream.orig.tar.xz"
tar -C "$out" -xf "$out/${source_name}_$upstream.orig.tar.xz"
cp -a "$tree/packaging/debian" "$tree/debian"

options=(-us -uc "-J$(($(nproc) < 6 ? $(nproc) : 6))")
if [ "$host_arch" != "$build_arch" ]; then
    options+=("-a$host_arch" -Pcross,nocheck)
    export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }nocheck"
fi
(cd "$tree" && dpkg-buildpackage "${options[@]}")

changes=$out/${source_name}_${version}_$host_arch.changes
lintian --pedantic -I --fail-on error,warning,info,pedantic "$changes"
echo "deb.sh: $changes"
