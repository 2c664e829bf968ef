// Linux has no _NSGetExecutablePath. The kernel keeps the path that execve() was given
// (AT_EXECFN), which is what macOS reports: a start through a symbolic link names the link.
// /proc/self/exe is not used first because it has already resolved every link; it is the
// check that the started path still names the running executable, and the answer when not.
#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "ExecutablePath.h"

namespace Tavrin {
namespace Core {
namespace platform {

namespace {

constexpr const char* kKernelRecord = "/proc/self/exe";

std::string RecordedExecutablePath() {
    std::string path(256, '\0');
    for (;;) {
        const ssize_t n = readlink(kKernelRecord, path.data(), path.size());
        if (n < 0) throw std::system_error(errno, std::generic_category(), kKernelRecord);
        if (static_cast<std::size_t>(n) < path.size()) {
            path.resize(static_cast<std::size_t>(n));
            return path;
        }
        path.resize(path.size() * 2);
    }
}

// A name the kernel gives a descriptor or a process (/dev/fd/3, /dev/fd/3/MacOS/X,
// /proc/self/fd/3, /proc/self/exe): what fexecve() and execveat() leave as the started path.
// It is no folder of the application and names something else once the number is reused.
bool IsKernelName(const char* path) {
    if (*path != '/') return false;
    const auto next = [&path] {
        while (*path == '/') ++path;
        const char* begin = path;
        while (*path != '\0' && *path != '/') ++path;
        return std::string_view(begin, static_cast<std::size_t>(path - begin));
    };
    const std::string_view first = next();
    return first == "proc" || (first == "dev" && next() == "fd");
}

// Whether `path` is a lasting name of the running file. A script's path names the script, not
// its interpreter; a relative path names another file once the working folder has changed, and
// any path once the file that was started has been replaced.
bool NamesRunningFile(const char* path, const struct stat& running) {
    struct stat named {};
    return !IsKernelName(path) && stat(path, &named) == 0 && named.st_dev == running.st_dev &&
           named.st_ino == running.st_ino;
}

// The file mapped at `address`, from the kernel's list of this process's mappings; empty when
// the list cannot be read.
std::string MappedFile(std::uintptr_t address) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        // "start-end perms offset major:minor inode   /path"; only the path holds a '/'.
        char* rest = nullptr;
        const unsigned long long start = std::strtoull(line.c_str(), &rest, 16);
        if (*rest != '-') continue;
        const unsigned long long end = std::strtoull(rest + 1, nullptr, 16);
        if (address < start || address >= end) continue;
        const std::size_t path = line.find('/');
        return path == std::string::npos ? std::string() : line.substr(path);
    }
    return {};
}

// Started by hand through the dynamic loader, the kernel ran the loader: /proc/self/exe names
// it. glibc puts the path the loader was given for the program into AT_EXECFN and the
// program's own program headers into AT_PHDR; the kernel's record of the program is the file
// mapped there.
std::string ThroughLoader(const char* started) {
    const std::string program = MappedFile(getauxval(AT_PHDR));
    if (program.empty()) return started;
    struct stat running {};
    return stat(program.c_str(), &running) == 0 && NamesRunningFile(started, running) ? started
                                                                                      : program;
}

std::string StartedExecutablePath() {
    // With raised privileges the started path is chosen by a less privileged caller (a link in
    // a folder of its own); take the kernel's record instead, as the loader does for $ORIGIN.
    if (getauxval(AT_SECURE) != 0) return RecordedExecutablePath();
    // getauxval() hands every entry out as an integer; this one is the address of a string.
    const char* started =
        reinterpret_cast<const char*>(getauxval(AT_EXECFN));  // NOLINT(performance-no-int-to-ptr)
    if (started == nullptr || *started == '\0') return RecordedExecutablePath();
    // AT_BASE is where the kernel loaded the program's interpreter: none when the loader itself
    // was the program started.
    if (getauxval(AT_BASE) == 0) return ThroughLoader(started);

    struct stat running {};
    // Without /proc (a chroot, a private mount namespace) there is nothing to check against.
    if (stat(kKernelRecord, &running) != 0) return started;
    return NamesRunningFile(started, running) ? started : RecordedExecutablePath();
}

}  // namespace

int GetExecutablePath(char* buffer, std::uint32_t* size) {
    return CopyPath(StartedExecutablePath(), buffer, size);
}

}  // namespace platform
}  // namespace Core
}  // namespace Tavrin
