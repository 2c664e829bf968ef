#include "MacPlatformDouble.h"

#include <libproc.h>
#include <mach-o/dyld.h>
#include <sys/auxv.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

namespace zeltest {
namespace macplatform {

namespace {

std::optional<std::string> started;
bool raisedPrivileges = false;

std::string StartedPath() {
    if (started) return *started;
    // getauxval() hands every entry out as an integer; this one is the address of a string.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    return reinterpret_cast<const char*>(getauxval(AT_EXECFN));
}

}  // namespace

void ReportStartedPath(const std::string& path) { started = path; }

void ReportRaisedPrivileges(bool raised) { raisedPrivileges = raised; }

}  // namespace macplatform
}  // namespace zeltest

// dyld(3): the path fits in *bufsize bytes, NUL included: copied, 0. Otherwise -1 and *bufsize
// set to the size needed; nothing is promised of the buffer then, so it is filled with a path
// that must not be taken for the answer.
extern "C" int _NSGetExecutablePath(char* buf, std::uint32_t* bufsize) {
    const std::string path = zeltest::macplatform::StartedPath();
    if (path.size() + 1 > *bufsize) {
        if (*bufsize > 0) std::strncpy(buf, "/scribbled/over/app", *bufsize - 1);
        *bufsize = static_cast<std::uint32_t>(path.size() + 1);
        return -1;
    }
    std::memcpy(buf, path.c_str(), path.size() + 1);
    return 0;
}

extern "C" int issetugid(void) { return zeltest::macplatform::raisedPrivileges ? 1 : 0; }

// proc_pidpath(3): the kernel's path of the process's executable, NUL included, if it fits in
// `buffersize` bytes; its length, or 0 with errno set. On Linux the kernel's record of it.
extern "C" int proc_pidpath(int pid, void* buffer, std::uint32_t buffersize) {
    if (pid != getpid()) {
        errno = ESRCH;
        return 0;
    }
    const ssize_t n = readlink("/proc/self/exe", static_cast<char*>(buffer), buffersize);
    if (n < 0) return 0;
    if (static_cast<std::uint32_t>(n) >= buffersize) {
        errno = ENOMEM;
        return 0;
    }
    static_cast<char*>(buffer)[n] = '\0';
    return static_cast<int>(n);
}

// statfs(2), for the file system's type alone. On Linux /dev/fd is a link into /proc/self/fd: a
// folder on the device of /proc is fdesc's, one on the device of /dev devfs's, any other apfs's.
extern "C" int statfs(const char* path, struct statfs* buf) {
    struct stat at {};
    if (stat(path, &at) != 0) return -1;
    const auto on = [&at](const char* folder) {
        struct stat there {};
        return stat(folder, &there) == 0 && there.st_dev == at.st_dev;
    };
    *buf = {};
    std::strcpy(buf->f_fstypename, on("/proc/self") ? "fdesc" : on("/dev") ? "devfs" : "apfs");
    return 0;
}
