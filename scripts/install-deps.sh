#!/usr/bin/env bash
# Installs, as root on Debian 12, whatever the build, the tests and the benchmark need and is
# not there yet. Safe to run again: it installs nothing when all is present.
#   bash scripts/install-deps.sh [--log FILE] [PRESET...]
# With --log, it says in one line what it installs and apt-get's output goes to FILE. The presets
# of Debian's other architectures named (i386, armhf, arm64, s390x) add what they need.
set -euo pipefail

log=
if [ "${1:-}" = "--log" ]; then log=${2:?"--log needs a file"}; shift 2; fi

packages=(
    cmake ninja-build g++ clang libclang-rt-14-dev clang-format clang-tidy binutils pkg-config make git
    libboost-filesystem1.81-dev libboost-system1.81-dev libboost-atomic1.81-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    strace valgrind util-linux
    libfontconfig-dev fonts-dejavu-core dpkg-dev file libfile-fcntllock-perl
    lld-14 llvm-14 libc++-14-dev musl-dev
    lintian abigail-tools man-db
    # The Debian packages (scripts/deb.sh), for this machine and cross-built for arm64 and i386
    # with Debian's cross compilers against that machine's C and C++ libraries; qemu-user runs
    # the arm64 probe, autopkgtest tests the installed packages, debootstrap makes the minimal
    # root where they are built and tested with their dependency lists alone.
    debhelper autopkgtest debootstrap qemu-user-static crossbuild-essential-arm64 crossbuild-essential-i386
    libc6-dev:arm64 libstdc++-12-dev:arm64 libc6-dev:i386 libstdc++-12-dev:i386
)

# Debian's other architectures: the cross compiler, and the target's own libraries for the tests
# and the benchmark from its multiarch packages. Those that this machine cannot run natively run
# under qemu-user, which the kernel starts for their programs (binfmt_misc): registered below as
# systemd-binfmt does at boot on a Debian machine, so that a program that a test starts runs too.
emulated=()
for preset in "$@"; do
    case $preset in
        i386 | armhf | arm64 | s390x) ;;
        *) continue ;;
    esac
    dpkg --print-foreign-architectures | grep -qx "$preset" || dpkg --add-architecture "$preset"
    packages+=(crossbuild-essential-"$preset")
    for package in libc6 libstdc++6 libgtest-dev libgmock-dev libbenchmark-dev libfontconfig-dev \
        libboost-filesystem1.81-dev libboost-system1.81-dev libboost-atomic1.81-dev; do
        packages+=("$package:$preset")
    done
    case $preset in
        i386) packages+=(libc6-dbg:i386) ;;  # for valgrind, which runs i386 programs natively
        armhf) emulated+=(arm) ;;
        arm64) emulated+=(aarch64) ;;
        s390x) emulated+=(s390x) ;;
    esac
done
[ ${#emulated[@]} -eq 0 ] || packages+=(qemu-user-static)
register_qemu() {
    [ ${#emulated[@]} -gt 0 ] || return 0
    local formats=/proc/sys/fs/binfmt_misc
    mountpoint -q "$formats" || mount -t binfmt_misc binfmt_misc "$formats"
    for cpu in "${emulated[@]}"; do
        [ -e "$formats/qemu-$cpu" ] || cat "/usr/lib/binfmt.d/qemu-$cpu.conf" >"$formats/register"
    done
}

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && { register_qemu; exit 0; }

if [ "$(id -u)" -ne 0 ]; then
    echo "install-deps: these packages are missing and installing them needs root: ${missing[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
# The packages of other machines above are installed beside this machine's.
for arch in arm64 i386; do
    dpkg --print-foreign-architectures | grep -qx "$arch" || dpkg --add-architecture "$arch"
done
if [ -n "$log" ]; then
    echo "install-deps: installing ${missing[*]} (output in $log)"
    mkdir -p "$(dirname "$log")"
    exec 3>&2 >"$log" 2>&1
    trap '[ $? -eq 0 ] || echo "install-deps: installing failed; see $log" >&3' EXIT
fi
# Another installer (a second checkout's run, unattended upgrades) may hold dpkg's lock: wait for it.
apt-get -o DPkg::Lock::Timeout=900 update -qq
apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
register_qemu
