#!/usr/bin/env bash
# scripts/abi-baseline.sh, run in two copies of the source at different paths, writes the same
# dumps: they depend on neither the folder nor the machine's paths. (Whether the built libraries
# still have the baseline's ABI is abidiff.sh's question; the dumps also describe internal types,
# which change with the code without changing the ABI.)
#   baseline.sh <source folder> <work folder> <compiler id> <compiler flags>
set -euo pipefail
source_dir=$1 work=$2 compiler_id=$3 flags=$4

# The script builds with g++ and no sanitizer, whatever the preset: one preset runs it.
if [ "$compiler_id" != GNU ] || [[ "$flags" == *-fsanitize* ]]; then
    echo "skipped: the baseline is made with g++ and no sanitizer, as the dev preset checks" >&2
    exit 77
fi
rm -rf "$work"
for copy in one/source "a longer path/two/source"; do
    mkdir -p "$work/$copy"
    tar -C "$source_dir" --exclude=./build --exclude=./.git -c . | tar -C "$work/$copy" -x
    bash "$work/$copy/scripts/abi-baseline.sh"
done
diff -r "$work/one/source/abi" "$work/a longer path/two/source/abi"
