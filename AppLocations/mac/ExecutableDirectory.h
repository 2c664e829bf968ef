// The cached folder of the running executable, and paths below it made canonical cheaply.
#ifndef ZEL_APPLOCATIONS_MAC_EXECUTABLEDIRECTORY_H
#define ZEL_APPLOCATIONS_MAC_EXECUTABLEDIRECTORY_H

#include "Zel/filesystem/ioPath.h"

namespace Tavrin {
namespace Core {
namespace internal {

struct ExecutableDirectory {
    ioPath path;
    // True when `path` is canonical: absolute, and every component a real folder. False when it
    // could not be resolved and is the folder as the started path names it.
    bool canonical;
};

// Found on the first call, under the thread-safe initialisation of a function-local static,
// and never destroyed.
const ExecutableDirectory& CachedExecutableDirectory();

// CanonicalPreferredPath(E / ".." (levelsUp times) / name), name left out when null, with the
// same answer but at the cost of one lstat(2) where the work done for E allows: a ".." straight
// after a canonical folder is its parent, so only `name` needs the file system.
ioPath CanonicalBelowExecutableDirectory(int levelsUp, const char* name);

}  // namespace internal
}  // namespace Core
}  // namespace Tavrin

#endif  // ZEL_APPLOCATIONS_MAC_EXECUTABLEDIRECTORY_H
