#include <libproc.h>
#include <mach-o/dyld.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "ExecutablePath.h"

namespace Tavrin {
namespace Core {
namespace platform {

namespace {

// The kernel's own path of the running executable, links resolved: whoever started the process
// had no say in it.
std::string KernelExecutablePath() {
    char path[PROC_PIDPATHINFO_MAXSIZE];
    if (proc_pidpath(getpid(), path, sizeof path) <= 0) {
        throw std::system_error(errno, std::generic_category(), "proc_pidpath");
    }
    return path;
}

// Whether `path` lies in a folder of the kernel's names, devfs (/dev/stdin) or fdesc (/dev/fd/3),
// wherever it is mounted or however the path reaches it: such a name says which descriptor,
// not where the program lies.
bool IsKernelName(const char* path) {
    const char* slash = std::strrchr(path, '/');
    const std::string folder = slash == nullptr ? "."
                               : slash == path  ? "/"
                                                : std::string(path, slash);
    struct statfs system {};
    return statfs(folder.c_str(), &system) == 0 &&
           (std::strcmp(system.f_fstypename, "devfs") == 0 ||
            std::strcmp(system.f_fstypename, "fdesc") == 0);
}

}  // namespace

int GetExecutablePath(char* buffer, std::uint32_t* size, bool* canonical) {
    // With raised privileges the started path is chosen by a less privileged caller (a link in
    // a folder of its own, repointed at will); take the kernel's path instead, as dyld does for
    // its paths.
    *canonical = issetugid() != 0;
    if (*canonical) return CopyPath(KernelExecutablePath(), buffer, size);
    const int found = _NSGetExecutablePath(buffer, size);
    if (found != 0 || !IsKernelName(buffer)) return found;
    *canonical = true;
    return CopyPath(KernelExecutablePath(), buffer, size);
}

}  // namespace platform
}  // namespace Core
}  // namespace Tavrin
