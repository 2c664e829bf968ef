#!/usr/bin/env bash
# Compares a built library's ABI with its baseline in abi/: any change fails but a function or
# variable added.
#   abidiff.sh <compiler id> <baseline> <library>
set -euo pipefail
compiler=$1 baseline=$2 library=$3
shift 3

# The baseline is g++'s description of the types: clang describes the standard library's types
# in its own way, which abidiff reports as changed types that are not.
if [ "$compiler" != GNU ]; then
    echo "skipped: built with $compiler; the baseline is checked in the g++ builds" >&2
    exit 77
fi


# Exit status: a bit field, 1 an error, 2 a usage error, 4 a change, 8 an incompatible one. With
# --no-added-syms, added functions and variables are not counted.
status=0
abidiff --no-added-syms "$baseline" "$library" || status=$?
if [ "$status" -ne 0 ]; then
    echo "$(basename "$library"): its ABI is not that of $baseline (abidiff status $status)" >&2
    exit 1
fi
