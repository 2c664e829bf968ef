#!/usr/bin/env bash
# The check that cpack makes of the staged libraries against the symbols file: it passes the
# file as it is, and fails when the libraries export a symbol that the file does not list, or
# lack one that it lists (at the version being built too, which dpkg-gensymbols lets pass).
#   symbols.sh <source folder> <work folder> <version> <library file>...
set -euo pipefail
source_dir=$1 work=$2 version=$3
shift 3
major=${version%%.*}
package=libzelapplocations$major
template=$source_dir/packaging/debian/$package.symbols

rm -rf "$work"
staged=$work/staged/deb_runtime/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)
mkdir -p "$staged"
cp "$@" "$staged/"

# check <template>: the status of cpack's check of the staged libraries against it.
check() {
    cmake "-DCPACK_TEMPORARY_DIRECTORY=$work/staged" -DZEL_SYMBOLS_COMPONENT=deb_runtime \
        "-DZEL_SYMBOLS_PACKAGE=$package" "-DCPACK_PACKAGE_VERSION=$version" \
        "-DZEL_SYMBOLS_TEMPLATE=$1" "-DZEL_SYMBOLS_FILE=$work/symbols" \
        -P "$source_dir/packaging/debian/check-symbols.cmake" >"$work/check.log" 2>&1
}

check "$template" || { cat "$work/check.log" >&2; echo "the symbols file as it is fails" >&2; exit 1; }
[ -s "$work/symbols" ] || { echo "the check wrote no symbols file" >&2; exit 1; }

# A symbol the libraries do not export, listed with the version being built and with an older
# one; a symbol they export, taken out of the file.
sed "3i\\ (c++)\"Tavrin::Core::AppLocations::Gone()@Base\" $version" "$template" >"$work/lost.symbols"
sed "3i\\ (c++)\"Tavrin::Core::AppLocations::Gone()@Base\" 0.9" "$template" >"$work/lost-older.symbols"
sed '3d' "$template" >"$work/added.symbols"
for changed in lost lost-older added; do
    if check "$work/$changed.symbols"; then
        echo "$changed: the check passes a symbols file that the libraries do not match" >&2
        exit 1
    fi
    grep -q "The libraries' symbols are not those of" "$work/check.log" ||
        { cat "$work/check.log" >&2; exit 1; }
done
echo "the check passes the symbols file and fails on a symbol lost or added"
