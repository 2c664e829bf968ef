// Lays an application out on disk the way it ships: an executable of this build copied into
// its folder, the shared objects it loads (ours unless built as static archives) into the
// layout's library folder.
#ifndef ZEL_TESTS_SUPPORT_APPLAYOUT_H
#define ZEL_TESTS_SUPPORT_APPLAYOUT_H

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace zeltest {

// Folders relative to a root folder.
struct Shape {
    std::string exeDir;                // where the executable goes
    std::string libDir;                // where the shared libraries go
    std::vector<std::string> folders;  // further folders to create
    std::vector<std::string> files;    // further empty files to create
    // Further symbolic links to create: where, and what they point to, as given.
    std::vector<std::pair<std::string, std::string>> links = {};
};

// The usual shapes, their executable called "app" and their root called R (D for a plain folder).
Shape BundleShape();                  // R/X.app/Contents/{MacOS,Resources,Frameworks}
Shape WithoutFixupShape();            // R/X.app/Contents/MacOS, libraries and R/bin beside X.app
Shape UnbundledShape();               // D/app with its libraries and D/bin
Shape BundleWithoutResourcesShape();  // a bundle without Contents/Resources
// A plain folder a/b/c/D with D/bin, deep enough that nothing the layouts look at above D lies
// outside the test's own folder.
Shape DeepUnbundledShape();

// The probe tool as built.
std::filesystem::path ProbeProgram();

// Creates `shape` under `root`, copies `program` to root/exeDir/app and returns that path.
std::filesystem::path LayOut(const std::filesystem::path& root, const Shape& shape,
                             const std::filesystem::path& program = ProbeProgram());

}  // namespace zeltest

#endif  // ZEL_TESTS_SUPPORT_APPLAYOUT_H
