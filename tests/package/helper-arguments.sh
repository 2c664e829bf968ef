#!/usr/bin/env bash
# Each wrong call of the package's CMake helpers stops the configuration with a message that
# says what is wrong.
#   helper-arguments.sh <library prefix> <work folder>
set -euo pipefail
here=$(dirname "$(realpath "$0")")
prefix=$1 work=$2

# configure <call>: the exit status of a configuration with that call; its output, which CMake
# wraps, in $work.out
configure() {
    cmake -S "$here/helper-arguments" -B "$work" -G "${ZEL_GENERATOR:-Ninja}" \
        "-DCMAKE_PREFIX_PATH=$prefix" "-DZEL_CALL=$1" >"$work.out" 2>&1
}

rm -rf "$work"
good='zel_applocations_install(TARGET app LAYOUT bundle DESTINATION a RESOURCES CMakeLists.txt LIBRARIES shared)'
for call in "$good" \
    'zel_applocations_install(TARGET App::app LAYOUT unbundled DESTINATION a LIBRARIES App::shared)' \
    'zel_applocations_run_paths(App::app)'; do
    configure "$call" || { cat "$work.out"; echo "a correct call failed: $call" >&2; exit 1; }
done

failures=0
while IFS='|' read -r call message; do
    if configure "$call"; then
        echo "accepted: $call" >&2
        failures=$((failures + 1))
    elif ! tr -s ' \n' '  ' <"$work.out" | grep -qF -- "$message"; then
        echo "for $call, expected \"$message\" in:" >&2
        cat "$work.out" >&2
        failures=$((failures + 1))
    fi
done <<'CASES'
zel_applocations_install(LAYOUT bundle DESTINATION a)|TARGET <executable> is required
zel_applocations_install(TARGET nothing LAYOUT bundle DESTINATION a)|no target named "nothing"
zel_applocations_install(TARGET shared LAYOUT bundle DESTINATION a)|"shared" is not an executable
zel_applocations_install(TARGET app LAYOUT mac DESTINATION a)|LAYOUT must be bundle, without-fixup or unbundled, not "mac"
zel_applocations_install(TARGET app DESTINATION a)|LAYOUT <bundle|without-fixup|unbundled> is required
zel_applocations_install(TARGET app LAYOUT unbundled)|DESTINATION <dir> is required
zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION /opt/a)|"/opt/a" must be relative to the install prefix
zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION a/../../up)|"a/../../up" must be relative to the install prefix, inside it
zel_applocations_install(TARGET app LAYOUT bundle DESTINATION a BUNDLE_NAME x/y)|BUNDLE_NAME "x/y" must be a plain file name
zel_applocations_install(TARGET app LAYOUT bundle DESTINATION a RESOURCES missing.conf)|RESOURCES: no file or folder
zel_applocations_install(TARGET app LAYOUT bundle DESTINATION a LIBRARIES archive)|"archive" is not a shared library
zel_applocations_install(TARGET app LAYOUT bundle DESTINATION a LIBRARIES nothing)|LIBRARIES: no target named "nothing"
zel_applocations_install(TARGET app LAYOUT bundle DESTINATION a FRAMEWORKS x)|unknown arguments: FRAMEWORKS;x
zel_applocations_install(TARGET app LAYOUT bundle DESTINATION)|no value given for DESTINATION
zel_applocations_run_paths(nothing)|no target named "nothing"
CASES
[ "$failures" -eq 0 ]
