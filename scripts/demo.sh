#!/usr/bin/env bash
# Lays the three layouts out in a temporary folder, copies the probe built for each layout (whose
# run path names that layout's library folder alone) and the libraries into each, and prints what the probe reports from there (the layout it selects and its answers);
# then once more through a symbolic link. What it installs and builds is logged under build/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --log build/install-deps.log demo
mkdir -p build
log=build/demo-build.log
# The dev preset's compiler and flags without its tests, in a folder of its own: the demo needs
# nothing the tests do, and leaves build/dev as the preset makes it.
build=build/demo
{ cmake --preset dev -B "$build" -DZEL_BUILD_TESTS=OFF && cmake --build "$build" -j6 --target \
    zel-applocations-bundle zel-applocations-without-fixup zel-applocations-unbundled; } >"$log" 2>&1 || {
    echo "demo: the build failed; see $log" >&2
    exit 1
}

root=$(mktemp -d "${TMPDIR:-/tmp}/zel-demo.XXXXXX")
trap 'rm -rf "$root"' EXIT

# install_app LAYOUT EXE_DIR LIB_DIR: LAYOUT's probe as EXE_DIR/X, its libraries in LIB_DIR
install_app() {
    mkdir -p "$2" "$3"
    cp "$build/probe/$1/zel-applocations" "$2/X"
    cp -L "$build/lib/libZelAppLocations.so.1" "$build/lib/libZelFilesystem.so.1" "$3/"
}

install_app bundle "$root/bundle/X.app/Contents/MacOS" "$root/bundle/X.app/Contents/Frameworks"
mkdir -p "$root/bundle/X.app/Contents/Resources"
install_app without-fixup "$root/without-fixup/X.app/Contents/MacOS" "$root/without-fixup"
mkdir -p "$root/without-fixup/bin"
install_app unbundled "$root/unbundled" "$root/unbundled"
mkdir -p "$root/unbundled/bin"
mkdir -p "$root/elsewhere"
ln -s "$root/unbundled/X" "$root/elsewhere/X-link"

show() {
    echo "\$ $*"
    "$@"
    echo
}
show "$root/bundle/X.app/Contents/MacOS/X"
show "$root/without-fixup/X.app/Contents/MacOS/X"
show "$root/unbundled/X"
echo "# started through a link in another folder: the link's folder is the executable's folder"
show "$root/elsewhere/X-link"
