/*
 * Turns a Shape, plain data that names places relative to a root, into an application on disk that
 * a test can start. LayOut makes the folders, files and links first, then copies in the shared
 * libraries and the program. It hands back the path of the program's copy.
 */
#include "AppLayout.h"

#include "TempDir.h"

namespace zeltest {

namespace fs = std::filesystem;

// Adds up to mode 0755.
constexpr fs::perms kRunnableByAll = fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec;

Shape BundleShape() {
    return {"X.app/Contents/MacOS", "X.app/Contents/Frameworks", {"X.app/Contents/Resources"}, {}};
}

Shape WithoutFixupShape() { return {"X.app/Contents/MacOS", ".", {"bin"}, {}}; }

Shape UnbundledShape() { return {".", ".", {"bin"}, {}}; }

Shape BundleWithoutResourcesShape() {
    return {"X.app/Contents/MacOS", "X.app/Contents/Frameworks", {}, {}};
}

Shape DeepUnbundledShape() { return {"a/b/c/D", "a/b/c/D", {"a/b/c/D/bin"}, {}}; }

fs::path ProbeProgram() { return ZEL_TEST_PROBE; }

fs::path LayOut(const fs::path& root, const Shape& shape, const fs::path& program) {
    for (const std::string& folder : shape.folders) MakeEntry(root / folder);
    for (const std::string& file : shape.files) MakeEntry(root / file, true);
    for (const auto& [link, target] : shape.links) {
        fs::create_directories((root / link).parent_path());
        // The target is written as given and need not exist. A link already there makes this
        // throw, whereas the copies below replace earlier ones.
        fs::create_symlink(target, root / link);
    }
    MakeEntry(root / shape.exeDir);
    MakeEntry(root / shape.libDir);

    const struct {
        const char* built;
        const char* soname;
    } libraries[] = {
#include ZEL_TEST_SHARED_LIBRARIES
    };
    // Copies keep the mode they were built with, which a umask of 077 leaves to their owner.
    for (const auto& library : libraries) {
        // Named by soname, the name under which the dynamic loader looks for the library.
        const fs::path copy = root / shape.libDir / library.soname;
        fs::copy_file(library.built, copy, fs::copy_options::overwrite_existing);
        fs::permissions(copy, kRunnableByAll);
    }
    const fs::path exe = root / shape.exeDir / "app";
    fs::copy_file(program, exe, fs::copy_options::overwrite_existing);
    fs::permissions(exe, kRunnableByAll);
    // An exeDir of "." gives root/./app, which becomes root/app here; links are not resolved.
    return exe.lexically_normal();
}

}  // namespace zeltest
