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
// The text comes last, so that a folder of ordinary length leaves its far pages untouched.
struct ExecutableDirectory {
    std::size_t size;
    // Always absolute. True when `text` is canonical: every component a real folder. False when
    // a folder above it may not be searched, and it is the folder as the started path names it.
    bool canonical;
    char text[PATH_MAX];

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
