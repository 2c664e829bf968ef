#!/usr/bin/env bash
# Installs, as root on Debian 12, whatever the build, the tests and the benchmark need and is
# not there yet. Safe to run again: it installs nothing when all is present.
#   bash scripts/install-deps.sh [--log FILE]
# With --log, it says in one line what it installs and apt-get's output goes to FILE.
set -euo pipefail

log=
if [ "${1:-}" = "--log" ]; then log=${2:?"--log needs a file"}; fi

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
    # the arm64 probe, autopkgtest tests the installed packages.
    debhelper autopkgtest qemu-user-static crossbuild-essential-arm64 crossbuild-essential-i386
    libc6-dev:arm64 libstdc++-12-dev:arm64 libc6-dev:i386 libstdc++-12-dev:i386
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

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
