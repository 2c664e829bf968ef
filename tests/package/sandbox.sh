#!/usr/bin/env bash
# Runs a command as root in a throwaway copy of this machine: a private mount namespace whose
# root is an overlay of / over an empty tmpfs, so that whatever the command installs, writes or
# removes is gone when it ends. The folders named before "--" are shown read-only at their own
# paths (they may lie outside the root file system).
#   sandbox.sh [<folder>...] -- <command> [<argument>...]
set -euo pipefail
. "$(dirname "$0")/common.sh"

if [ "${1:-}" != --in-namespace ]; then
    private_mounts_or_skip "a private mount namespace with an overlay root"
    if ! grep -qw overlay /proc/filesystems; then
        echo "skipped: the kernel has no overlay file system" >&2
        exit 77
    fi
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/zel-sandbox.XXXXXX")
    trap 'rmdir "$scratch"' EXIT
    status=0
    unshare --mount --propagation private "$BASH" "$0" --in-namespace "$scratch" "$@" || status=$?
    exit "$status"
fi

# Mounts are made only in the mount namespace that the unshare above made for this process.
own_mount_namespace sandbox.sh
scratch=$2
shift 2
mount -t tmpfs zel-sandbox "$scratch"
mkdir "$scratch/upper" "$scratch/work" "$scratch/root"
root=$scratch/root
mount -t overlay zel-sandbox -o "lowerdir=/,upperdir=$scratch/upper,workdir=$scratch/work" "$root"
# The lower layer is the live root: an installer of the host's, running meanwhile, would show the
# copy a dpkg database half written. The copy gets its own, copied while the host's dpkg locks are
# held as apt takes them (the front end's, then dpkg's), after waiting for an installer that holds
# them; the host's installers wait only for that copy.
mkdir "$scratch/dpkg"
perl -MFile::FcntlLock -e '
    my ($wait, @command) = @ARGV;
    $SIG{ALRM} = sub { die "sandbox.sh: the dpkg lock of the host is still held after ${wait}s\n" };
    alarm $wait;
    my @held;
    for my $path ("/var/lib/dpkg/lock-frontend", "/var/lib/dpkg/lock") {
        open(my $lock, "+<", $path) or die "sandbox.sh: $path: $!\n";
        File::FcntlLock->new(l_type => F_WRLCK)->lock($lock, F_SETLKW)
            or die "sandbox.sh: $path: $!\n";
        push @held, $lock;
    }
    alarm 0;
    exit(system(@command) == 0 ? 0 : 1);
' 600 cp -a /var/lib/dpkg/. "$scratch/dpkg/"
mount --bind "$scratch/dpkg" "$root/var/lib/dpkg"
mount --rbind /dev "$root/dev"
mount --rbind /proc "$root/proc"
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    folder=$(realpath "$1")
    mkdir -p "$root$folder"
    mount --bind "$folder" "$root$folder"
    mount -o remount,bind,ro "$root$folder"
    shift
done
[ $# -gt 1 ] || { echo "usage: sandbox.sh [<folder>...] -- <command> [<argument>...]" >&2; exit 2; }
shift
exec chroot "$root" /usr/bin/env -C "$PWD" "$@"
