#!/usr/bin/env bash
# Builds the library and runs its tests under each preset named (default: dev static clang asan
# tsan):
#   bash scripts/test.sh [dev|static|clang|asan|tsan|i386|armhf|arm64|s390x ...]
# static is dev with static archives in place of the shared libraries.
# i386, armhf, arm64 and s390x are Debian's other architectures, cross-built; the last three run
# under qemu-user.
# One line a preset, with the failed tests' names; the full output of each preset's build and
# tests goes to build/test-<preset>.log. The last line totals them all: "N passed, N failed", and
# ", N skipped" when a test said it could not run here (those count as neither).
# Every preset runs even when one fails; the exit status is non-zero when any test failed or
# any preset could not be built (counted as one failed).
set -uo pipefail
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || set -- dev static clang asan tsan
bash scripts/install-deps.sh --log build/install-deps.log "$@" || exit 1
mkdir -p build
passed=0
failed=0
skipped=0
for preset in "$@"; do
    log="build/test-$preset.log"
    if ! { cmake --preset "$preset" -DZEL_BUILD_TESTS=ON && cmake --build --preset "$preset" -j6; } \
        >"$log" 2>&1; then
        echo "$preset: build failed (see $log)"
        failed=$((failed + 1))
        continue
    fi
    ctest --preset "$preset" -j6 >>"$log" 2>&1
    # "100% tests passed, 0 tests failed out of 57"
    summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -1)
    if [ -z "$summary" ]; then
        echo "$preset: the tests did not run to the end (see $log)"
        failed=$((failed + 1))
        continue
    fi
    read -r preset_failed preset_total < <(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1 \2/' <<<"$summary")
    # ctest's list of tests that did not run: "  170 - Name (Skipped)"
    preset_skipped_list=$(sed -n '/^The following tests did not run:/,/^$/p' "$log" | grep -E ' \(Skipped\)$' || true)
    preset_skipped=$(grep -c . <<<"$preset_skipped_list" || true)
    preset_passed=$((preset_total - preset_failed - preset_skipped))
    passed=$((passed + preset_passed))
    failed=$((failed + preset_failed))
    skipped=$((skipped + preset_skipped))
    line="$preset: $preset_passed passed, $preset_failed failed"
    [ "$preset_skipped" -eq 0 ] || line+=", $preset_skipped skipped"
    echo "$line (log: $log)"
    [ -z "$preset_skipped_list" ] || echo "$preset_skipped_list"
    # ctest's list of failures: "  12 - Name (Failed)"
    sed -n '/^The following tests FAILED:/,$p' "$log" | grep -E '^[[:space:]]+[0-9]+ - ' || true
done
total="$passed passed, $failed failed"
[ "$skipped" -eq 0 ] || total+=", $skipped skipped"
echo "$total"
[ "$failed" -eq 0 ]
