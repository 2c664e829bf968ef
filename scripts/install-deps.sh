#!/usr/bin/env bash
# Installs, as root on Debian 12, whatever the build, the tests and the benchmark need and is
# not there yet. Safe to run again: it installs nothing when all is present.
set -euo pipefail

packages=(
    cmake ninja-build g++ clang libclang-rt-14-dev clang-format clang-tidy binutils pkg-config make git
    libboost-filesystem1.81-dev libboost-system1.81-dev libboost-atomic1.81-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    strace valgrind util-linux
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
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
