#!/usr/bin/env bash
# Prints the git tree of the files that git tracks in this checkout, as its work tree has them:
# those of the index, each with the work tree's content, less those the work tree has removed.
# Nothing untracked or ignored is in it. It works on a copy of the index, so it takes no lock and
# changes neither the index nor a ref: it may run beside any other git command in the checkout.
#   bash scripts/tracked-tree.sh
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "$(git rev-parse --show-toplevel 2>/dev/null)" != "$(pwd -P)" ]; then
    echo "tracked-tree.sh: $(pwd -P) is not the top of a git checkout" >&2
    exit 1
fi
index=$(mktemp)
trap 'rm -f "$index"' EXIT
cp "$(git rev-parse --git-path index)" "$index"
GIT_INDEX_FILE=$index git add --update
GIT_INDEX_FILE=$index git write-tree
