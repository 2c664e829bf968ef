# Shared by the package tests. The caller's environment says how to build a consumer: CXX,
# CXXFLAGS and LDFLAGS as the library was built (a sanitizer's flags, so that it links), and
# ZEL_GENERATOR, the CMake generator.

# configure_and_build <source> <build folder> [<cmake option>...]
configure_and_build() {
    local source=$1 build=$2
    shift 2
    rm -rf "$build"
    cmake -S "$source" -B "$build" -G "${ZEL_GENERATOR:-Ninja}" -DCMAKE_BUILD_TYPE=Debug "$@"
    cmake --build "$build"
}

# expect_line <file> <line>: the output in <file> has that exact line.
expect_line() {
    if ! grep -qxF -- "$2" "$1"; then
        echo "expected the line \"$2\" in:" >&2
        cat "$1" >&2
        return 1
    fi
}

# run_consumer <executable> <expected executable folder>: starts it with no library search path
# of the environment's; it reports the folder it lies in.
run_consumer() {
    env -u LD_LIBRARY_PATH "$1" >"$1.out"
    cat "$1.out"
    expect_line "$1.out" "executable_directory: $2"
    expect_line "$1.out" "resources: $2/bin"
}
