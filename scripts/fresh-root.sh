#!/usr/bin/env bash
# Runs the README's first commands as a new user would: makes a fresh minbase Debian 12 root with
# debootstrap, from the Debian mirror of this machine's apt sources, clones this checkout's commit
# into it and runs each command of the README's first shell block there, as written, as root.
#   bash scripts/fresh-root.sh
# The root's / is a mount point, as a real machine's, a container's or sbuild's is. Everything
# happens in a mount namespace of its own, so that no mount outlives the run; the root is deleted
# at the end. Prints each command's exit status and time and the root's size; fails when
# debootstrap or any command fails.
set -euo pipefail
cd "$(dirname "$0")/.."
# As a root login on Debian has it, whatever the caller's.
umask 022

if [ "${1:-}" != --in-namespace ]; then
    [ "$(id -u)" -eq 0 ] || { echo "fresh-root: debootstrap and chroot need root" >&2; exit 1; }
    bash scripts/install-deps.sh --log build/install-deps.log fresh-root
    root=$(mktemp -d "${TMPDIR:-/tmp}/zel-fresh-root.XXXXXX")
    # A machine's / is rwxr-xr-x, not mktemp's rwx------: the tests run programs as other users.
    chmod 755 "$root"
    # The mounts go with the namespace; the root's files go here, whatever ended the run.
    trap 'rm -rf --one-file-system "$root"' EXIT
    status=0
    unshare --mount --propagation private bash "$0" --in-namespace "$root" || status=$?
    exit "$status"
fi
root=$2

# The mirror that serves bookworm in this machine's apt sources, one-line or deb822.
mirror=$(
    {
        sed -n 's/^deb \(\[[^]]*\] \)\{0,1\}\([^ ]*\) bookworm .*/\2/p' /etc/apt/sources.list /etc/apt/sources.list.d/*.list || true
        awk 'tolower($1) == "uris:" { uri = $2 } tolower($1) == "suites:" && / bookworm( |$)/ { print uri }
             /^$/ { uri = "" }' /etc/apt/sources.list.d/*.sources || true
    } 2>/dev/null | sed -n 1p
)
if [ -z "$mirror" ]; then
    echo "fresh-root: no Debian mirror for bookworm in /etc/apt/sources.list or /etc/apt/sources.list.d" >&2
    exit 1
fi

log=build/fresh-root-debootstrap.log
mkdir -p build
start=$SECONDS
if ! debootstrap --variant=minbase bookworm "$root" "$mirror" >"$log" 2>&1; then
    echo "fresh-root: debootstrap of bookworm from $mirror failed (is the mirror reachable?):" >&2
    tail -5 "$log" >&2
    exit 1
fi
size() { du -sxm "$root" | cut -f1; }
echo "fresh-root: debootstrap --variant=minbase bookworm from $mirror: $((SECONDS - start)) s, $(size) MB"

# / a mount point of its own, and the kernel's file systems, as a booted machine has them.
mount --bind "$root" "$root"
mount -t proc proc "$root/proc"
mount -t sysfs sysfs "$root/sys"
mount --rbind /dev "$root/dev"
cp /etc/resolv.conf "$root/etc/resolv.conf"

checkout=/root/zel-applocations
commit=$(git rev-parse HEAD)
git clone --quiet --no-checkout . "$root$checkout"
git -C "$root$checkout" checkout --quiet --detach "$commit"
echo "fresh-root: $commit cloned into $checkout"

# The README's first shell block, a command a line.
commands=$(awk '/^```/ { if (fence) exit; fence = $0 == "```sh"; next } fence' README.md)
[ -n "$commands" ] || { echo "fresh-root: no shell block in README.md" >&2; exit 1; }
failed=0
while IFS= read -r command; do
    start=$SECONDS
    status=0
    chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        bash -c "cd $checkout && $command" </dev/null 2>&1 | sed -u 's/^/    /' || status=$?
    echo "fresh-root: \$ $(sed 's/ *#.*//' <<<"$command"): exit $status in $((SECONDS - start)) s, the root now $(size) MB"
    [ "$status" -eq 0 ] || failed=1
done <<<"$commands"
exit "$failed"
