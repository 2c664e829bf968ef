#!/usr/bin/env bash
# Cross-builds the Debian packages for arm64 and i386 as the README has it,
# `bash scripts/deb.sh --host-arch <arch>` (lintian included), in a clone of this checkout, and
# checks that they hold that machine's binaries: each ELF file's class and machine, the
# libraries' SONAME, what each binary needs and its run path, and dependencies on that machine's
# own C and C++ libraries (not this machine's 32-bit copies, lib32stdc++6 or libc6-i386). Then,
# as root on a throwaway copy of this machine (sandbox.sh), installs each beside this machine's
# own packages, libzelapplocations1 and -dev among them (Multi-Arch: same: they share headers and
# documentation), and starts the probe: the i386 one as the package's autopkgtest does (in the
# three layouts, and its manual page, then a copy of it longer than 2 GiB), the arm64 one through
# qemu-user, named on the command line (registering it with binfmt_misc would change the host
# kernel's table, which no mount namespace keeps apart), for its version alone.
#   cross.sh <source folder> <work folder> <this machine's packages (tests/package/deb.sh)>
set -euo pipefail
here=$(dirname "$(realpath "$0")")
. "$here/common.sh"

if [ "$1" = --in-sandbox ]; then
    in_sandbox || { echo "cross.sh: refusing to install packages here" >&2; exit 1; }
    tree=$2 native=$3
    # man-db's trigger indexes every manual page on the machine at each install.
    rm -f /var/lib/man-db/auto-update
    dpkg -i "$native"/libzelapplocations[0-9]*_"$(dpkg --print-architecture)".deb \
        "$native"/libzelapplocations-dev_*.deb
    for arch in i386 arm64; do
        packages=()
        for package in "$tree/build/deb/$arch"/*_"$arch".deb; do
            [[ "$package" == *-dbgsym_* ]] || packages+=("$package")
        done
        dpkg -i "${packages[@]}"
        case $arch in
        i386)
            (cd "$tree" && AUTOPKGTEST_TMP=$(mktemp -d) bash packaging/debian/tests/probe)
            # A 32-bit stat(2) fails with EOVERFLOW on an entry whose inode number or size does
            # not fit its fields: a copy of the probe made 3 GiB long (sparse) still says where
            # it lies.
            big=$(realpath "$(mktemp -d)")
            cp /usr/bin/zel-applocations "$big/X"
            truncate -s 3G "$big/X"
            "$big/X" >"$big/out"
            expect_line "$big/out" "executable_directory: $big"
            rm -rf "$big"
            ;;
        arm64)
            # It loads its libraries and runs. Where it is, it cannot say under qemu-user: the
            # running file that the kernel knows is qemu's, not the probe, and the library's
            # check of the started path against it refuses the answer.
            out=$(mktemp)
            qemu-aarch64-static /usr/bin/zel-applocations --version >"$out"
            version=$(dpkg-query -W -f '${Version}' "zel-applocations:$arch")
            expect_line "$out" "zel-applocations ${version%-*}"
            ;;
        esac
        # The next architecture's probe takes this one's place.
        dpkg -r zel-applocations "libzelapplocations-dev:$arch" "libzelapplocations1:$arch"
    done
    exit 0
fi

source_dir=$1 work=$2 native=$(realpath "$3")
commit=$(tracked_commit "$source_dir")
rm -rf "$work"
tree=$work/src
mkdir -p "$work"
checkout "$source_dir" "$commit" "$tree"
pids=()
for arch in arm64 i386; do
    (cd "$tree" && bash scripts/deb.sh --host-arch "$arch") >"$work/$arch.log" 2>&1 &
    pids+=($!)
done
status=0
for arch in arm64 i386; do
    wait "${pids[0]}" || { cat "$work/$arch.log" >&2; echo "deb.sh --host-arch $arch failed" >&2; status=1; }
    pids=("${pids[@]:1}")
done
[ "$status" -eq 0 ] || exit 1

# <arch> <ELF class> <multiarch folder> <machine, as readelf names it>
while read -r arch class multiarch machine; do
    unpacked=$work/unpacked/$arch
    mkdir -p "$unpacked"
    for package in "$tree/build/deb/$arch"/*.deb; do
        [ "$(dpkg-deb -f "$package" Architecture)" = "$arch" ] ||
            { echo "$(basename "$package"): not $arch" >&2; exit 1; }
        dpkg-deb -x "$package" "$unpacked"
        if dpkg-deb -f "$package" Depends | grep -E 'lib32|libc6-i386|-cross'; then
            echo "$(basename "$package"): depends on another machine's libraries" >&2
            exit 1
        fi
    done
    elves=0
    while read -r file; do
        elves=$((elves + 1))
        readelf -h "$file" >"$work/header" 2>/dev/null
        expect_line "$work/header" "  Class:                             $class"
        expect_line "$work/header" "  Machine:                           $machine"
    done < <(find "$unpacked" -type f -exec sh -c 'file -b "$1" | grep -q ^ELF' sh {} \; -print)
    # Two libraries and the probe, each one's debugging information, and what dwz took out of
    # the libraries' as common to both.
    [ "$elves" -eq 7 ] || { echo "$arch: $elves ELF files, expected 7" >&2; exit 1; }
    lib=$unpacked/usr/lib/$multiarch
    # <binary> <SONAME> <run path> <needed>...
    while read -r binary soname run_path needed; do
        readelf -d "$unpacked/$binary" >"$work/dynamic"
        [ "$soname" = - ] || grep -qF "Library soname: [$soname]" "$work/dynamic" ||
            { echo "$arch: $binary: not the SONAME $soname" >&2; exit 1; }
        [ "$run_path" != - ] || run_path=
        expect_run_path "$unpacked/$binary" "$run_path"
        diff -u <(tr ' ' '\n' <<<"$needed") \
            <(sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p' "$work/dynamic" | grep -v '^ld-linux') ||
            { echo "$arch: $binary needs other libraries" >&2; exit 1; }
    done <<BINARIES
usr/lib/$multiarch/libZelFilesystem.so.1.0.0 libZelFilesystem.so.1 \$ORIGIN libstdc++.so.6 libgcc_s.so.1 libc.so.6
usr/lib/$multiarch/libZelAppLocations.so.1.0.0 libZelAppLocations.so.1 \$ORIGIN libZelFilesystem.so.1 libstdc++.so.6 libgcc_s.so.1 libc.so.6
usr/bin/zel-applocations - - libZelAppLocations.so.1 libZelFilesystem.so.1 libstdc++.so.6 libgcc_s.so.1 libc.so.6
BINARIES
    [ -f "$lib/pkgconfig/zel-applocations.pc" ] && grep -qx 'prefix=/usr' "$lib/pkgconfig/zel-applocations.pc" ||
        { echo "$arch: no .pc naming /usr in $lib/pkgconfig" >&2; exit 1; }
    echo "$arch: $elves ELF files for $machine; SONAMEs, needed libraries and run paths as expected"
done <<'ARCHITECTURES'
arm64 ELF64 aarch64-linux-gnu AArch64
i386 ELF32 i386-linux-gnu Intel 80386
ARCHITECTURES

exec bash "$here/sandbox.sh" "$tree" "$native" -- bash "$here/cross.sh" --in-sandbox "$tree" "$native"
