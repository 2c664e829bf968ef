#!/usr/bin/env bash
# Runs the shell blocks of the README's "Using the package" section, verbatim and in order, in a
# copy of the source tree with no build in it, as root on a throwaway copy of this machine
# (sandbox.sh): the commands a reader is told to type must work as written.
#   readme.sh <source folder>
set -euo pipefail
here=$(dirname "$(realpath "$0")")
. "$here/common.sh"

if [ "$1" != --in-sandbox ]; then
    source_dir=$(realpath "$1")
    exec bash "$here/sandbox.sh" "$source_dir" -- bash "$here/readme.sh" --in-sandbox "$source_dir"
fi
# What follows acts as root on the machine: only where the kernel says it is the sandbox's.
in_sandbox || { echo "readme.sh: refusing to run the README's commands here" >&2; exit 1; }
source_dir=$2

commands=$(awk '
    /^## / { in_section = ($0 == "## Using the package") }
    in_section && /^```sh$/ { in_block = 1; next }
    in_block && /^```$/ { in_block = 0; next }
    in_block' "$source_dir/README.md")
if [ -z "$commands" ]; then
    echo "readme.sh: no shell block in the README's \"Using the package\" section" >&2
    exit 1
fi

# The tree as a fresh checkout has it.
checkout=/usr/src/zel-applocations
mkdir -p "$checkout"
tar -C "$source_dir" --exclude=./build --exclude=./.git -c . | tar -C "$checkout" -x
cd "$checkout"
bash -euxo pipefail -c "$commands" </dev/null
