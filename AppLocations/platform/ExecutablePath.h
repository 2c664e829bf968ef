// The one question the library asks the platform: the path of the running main executable.
#ifndef ZEL_APPLOCATIONS_PLATFORM_EXECUTABLEPATH_H
#define ZEL_APPLOCATIONS_PLATFORM_EXECUTABLEPATH_H

#include <cstdint>
#include <cstring>
#include <string>

namespace Tavrin {
namespace Core {
namespace platform {

// The contract of macOS's _NSGetExecutablePath: writes the NUL-terminated path by which the
// main executable was started into `buffer` and returns 0 when it fits in `*size` bytes;
// otherwise returns -1 and stores the size needed in `*size`, and `buffer` holds no path.
// The path may name a symbolic link and need not be canonical. One addition: `*canonical` is set
// to true when the path's folder is known to be canonical already (the platform had to resolve
// it anyway), so that it needs no resolution of its own; false otherwise.
//
// Each operating system has its own definition in this folder; tests link a fake one.
int GetExecutablePath(char* buffer, std::uint32_t* size, bool* canonical);

// Hands `path` out under that contract.
inline int CopyPath(const std::string& path, char* buffer, std::uint32_t* size) {
    if (path.size() + 1 > *size) {
        *size = static_cast<std::uint32_t>(path.size() + 1);
        return -1;
    }
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return 0;
}

}  // namespace platform
}  // namespace Core
}  // namespace Tavrin

#endif  // ZEL_APPLOCATIONS_PLATFORM_EXECUTABLEPATH_H
