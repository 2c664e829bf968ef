#!/usr/bin/env bash
# The launchers that the helpers install for an application (tests/package/runs), one for each
# layout, in the prefix's bin: started through PATH (an absolute and a relative entry) or through
# a link to one in another folder, from another working folder, with decoys of the program's name
# on PATH and with no environment at all, each gives the answers of its program started by its own
# path, in the same process (exec: one PID, so signals go to the program), with the arguments
# unchanged and the program's exit status; the install moved first. With its program replaced by a
# link to it, it fails rather than start itself for ever; made set-user-ID and started by another
# user through a hard link beside a program of that user's, it starts nothing.
#   launcher.sh <project> <library prefix> <work folder> [<emulator the programs run under>]
set -euo pipefail
here=$(dirname "$(realpath "$0")")
. "$here/common.sh"
project=$1 prefix=$2 work=$3 emulator=${4:-}

configure_and_build "$project" "$work/build" "-DCMAKE_PREFIX_PATH=$prefix"
rm -rf "$work/installed" "$work/moved"
cmake --install "$work/build" --prefix "$work/installed"
mkdir -p "$work/moved"
mv "$work/installed" "$work/moved/tree"
root=$(realpath "$work/moved/tree")

# Programs of the names that a lookup on PATH would find first.
rm -rf "$work/decoys" "$work/links"
mkdir -p "$work/decoys" "$work/links"
for name in report helper Report.app; do
    printf '#!/bin/sh\necho "decoy: $0"\n' >"$work/decoys/$name"
    chmod +x "$work/decoys/$name"
done

args=(--exit 3 "" "two  words" '*' '$HOME' "-")
# The answers and arguments, without the process ID.
answers() { grep -v '^pid: ' "$1"; }

# start <output> <command>...: runs it in a shell that replaces itself with the command; the
# output then ends with the shell's own PID, and the command's exit status is 3.
start() {
    local out=$1 status=0
    shift
    env -u LD_LIBRARY_PATH /bin/sh -c 'echo "shell: $$"; exec "$@"' sh "$@" "${args[@]}" \
        >"$out" || status=$?
    if [ "$status" -ne 3 ]; then
        cat "$out" >&2
        echo "exit status $status, not 3: $*" >&2
        return 1
    fi
}

for layout in bundle without-fixup unbundled; do
    echo "== $layout"
    case $layout in
        unbundled) program=$root/unbundled/report ;;
        *) program=$root/$layout/Report.app/Contents/MacOS/report ;;
    esac
    launcher=$root/bin/report-$layout
    [ -f "$launcher" ] && [ ! -L "$launcher" ] || { echo "$launcher: not a program" >&2; exit 1; }
    ln -s "$launcher" "$work/links/$layout"
    start "$work/direct" "$program"
    cat "$work/direct"
    expect_line "$work/direct" "executable_directory: $(dirname "$program")"
    expect_line "$work/direct" "data: first"
    expect_line "$work/direct" "arg: two  words"
    for way in path relative-path link no-environment; do
        out="$work/$layout.$way"
        case $way in
            path) (cd / && PATH="$work/decoys:$root/bin:/usr/bin:/bin" start "$out" "report-$layout") ;;
            relative-path) (cd "$root" && PATH="$work/decoys:bin:/usr/bin:/bin" start "$out" "report-$layout") ;;
            link) (cd "$work/decoys" && start "$out" "$work/links/$layout") ;;
            no-environment) (cd / && start "$out" env -i "$work/links/$layout") ;;
        esac
        if ! diff -u <(answers "$work/direct" | sed 1d) <(answers "$out" | sed 1d); then
            echo "$layout, $way: the launcher's answers differ from the program's" >&2
            exit 1
        fi
        if [ "$(sed -n 's/^shell: //p' "$out")" != "$(sed -n 's/^pid: //p' "$out")" ]; then
            echo "$layout, $way: the program ran in another process than the launcher" >&2
            exit 1
        fi
    done
done

ln -sf "$root/bin/report-unbundled" "$root/unbundled/report"
status=0
timeout 20 "$root/bin/report-unbundled" >"$work/itself" 2>&1 || status=$?
cat "$work/itself"
if [ "$status" -ne 126 ]; then
    echo "a launcher whose program is a link to it gave exit status $status, not 126" >&2
    exit 1
fi

# Raised privileges: a hard link to a set-user-ID launcher, in a folder that another user holds,
# finds that user's program where the application's would lie. (Debian's protected_hardlinks
# keeps that user from making the link, the kernel's default and macOS do not: a copy made here as
# root stands for it, which the launcher cannot tell from a link.)
if [ -n "$emulator" ]; then
    echo "not checked: a set-user-ID launcher started by another user (qemu-user, as Debian" \
        "registers it with the kernel, runs a set-user-ID program without raised privileges)"
    exit 0
fi
if [ "$(id -u)" -ne 0 ] || ! command -v setpriv >/dev/null; then
    echo "not checked: a set-user-ID launcher started by another user (needs root and setpriv)"
    exit 0
fi
theirs=$(mktemp -d)
trap 'rm -rf "$theirs"' EXIT
chmod 755 "$theirs"
mkdir -p "$theirs/bin" "$theirs/bundle/Report.app/Contents/MacOS"
printf '#!/bin/sh\necho "decoy ran"\n' >"$theirs/bundle/Report.app/Contents/MacOS/report"
chmod 755 "$theirs/bundle/Report.app/Contents/MacOS/report"
install -m 4755 "$root/bin/report-bundle" "$theirs/bin/report-bundle"
status=0
setpriv --reuid=nobody --regid=nogroup --clear-groups "$theirs/bin/report-bundle" \
    >"$work/set-user-id" 2>&1 || status=$?
cat "$work/set-user-id"
if [ "$status" -ne 126 ] || grep -q "decoy ran" "$work/set-user-id"; then
    echo "a set-user-ID launcher started by another user gave exit status $status, not 126" >&2
    exit 1
fi
