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
# of the environment's; it exits 0 and reports the folder it lies in.
run_consumer() {
    local status=0
    env -u LD_LIBRARY_PATH "$1" >"$1.out" || status=$?
    cat "$1.out"
    if [ "$status" -ne 0 ]; then
        echo "$1 exited with status $status" >&2
        return 1
    fi
    expect_line "$1.out" "executable_directory: $2"
    expect_line "$1.out" "resources: $2/bin"
}

# expect_linked <executable> <shared|static>: it needs both of our shared libraries, or neither.
expect_linked() {
    local needed
    needed=$(readelf -d "$1" | grep -cE '\(NEEDED\).*\[libZel(AppLocations|Filesystem)\.so' || true)
    if { [ "$2" = shared ] && [ "$needed" -ne 2 ]; } || { [ "$2" = static ] && [ "$needed" -ne 0 ]; }
    then
        echo "$1 needs $needed of our shared libraries, linked as $2:" >&2
        readelf -d "$1" | grep NEEDED >&2
        return 1
    fi
}

# expect_tree <folder> <entry>...: the folder holds exactly these entries, at any depth.
expect_tree() {
    local folder=$1
    shift
    if ! diff -u <(printf '%s\n' "$@" | sort) <(find "$folder" -mindepth 1 -printf '%P\n' | sort); then
        echo "unexpected entries in $folder" >&2
        return 1
    fi
}

# in_sandbox: whether this process runs where sandbox.sh put it, as the kernel says: in a mount
# namespace other than PID 1's, whose / is the overlay that sandbox.sh mounted. Says why not.
in_sandbox() {
    if [ "$(readlink /proc/self/ns/mnt)" = "$(readlink /proc/1/ns/mnt)" ]; then
        echo "not in a sandbox: this is the mount namespace of PID 1" >&2
        return 1
    fi
    local root
    root=$(findmnt -n -r -o FSTYPE,SOURCE --mountpoint / | tail -1)
    if [ "$root" != "overlay zel-sandbox" ]; then
        echo "not in a sandbox: / is \"$root\", not the overlay zel-sandbox" >&2
        return 1
    fi
}

# expect_run_path <binary> <run path>: the binary's run path is exactly that.
expect_run_path() {
    local actual
    actual=$(readelf -d "$1" | sed -n 's/.*(R\(UN\)\{0,1\}PATH) *Library r[a-z]*path: \[\(.*\)\]$/\2/p')
    if [ "$actual" != "$2" ]; then
        echo "$1: run path \"$actual\", expected \"$2\"" >&2
        return 1
    fi
}

# plant <executable folder> <its library folder> <library file>...: copies of the libraries in
# every folder but its own that the run paths of all layouts together name, relative to the
# executable (../Frameworks, ../../.., itself, ../lib), for a library another user might put there.
plant() {
    local exe_dir=$1 own=$2 folder library
    shift 2
    for folder in "$exe_dir/../Frameworks" "$exe_dir/../../.." "$exe_dir" "$exe_dir/../lib"; do
        [ "$(realpath -m "$folder")" != "$(realpath "$own")" ] || continue
        mkdir -p "$folder"
        for library in "$@"; do
            [ -e "$folder/$library" ] || cp -L "$own/$library" "$folder/$library"
        done
    done
}
