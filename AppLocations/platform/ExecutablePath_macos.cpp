#include <libproc.h>
#include <mach-o/dyld.h>
#include <unistd.h>

#include <cerrno>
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

}  // namespace

int GetExecutablePath(char* buffer, std::uint32_t* size, bool* canonical) {
    // With raised privileges the started path is chosen by a less privileged caller (a link in
    // a folder of its own, repointed at will); take the kernel's path instead, as dyld does for
    // its paths.
    *canonical = issetugid() != 0;
    if (*canonical) return CopyPath(KernelExecutablePath(), buffer, size);
    return _NSGetExecutablePath(buffer, size);
}

}  // namespace platform
}  // namespace Core
}  // namespace Tavrin
