#!/usr/bin/env bash
# A packaging release: in a clone of this checkout, the changelog is given the next Debian
# revision's entry (1.0.0-2 after 1.0.0-1), left uncommitted, and the packages are made as the
# README has it, without their tests. They build as cleanly as the first entry's (lintian, which
# fails on any tag, an unused override included), every package has the new version, and the
# source package holds the changelog as the work tree has it: the work tree's changes to tracked
# files enter it.
#   deb-revision.sh <source folder> <work folder>
set -euo pipefail
. "$(dirname "$0")/common.sh"
source_dir=$1 work=$2
commit=$(tracked_commit "$source_dir")
rm -rf "$work"
mkdir -p "$work"
tree=$work/src
checkout "$source_dir" "$commit" "$tree"
cd "$tree"

changelog=packaging/debian/changelog
field() { dpkg-parsechangelog -l "$changelog" -S "$1"; }
source_name=$(field Source) version=$(field Version)
next=${version%-*}-$((${version##*-} + 1))
# Dated a day after the entry before it.
{
    printf '%s (%s) unstable; urgency=medium\n\n  * Packaging release.\n\n -- %s  %s\n\n' \
        "$source_name" "$next" "$(field Maintainer)" "$(date -uR -d "@$(($(field Timestamp) + 86400))")"
    cat "$changelog"
} >"$work/changelog"
cp "$work/changelog" "$changelog"
[ "$(field Version)" = "$next" ]

DEB_BUILD_OPTIONS=nocheck bash scripts/deb.sh >"$work/deb.log" 2>&1 ||
    { cat "$work/deb.log" >&2; echo "deb.sh failed for the entry $next" >&2; exit 1; }
debs=build/deb/$(dpkg-architecture -qDEB_HOST_ARCH)
grep -x "Version: $next" "$debs/${source_name}_$next.dsc"
for package in "$debs"/*.deb; do
    [ "$(dpkg-deb -f "$package" Version)" = "$next" ] ||
        { echo "$(basename "$package"): version $(dpkg-deb -f "$package" Version), expected $next" >&2; exit 1; }
done
tar -xOJf "$debs/${source_name}_${version%-*}.orig.tar.xz" "$source_name-${version%-*}/$changelog" |
    cmp - "$work/changelog" ||
    { echo "the upstream tarball's changelog is not the work tree's" >&2; exit 1; }
echo "the entry $next builds as the first did: $(cd "$debs" && echo *.deb)"
