// The three ways an application can lie on disk, one class each.
//
//   AppLocationsMac               X.app/Contents/MacOS/<exe>, a finished bundle: resources in
//                                 X.app/Contents/Resources, libraries in X.app/Contents/Frameworks.
//   AppLocationsMacWithoutFixup   R/X.app/Contents/MacOS/<exe>, a developer build: libraries and
//                                 other executables in R, resources in R/bin.
//   AppLocationsMacWithoutBundle  D/<exe>, a plain folder: libraries and executables in D,
//                                 resources in D/bin.
//
// Objects hold no state: each answer is computed afresh from the executable's folder, which is
// found once per process. Any object may be used from any thread.
#ifndef ZEL_APPLOCATIONS_MAC_APPLOCATIONSMAC_H
#define ZEL_APPLOCATIONS_MAC_APPLOCATIONSMAC_H

#include "Zel/AppLocations/AppLocations.h"

namespace Tavrin {
namespace Core {

class ZEL_APPLOCATIONS_EXPORT AppLocationsMac : public virtual AppLocations {
public:
    AppLocationsMac() = default;
    ~AppLocationsMac() override;

    ioPath GetPathToResources() const override;       // C(E/../Resources)
    ioPath GetPathToFontConfigFile() const override;  // GetPathToResources() / "fonts.conf"
    ioPath GetPathToExecutables() const override;     // E
    ioPath GetPathToExecutable(const ioPath& name) const override;  // GetPathToExecutables() / name
    ioPath GetPathToLibraries() const override;  // "@executable_path/../Frameworks/", as it stands
    ioPath GetExecutableName(const std::string& name) const override;  // name

    // E: the canonical folder of the running main executable, taken from the path by which the
    // executable was started (so a start through a symbolic link gives the link's folder) and
    // then resolved. Found on the first call and cached for the life of the process; later calls
    // only copy it. An exception while finding it reaches the caller and the next call tries
    // again.
    static ioPath GetCurrentExecutableDirectory();

    // C(path): the canonical form of `path` with preferred separators or, when that cannot be
    // produced (a missing entry, for one), an unchanged copy of `path`. Throws nothing of its own,
    // and lets a cancelled thread's unwinding through.
    static ioPath CanonicalPreferredPath(const ioPath& path);
};

class ZEL_APPLOCATIONS_EXPORT AppLocationsMacWithoutFixup : public AppLocationsMac {
public:
    AppLocationsMacWithoutFixup() = default;
    ~AppLocationsMacWithoutFixup() override;

    ioPath GetPathToResources() const override;    // C(E/../../../bin)
    ioPath GetPathToExecutables() const override;  // GetPathToLibraries()
    ioPath GetPathToLibraries() const override;    // C(E/../../..)

    // True when the bundle is not a finished one: its resources folder C(E/../Resources) is
    // missing, or holds an entry "nofixup" (file or folder). Decided on the first call and
    // cached for the life of the process; an exception leaves it undecided for the next call.
    static bool IsApplicationBuildWithoutFixup();
};

class ZEL_APPLOCATIONS_EXPORT AppLocationsMacWithoutBundle : public AppLocationsMac {
public:
    AppLocationsMacWithoutBundle() = default;
    ~AppLocationsMacWithoutBundle() override;

    ioPath GetPathToResources() const override;    // C(E/bin)
    ioPath GetPathToExecutables() const override;  // E
    ioPath GetPathToLibraries() const override;    // GetPathToExecutables()

    // True when the executable lies outside any bundle: there is no entry "MacOS" at
    // C(E/../MacOS). Decided on the first call and cached for the life of the process; an
    // exception leaves it undecided for the next call.
    static bool IsUnBundled();
};

}  // namespace Core
}  // namespace Tavrin

#endif  // ZEL_APPLOCATIONS_MAC_APPLOCATIONSMAC_H
