#!/usr/bin/env bash
# The packaging's dependency lists, proven where nothing else is installed, as Debian's buildds
# and autopkgtest's runners prove them: in a fresh minimal root of this machine's Debian release
# (debootstrap's minbase, from the mirror of this machine's apt sources) with build-essential and
# the source package's Build-Depends alone (apt-get build-dep on its .dsc), an unprivileged user
# builds the binary packages, their tests included. Then autopkgtest runs each test of
# debian/tests against those packages, each in a fresh copy of the root where it installs that
# test's Depends alone (not dpkg-dev, which it would install to unpack a source package there).
# The roots are overlays of one debootstrap, mounted in a mount namespace of this script's own
# (gone when it ends), and removed at the end.
#   minimal-root.sh <folder of the source package (.dsc)> <work folder>
set -euo pipefail
shopt -s inherit_errexit
. "$(dirname "$0")/common.sh"

if [ "${1:-}" != --in-namespace ]; then
    packages=$(realpath "$1") work=$2
    private_mounts_or_skip "making a root, installing into it and chroot(2)"
    command -v debootstrap >/dev/null ||
        { echo "skipped: no debootstrap (scripts/install-deps.sh installs it)" >&2; exit 77; }
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    mirror=$(apt-get indextargets --format '$(RELEASE) $(REPO_URI)' 'Identifier: Packages' |
        awk -v release="$codename" '$1 == release { print $2; exit }')
    [ -n "$mirror" ] || { echo "skipped: no mirror of $codename in this machine's apt sources" >&2; exit 77; }
    rm -rf "$work"
    mkdir -p "$work"
    work=$(realpath "$work")
    if ! debootstrap --variant=minbase "$codename" "$work/base" "$mirror" >"$work/debootstrap.log" 2>&1; then
        tail -20 "$work/debootstrap.log" >&2
        echo "skipped: debootstrap could not make a $codename root from $mirror" >&2
        rm -rf "$work/base"
        exit 77
    fi
    status=0
    unshare --mount --propagation private "$BASH" "$0" --in-namespace "$packages" "$work" || status=$?
    # The namespace and its mounts are gone: what is left below is plain files.
    rm -rf "$work/base" "$work"/roots
    exit "$status"
fi

packages=$2 work=$3
# Mounts are made only in the mount namespace that the unshare above made for this process.
own_mount_namespace minimal-root.sh
export DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8
jobs=$(($(nproc) < 3 ? $(nproc) : 3))

# fresh_root <name>: prints the folder of a new root, an overlay on the debootstrap that is
# mounted nowhere else, with /proc, /dev and the machine's name server, and its package lists.
fresh_root() {
    local layer=$work/roots/$1
    mkdir -p "$layer/upper" "$layer/work" "$layer/root"
    mount -t overlay zel-minimal-root -o "lowerdir=$work/base,upperdir=$layer/upper,workdir=$layer/work" \
        "$layer/root"
    mount -t proc proc "$layer/root/proc"
    mount --rbind /dev "$layer/root/dev"
    # Those are this machine's device nodes: read-only there, so that nothing run in the root
    # removes or replaces one (a device's own reads and writes pass).
    mount -o remount,bind,ro "$layer/root/dev"
    cp /etc/resolv.conf "$layer/root/etc/resolv.conf"
    # What follows installs packages there: only where its / is that overlay.
    [ "$(chroot "$layer/root" findmnt -n -o FSTYPE,SOURCE --mountpoint /)" = "overlay zel-minimal-root" ] ||
        { echo "minimal-root.sh: $layer/root is not the overlay just mounted" >&2; return 1; }
    chroot "$layer/root" apt-get update -q >"$layer.log" 2>&1 || { cat "$layer.log" >&2; return 1; }
    echo "$layer/root"
}
# logged <log> <command>...: runs the command with its output in <log>, shown when it fails.
logged() {
    local log=$1
    shift
    "$@" >"$log" 2>&1 || { tail -60 "$log" >&2; echo "failed: $* (log: $log)" >&2; return 1; }
}

dsc=$(cd "$packages" && ls ./*.dsc)
dsc=${dsc#./}
root=$(fresh_root build)
mkdir "$root/build"
cp "$packages/$dsc" "$packages"/*.tar.* "$root/build/"
# A buildd installs build-essential, then what the source package names.
logged "$work/build-depends.log" chroot "$root" sh -c "apt-get install -y -q --no-install-recommends build-essential &&
    cd /build && apt-get build-dep -y -q --no-install-recommends ./$dsc"
chroot "$root" useradd --create-home builder
chroot "$root" chown -R builder: /build
# In a login's environment, as a buildd's: none of this one's (DEB_BUILD_OPTIONS, compiler flags).
logged "$work/build.log" chroot "$root" runuser -l builder -c \
    "cd /build && dpkg-source -x $dsc source && cd source && dpkg-buildpackage -us -uc -b -J$jobs"
mkdir "$work/debs"
debs=()
for package in "$root"/build/*.deb; do
    cp "$package" "$work/debs/"
    [[ "$package" == *-dbgsym_* ]] || debs+=("$work/debs/$(basename "$package")")
done
echo "built in a minimal root: $(cd "$work/debs" && echo *.deb)"
# autopkgtest unpacks a source package (or an unbuilt tree) in the testbed with dpkg-source,
# installing dpkg-dev there for it, and with it make, binutils, perl and xz-utils, which would
# hide a test's want of any of them. A built tree (one with the debian/files of its build) it
# takes as it is: the source unpacked here, with the files that the build above wrote.
logged "$work/unpack.log" dpkg-source --no-copy -x "$packages/$dsc" "$work/tree"
cp "$root/build/source/debian/files" "$work/tree/debian/files"

# Each test in a root of its own: autopkgtest's chroot runner cannot revert one.
tests=$(sed -n 's/^Tests: *//p' "$work/tree/debian/tests/control" | tr ',' ' ')
for test in $tests; do
    root=$(fresh_root "test-$test")
    logged "$work/autopkgtest-$test.log" autopkgtest --no-built-binaries --test-name "$test" \
        "$work/tree" "${debs[@]}" -- chroot "$root"
    grep -E "^$test +PASS" "$work/autopkgtest-$test.log" | tail -1
done
