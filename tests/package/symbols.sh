#!/usr/bin/env bash
# The package build's check of the libraries against debian/libzelapplocations1.symbols
# (dh_makeshlibs, as debian/rules runs it, dpkg-gensymbols at check level 4), in a copy of the
# tree that scripts/deb.sh built in: it passes the file as it is, and fails when the libraries
# export a symbol that the file does not list, or lack one that it lists, at the upstream version
# being built as at an older one.
#   symbols.sh <tree that deb.sh built in> <work folder>
set -euo pipefail
built=$1 work=$2
package=$(sed -n 's/^Package: \(libzelapplocations[0-9]*\)$/\1/p' "$built/debian/control")
version=$(dpkg-parsechangelog -l "$built/debian/changelog" -S Version)
version=${version%-*}

rm -rf "$work"
mkdir -p "$work"
cp -a "$built" "$work/tree"
symbols=$work/tree/debian/$package.symbols
cp "$symbols" "$work/listed.symbols"

# check <symbols file>: the status of the package build's check of the libraries against it.
check() {
    cp "$1" "$symbols"
    (cd "$work/tree" && debian/rules override_dh_makeshlibs) >"$work/check.log" 2>&1
}

check "$work/listed.symbols" ||
    { cat "$work/check.log" >&2; echo "the symbols file as it is fails" >&2; exit 1; }

# A symbol that the libraries do not export, listed with the version being built and with an
# older one; a symbol that they export, taken out of the file.
sed "3i\\ (c++)\"Tavrin::Core::AppLocations::Gone()@Base\" $version" "$work/listed.symbols" >"$work/lost.symbols"
sed "3i\\ (c++)\"Tavrin::Core::AppLocations::Gone()@Base\" 0.9" "$work/listed.symbols" >"$work/lost-older.symbols"
sed '3d' "$work/listed.symbols" >"$work/added.symbols"
# <file> <what dpkg-gensymbols says>
while read -r changed message; do
    if check "$work/$changed.symbols"; then
        echo "$changed: the check passes a symbols file that the libraries do not match" >&2
        exit 1
    fi
    grep -qF "dpkg-gensymbols: error: $message" "$work/check.log" ||
        { cat "$work/check.log" >&2; echo "$changed: not the error expected: $message" >&2; exit 1; }
done <<'CASES'
lost some symbols or patterns disappeared in the symbols file
lost-older some symbols or patterns disappeared in the symbols file
added some new symbols appeared in the symbols file
CASES
echo "the check passes the symbols file and fails on a symbol lost or added"
