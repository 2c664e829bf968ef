#!/usr/bin/env bash
# The probe's manual page: man formats it without a warning, and it documents every option that
# --help lists.
#   manual.sh <page> <probe>
set -euo pipefail
page=$1 probe=$2

warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
    echo "man --warnings: $warnings" >&2
    exit 1
fi
text=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
options=$("$probe" --help | grep -oE -- '--[a-z-]+' | sort -u)
[ -n "$options" ] || { echo "no option in --help" >&2; exit 1; }
for option in $options; do
    grep -qE -- "^ +$option( |$)" <<<"$text" || { echo "the manual page has no entry for $option" >&2; exit 1; }
done
for section in OPTIONS OUTPUT "EXIT STATUS" EXAMPLE; do
    grep -qx "$section" <<<"$text" || { echo "the manual page has no section $section" >&2; exit 1; }
done
