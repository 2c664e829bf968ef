#!/usr/bin/env bash
# Runs the source package's debian/tests with autopkgtest against the packages that
# scripts/deb.sh made (tests/package/deb.sh), installed as root on a throwaway copy of this
# machine (sandbox.sh) with autopkgtest's null runner, which tests on the machine it runs on.
#   autopkgtest.sh <packages folder>
set -euo pipefail
here=$(dirname "$(realpath "$0")")
. "$here/common.sh"

if [ "$1" != --in-sandbox ]; then
    debs=$(realpath "$1")
    exec bash "$here/sandbox.sh" "$debs" "$here" -- bash "$here/autopkgtest.sh" --in-sandbox "$debs"
fi
# What follows installs packages: only where the kernel says it is the sandbox's.
in_sandbox || { echo "autopkgtest.sh: refusing to install packages here" >&2; exit 1; }
debs=$2
# Time that autopkgtest's many calls of apt and dpkg need not spend here: apt's cache of the
# package lists, where this machine's configuration turns it off (apt then reads every list at
# each call), and man-db's trigger, which indexes every manual page at each install.
printf 'Dir::Cache::pkgcache "pkgcache.bin";\nDir::Cache::srcpkgcache "srcpkgcache.bin";\n' \
    >/etc/apt/apt.conf.d/99zel-sandbox-cache
rm -f /var/lib/man-db/auto-update
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
packages=()
for package in "$debs"/*_"$arch".deb; do
    [[ "$package" == *-dbgsym_* ]] || packages+=("$package")
done
# The summary ends the output: one line a test, "<name> PASS" (exit status 0 when all pass).
autopkgtest --no-built-binaries "$debs"/*.dsc "${packages[@]}" -- null
