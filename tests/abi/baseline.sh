#!/usr/bin/env bash
# scripts/abi-baseline.sh, run in a copy of the source at another path, writes the very dumps
# that abi/ holds: they depend on neither the folder nor the machine's paths, and are those of
# this source.
#   baseline.sh <source folder> <work folder> <compiler id> <compiler flags>
set -euo pipefail
source_dir=$1 work=$2 compiler_id=$3 flags=$4

# The script builds with g++ and no sanitizer, whatever the preset: one preset runs it.
if [ "$compiler_id" != GNU ] || [[ "$flags" == *-fsanitize* ]]; then
    echo "skipped: the baseline is made with g++ and no sanitizer, as the dev preset checks" >&2
    exit 77
fi
rm -rf "$work"
mkdir -p "$work/elsewhere/source"
tar -C "$source_dir" --exclude=./build --exclude=./.git -c . | tar -C "$work/elsewhere/source" -x
bash "$work/elsewhere/source/scripts/abi-baseline.sh"
diff -r "$source_dir/abi" "$work/elsewhere/source/abi"
