// Linux has no _NSGetExecutablePath. The kernel keeps the path that execve() was given
// (AT_EXECFN), which is what macOS reports: a start through a symbolic link names the link.
// /proc/self/exe is not used first because it has already resolved every link.
#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "ExecutablePath.h"

namespace Tavrin {
namespace Core {
namespace platform {

namespace {

std::string ResolvedExecutablePath() {
    std::string path(256, '\0');
    for (;;) {
        const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
        if (n < 0) throw std::system_error(errno, std::generic_category(), "/proc/self/exe");
        if (static_cast<std::size_t>(n) < path.size()) {
            path.resize(static_cast<std::size_t>(n));
            return path;
        }
        path.resize(path.size() * 2);
    }
}

bool NamesRunningExecutable(const char* path) {
    struct stat named {};
    struct stat running {};
    return stat(path, &named) == 0 && stat("/proc/self/exe", &running) == 0 &&
           named.st_dev == running.st_dev && named.st_ino == running.st_ino;
}

std::string StartedExecutablePath() {
    // With raised privileges the started path is chosen by a less privileged caller (a link in
    // a folder of its own); take the kernel's record instead, as the loader does for $ORIGIN.
    if (getauxval(AT_SECURE) != 0) return ResolvedExecutablePath();
    // getauxval() hands every entry out as an integer; this one is the address of a string.
    const char* started =
        reinterpret_cast<const char*>(getauxval(AT_EXECFN));  // NOLINT(performance-no-int-to-ptr)
    if (started == nullptr || *started == '\0') return ResolvedExecutablePath();
    // A relative path is only good while the working folder is the one the process started in.
    if (*started != '/' && !NamesRunningExecutable(started)) return ResolvedExecutablePath();
    return started;
}

}  // namespace

int GetExecutablePath(char* buffer, std::uint32_t* size) {
    return CopyPath(StartedExecutablePath(), buffer, size);
}

}  // namespace platform
}  // namespace Core
}  // namespace Tavrin
