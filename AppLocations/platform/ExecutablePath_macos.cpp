#include <limits.h>
#include <mach-o/dyld.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "ExecutablePath.h"

namespace Tavrin {
namespace Core {
namespace platform {

namespace {

// The executable's path with every link resolved.
std::string ResolvedExecutablePath() {
    std::uint32_t size = 0;
    _NSGetExecutablePath(nullptr, &size);
    std::string started(size, '\0');
    if (_NSGetExecutablePath(started.data(), &size) != 0) {
        throw std::system_error(ENAMETOOLONG, std::generic_category(), "_NSGetExecutablePath");
    }
    char resolved[PATH_MAX];
    if (realpath(started.c_str(), resolved) == nullptr) {
        throw std::system_error(errno, std::generic_category(), started.c_str());
    }
    return resolved;
}

}  // namespace

int GetExecutablePath(char* buffer, std::uint32_t* size, bool* canonical) {
    // With raised privileges the started path is chosen by a less privileged caller (a link in
    // a folder of its own); take the resolved executable instead, as dyld does for its paths.
    *canonical = issetugid() != 0;
    if (*canonical) return CopyPath(ResolvedExecutablePath(), buffer, size);
    return _NSGetExecutablePath(buffer, size);
}

}  // namespace platform
}  // namespace Core
}  // namespace Tavrin
