#!/usr/bin/env bash
# Installs, as root on Debian 12, what a command of this tree needs and is not there yet. Safe to
# run again: it installs nothing when all is present.
#   bash scripts/install-deps.sh [--log FILE] [SHARE...]
# A share is what one command uses, so that each installs no more than it needs:
#   demo                    a compiler, CMake and Ninja: the libraries and the probe (demo.sh)
#   deb                     the package build's tools and Build-Depends (deb.sh)
#   dev static clang asan tsan   a preset's build and tests (test.sh); dev's make the Debian
#                           packages too
#   i386 armhf arm64 s390x  Debian's other architectures: the cross compiler, the target's
#                           libraries, qemu-user for the emulated ones
#   bench fuzz macos format tidy   bench.sh, fuzz.sh, macos-check.sh, check-format.sh, check-tidy.sh
#   fresh-root              debootstrap and git (fresh-root.sh)
# With none, what the README's commands use: demo, deb, dev, static, clang, asan and tsan.
# With --log, it says in one line what it installs and apt-get's output goes to FILE.
set -euo pipefail
cd "$(dirname "$0")/.."

log=
if [ "${1:-}" = "--log" ]; then log=${2:?"--log needs a file"}; shift 2; fi
[ $# -gt 0 ] || set -- demo deb dev static clang asan tsan

# What every preset's tests run beside the compiler: the consumers built by make and pkg-config,
# strace and valgrind for the starts they watch, the manual page's and the ABI's checks, and Perl,
# whose Unicode the helpers' comparison of macOS names is checked against.
test_tools=(cmake ninja-build make pkg-config strace valgrind file man-db abigail-tools dpkg-dev
    perl)
# The libraries the tests link and the example application uses, for this machine.
test_libraries=(libgtest-dev libgmock-dev libboost-filesystem1.81-dev libboost-system1.81-dev
    libboost-atomic1.81-dev libfontconfig-dev fonts-dejavu-core)
# deb.sh's own tools (git: the source package is made of the files it tracks); the package's
# Build-Depends are read from its control file below.
deb_tools=(dpkg-dev xz-utils lintian git)
packages=()
emulated=()
build_depends=
for share in "$@"; do
    case $share in
        demo) packages+=(cmake ninja-build g++) ;;
        deb) packages+=("${deb_tools[@]}") build_depends=1 ;;
        dev | static | asan)
            packages+=(g++ "${test_tools[@]}" "${test_libraries[@]}")
            # dev's package tests: the packages made by deb.sh, here and cross-built for arm64
            # and i386 against those machines' C and C++ libraries, the arm64 probe run by
            # qemu-user, autopkgtest, the copy of this machine whose dpkg database is copied
            # under dpkg's locks, and the minimal root (debootstrap) where the packages are built
            # and tested with their dependency lists alone.
            [ "$share" != dev ] || {
                packages+=("${deb_tools[@]}" autopkgtest libfile-fcntllock-perl qemu-user-static
                    debootstrap crossbuild-essential-arm64 crossbuild-essential-i386
                    libc6-dev:arm64 libstdc++-12-dev:arm64 libc6-dev:i386 libstdc++-12-dev:i386)
                build_depends=1
            }
            ;;
        clang | tsan)
            packages+=(clang "${test_tools[@]}" "${test_libraries[@]}")
            [ "$share" = clang ] || packages+=(libclang-rt-14-dev)
            ;;
        bench) packages+=(cmake ninja-build g++ libbenchmark-dev libboost-filesystem1.81-dev) ;;
        fuzz) packages+=(cmake ninja-build clang libclang-rt-14-dev libboost-filesystem1.81-dev) ;;
        macos) packages+=(cmake ninja-build clang lld-14 llvm-14 libc++-14-dev musl-dev) ;;
        format) packages+=(git clang-format) ;;
        fresh-root) packages+=(debootstrap git) ;;
        # The compile commands of the dev preset, which configures its tests too.
        tidy) packages+=(clang-tidy g++ "${test_tools[@]}" "${test_libraries[@]}") ;;
        # Debian's other architectures: the cross compiler, and the target's own libraries for
        # the tests and the benchmark from its multiarch packages. Those that this machine cannot
        # run natively run under qemu-user, which the kernel starts for their programs
        # (binfmt_misc): registered below as systemd-binfmt does at boot on a Debian machine, so
        # that a program that a test starts runs too.
        i386 | armhf | arm64 | s390x)
            packages+=(crossbuild-essential-"$share" "${test_tools[@]}")
            for package in libc6 libstdc++6 libgtest-dev libgmock-dev libbenchmark-dev libfontconfig-dev \
                libboost-filesystem1.81-dev libboost-system1.81-dev libboost-atomic1.81-dev; do
                packages+=("$package:$share")
            done
            case $share in
                i386) packages+=(libc6-dbg:i386) ;; # for valgrind, which runs i386 programs natively
                armhf) emulated+=(arm) ;;
                arm64) emulated+=(aarch64) ;;
                s390x) emulated+=(s390x) ;;
            esac
            ;;
        *)
            echo "install-deps: no such share: $share" >&2
            exit 2
            ;;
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
architectures=()
for package in $(printf '%s\n' "${packages[@]}" | sort -u); do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || {
        missing+=("$package")
        case $package in *:*) architectures+=("${package#*:}") ;; esac
    }
done
# The Build-Depends of a native build with its tests: those that a nocheck build needs too.
# dpkg-checkbuilddeps comes with dpkg-dev, installed first when it is missing.
if [ -n "$build_depends" ] && command -v dpkg-checkbuilddeps >/dev/null &&
    dpkg-checkbuilddeps packaging/debian/control 2>/dev/null; then
    build_depends=
fi
[ ${#missing[@]} -eq 0 ] && [ -z "$build_depends" ] && { register_qemu; exit 0; }

wanted=("${missing[@]}")
[ -z "$build_depends" ] || wanted+=("the Build-Depends of packaging/debian/control")
if [ "$(id -u)" -ne 0 ]; then
    echo "install-deps: these are missing and installing them needs root: ${wanted[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
# The packages of other machines are installed beside this machine's.
for arch in $(printf '%s\n' "${architectures[@]}" | sort -u); do
    dpkg --print-foreign-architectures | grep -qx "$arch" || dpkg --add-architecture "$arch"
done
if [ -n "$log" ]; then
    echo "install-deps: installing ${wanted[*]} (output in $log)"
    mkdir -p "$(dirname "$log")"
    exec 3>&2 >"$log" 2>&1
    trap '[ $? -eq 0 ] || echo "install-deps: installing failed; see $log" >&3' EXIT
fi
# Another installer (a second checkout's run, unattended upgrades) may hold dpkg's lock: wait for it.
apt=(apt-get -o DPkg::Lock::Timeout=900)
"${apt[@]}" update -qq
[ ${#missing[@]} -eq 0 ] || "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
# apt reads them from the folder that holds debian/control; build-essential comes with them.
[ -z "$build_depends" ] || "${apt[@]}" build-dep -y -qq --no-install-recommends ./packaging
register_qemu
