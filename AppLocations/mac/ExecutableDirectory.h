// The cached folder of the running executable, and paths below it made canonical cheaply.
#ifndef ZEL_APPLOCATIONS_MAC_EXECUTABLEDIRECTORY_H
#define ZEL_APPLOCATIONS_MAC_EXECUTABLEDIRECTORY_H

#include <limits.h>

#include <cstddef>
#include <string>

#include "Zel/filesystem/ioPath.h"

namespace Tavrin {
namespace Core {
namespace internal {

// Plain storage, needing no heap and no destructor: it stays readable from static destructors at
// exit, and unloading the library leaves nothing allocated behind.
struct ExecutableDirectory {
    char text[PATH_MAX];
    std::size_t size;
    // True when `text` is canonical: absolute, and every component a real folder. False when it
    // could not be resolved and is the folder as the started path names it.
    bool canonical;

    std::string string() const { return std::string(text, size); }
};

// Found on the first call, once per process; a fork never leaves it half-found.
const ExecutableDirectory& CachedExecutableDirectory();

struct EntryBelow {
    ioPath path;
    bool exists;  // as ioPath::exists(path) would answer
};

// CanonicalPreferredPath(E / ".." (levelsUp times) / name), name left out when null, and whether
// an entry is there, with the same answers but at the cost of one lstat(2) where the work done
// for E allows: a ".." straight after a canonical folder is its parent, so only `name` needs
// the file system.
EntryBelow EntryBelowExecutableDirectory(int levelsUp, const char* name);

inline ioPath CanonicalBelowExecutableDirectory(int levelsUp, const char* name) {
    return EntryBelowExecutableDirectory(levelsUp, name).path;
}

}  // namespace internal
}  // namespace Core
}  // namespace Tavrin

#endif  // ZEL_APPLOCATIONS_MAC_EXECUTABLEDIRECTORY_H
