#!/usr/bin/env bash
# Runs the shell blocks that a reader is given to install and use the package, verbatim and in
# reading order (the README's "Install and use", then the pages of docs/ it leads to), in a fresh
# clone of this checkout (its tracked files as the work tree has them), as root on a throwaway
# copy of this machine (sandbox.sh): the commands a reader is told to type must work as written.
#   readme.sh <source folder>
set -euo pipefail
here=$(dirname "$(realpath "$0")")
. "$here/common.sh"

if [ "$1" != --in-sandbox ]; then
    source_dir=$(realpath "$1")
    commit=$(tracked_commit "$source_dir")
    exec bash "$here/sandbox.sh" "$source_dir" -- bash "$here/readme.sh" --in-sandbox "$source_dir" "$commit"
fi
# What follows acts as root on the machine: only where the kernel says it is the sandbox's.
in_sandbox || { echo "readme.sh: refusing to run the README's commands here" >&2; exit 1; }
source_dir=$2 commit=$3

# file and section, in the order a reader runs them: each later one builds on the earlier ones.
sections=(
    "README.md" "## Install and use"
    "docs/cmake-helpers.md" "## The example application"
    "docs/cmake-helpers.md" "## As a subproject"
    "docs/debian-packages.md" "## Checking the packages"
)
commands=
for ((i = 0; i < ${#sections[@]}; i += 2)); do
    file=${sections[i]} section=${sections[i + 1]}
    # A section runs to the next heading of its level or above; a fence's lines are no heading.
    blocks=$(awk -v section="$section" '
        BEGIN { match(section, /^#+/); level = RLENGTH }
        /^```/ { if (fence) { fence = in_block = 0 } else { fence = 1; in_block = in_section && $0 == "```sh" }; next }
        in_block
        !fence && match($0, /^#+ /) && RLENGTH - 1 <= level { in_section = ($0 == section) }
    ' "$source_dir/$file")
    if [ -z "$blocks" ]; then
        echo "readme.sh: no shell block in $file's \"$section\" section" >&2
        exit 1
    fi
    commands+=$blocks$'\n'
done

# A fresh clone of the checkout.
clone=/usr/src/zel-applocations
checkout "$source_dir" "$commit" "$clone"
cd "$clone"
bash -euxo pipefail -c "$commands" </dev/null
