#!/usr/bin/env bash
# The system calls that find E for a program started by hand through the dynamic loader, from the
# first call's getpid(2) to the layout's first look-up: a statfs(2) of /proc (is it the kernel's?),
# /proc/self/maps read through stdio (an open, an fstat, a read a KiB, a close), the mapping's link
# in /proc/self/map_files, an lstat of the started path and a stat of the mapping's name. Exits 77
# where strace cannot trace.
#   loader-system-calls.sh <strace> <probe built for a plain folder> [<library>...] <work folder>
set -euo pipefail
strace=$1 probe=$2
work=${*: -1}
libraries=("${@:3:$#-3}")
if [ -z "$strace" ] || ! "$strace" -o /dev/null /bin/true 2>/dev/null; then
    echo "skipped: strace is not installed, or cannot trace here" >&2
    exit 77
fi
loader=$(readelf -l "$probe" | sed -n 's/.*Requesting program interpreter: \(.*\)]$/\1/p')

rm -rf "$work"
mkdir -p "$work/D/bin"
cp "$probe" "$work/D/X"
[ ${#libraries[@]} -eq 0 ] || cp -L "${libraries[@]}" "$work/D/"
"$strace" -qq -o "$work/trace" "$loader" "$work/D/X" >/dev/null

# One letter a call, in order.
shape=$(awk -v exe="\"$work/D/X\"" '
    /^getpid\(/ { found = 1; next }
    !found { next }
    /\/MacOS"/ { exit }
    /^statfs(64)?\("\/proc",/ { printf "P"; next }
    /^open(at)?\(.*"\/proc\/self\/maps"/ { printf "O"; next }
    /^(fstat|newfstatat|fstatat64|statx)\([0-9]+, ""/ { printf "F"; next }
    /^read\(/ { printf "R"; next }
    /^close\(/ { printf "C"; next }
    /^readlink(at)?\(.*"\/proc\/self\/map_files\// { printf "M"; next }
    /^(lstat|lstat64)\(/ || (/^(newfstatat|fstatat64|statx)\(/ && /AT_SYMLINK_NOFOLLOW/) { printf index($0, exe) ? "L" : "?"; next }
    /^(stat|stat64|newfstatat|fstatat64|statx)\(/ { printf index($0, exe) ? "S" : "?"; next }
    { printf "?" }
' "$work/trace")
if ! grep -qxE 'POFR+CMLS' <<<"$shape"; then
    echo "the calls that found E, one letter each, were \"$shape\", expected POFR+CMLS; the trace:" >&2
    cat "$work/trace" >&2
    exit 1
fi
echo "E found in ${#shape} system calls: $shape"
