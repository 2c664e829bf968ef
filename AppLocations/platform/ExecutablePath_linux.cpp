// Linux has no _NSGetExecutablePath. The kernel keeps the path that execve() was given
// (AT_EXECFN), which is what macOS reports: a start through a symbolic link names the link. The
// kernel's record of the running file, /proc/self/exe, has already resolved every link, so it
// answers whenever the started path's own last component is not a link to the running file:
// then both have the same canonical folder, or the started path names something else.
#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "ExecutablePath.h"

namespace Tavrin {
namespace Core {
namespace platform {

namespace {

constexpr const char* kKernelRecord = "/proc/self/exe";

struct ExecutablePath {
    std::string path;
    bool canonical;
};

// The target of a link of the kernel's, `link`, as its bytes, or false when there is none to read
// (no /proc).
bool ReadLink(const char* link, std::string& path) {
    path.assign(256, '\0');
    for (;;) {
        const ssize_t n = readlink(link, path.data(), path.size());
        if (n < 0) return false;
        if (static_cast<std::size_t>(n) < path.size()) {
            path.resize(static_cast<std::size_t>(n));
            return true;
        }
        path.resize(path.size() * 2);
    }
}

// The kernel's record of the running file: its path with every link resolved.
bool ReadRecord(std::string& path) { return ReadLink(kKernelRecord, path); }

// A record is canonical unless the file has gone (" (deleted)"); anything but an absolute path
// is not taken for one. (A process that changed its root away from its own file still reads an
// absolute path, then one that names nothing: its folder, not being there, changes no answer.)
bool IsCanonicalRecord(const std::string& path) {
    static constexpr std::string_view kDeleted = " (deleted)";
    return !path.empty() && path[0] == '/' &&
           (path.size() < kDeleted.size() ||
            path.compare(path.size() - kDeleted.size(), kDeleted.size(), kDeleted) != 0);
}

ExecutablePath Recorded(const std::string& path) { return {path, IsCanonicalRecord(path)}; }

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

// Whether `started` is a symbolic link to the running file, `running` (the kernel's record of
// it). Only then does the started path say more than the record: the link's folder. Where its
// last component is the file itself, the record names the same file by its canonical path, so
// its folder is the started path's folder made canonical; and where it names another file (a
// script, a file replaced since, a relative path after a change of working folder), the record
// is the answer anyway.
bool IsLinkToRunningFile(const char* started, const char* running) {
    struct stat named {};
    struct stat target {};
    struct stat record {};
    return !IsKernelName(started) && lstat(started, &named) == 0 && S_ISLNK(named.st_mode) &&
           stat(started, &target) == 0 && stat(running, &record) == 0 &&
           target.st_dev == record.st_dev && target.st_ino == record.st_ino;
}

// The file mapped at `address`, or empty when the kernel's lists cannot be read. The list of
// mappings writes a newline in a name as "\\012", so the name is read from the mapping's own
// link, which holds its bytes. Read with stdio: an ifstream would bring the library fifteen
// symbols more for the loader to bind at every load.
std::string MappedFile(std::uintptr_t address) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> maps(std::fopen("/proc/self/maps", "re"),
                                                               &std::fclose);
    if (maps == nullptr) return {};
    struct Line {
        char* text = nullptr;
        std::size_t capacity = 0;
        Line() = default;
        Line(const Line&) = delete;
        Line& operator=(const Line&) = delete;
        ~Line() { std::free(text); }
    } line;
    while (getline(&line.text, &line.capacity, maps.get()) > 0) {
        // "start-end perms offset major:minor inode   /path"
        char* rest = nullptr;
        const unsigned long long start = std::strtoull(line.text, &rest, 16);
        if (*rest != '-') continue;
        const unsigned long long end = std::strtoull(rest + 1, nullptr, 16);
        if (address < start || address >= end) continue;
        char link[64];
        std::snprintf(link, sizeof link, "/proc/self/map_files/%llx-%llx", start, end);
        std::string path;
        return ReadLink(link, path) ? path : std::string();
    }
    return {};
}

ExecutablePath StartedExecutablePath() {
    std::string record;
    // With raised privileges the started path is chosen by a less privileged caller (a link in
    // a folder of its own); take the kernel's record instead, as the loader does for $ORIGIN.
    if (getauxval(AT_SECURE) != 0) {
        if (!ReadRecord(record))
            throw std::system_error(errno, std::generic_category(), kKernelRecord);
        return Recorded(record);
    }
    // getauxval() hands every entry out as an integer; this one is the address of a string.
    const char* started =
        reinterpret_cast<const char*>(getauxval(AT_EXECFN));  // NOLINT(performance-no-int-to-ptr)
    if (started == nullptr) started = "";

    // AT_BASE is where the kernel loaded the program's interpreter: none when the loader itself
    // was the program started (or the program needs none). Then /proc/self/exe names the
    // loader; glibc puts the path the loader was given for the program into AT_EXECFN and the
    // program's own program headers into AT_PHDR, and the file mapped there is the program.
    if (getauxval(AT_BASE) == 0) {
        const std::string program = MappedFile(getauxval(AT_PHDR));
        if (program.empty()) return {started, false};
        if (IsLinkToRunningFile(started, program.c_str())) return {started, false};
        return Recorded(program);
    }
    // Without /proc (a chroot, a private mount namespace) the started path is all there is.
    if (!ReadRecord(record)) return {started, false};
    // Started by the record's own text, the path holds no link at all: nothing to look at.
    if (record == started) return Recorded(record);
    if (IsLinkToRunningFile(started, kKernelRecord)) return {started, false};
    return Recorded(record);
}

}  // namespace

int GetExecutablePath(char* buffer, std::uint32_t* size, bool* canonical) {
    const ExecutablePath answer = StartedExecutablePath();
    *canonical = answer.canonical;
    return CopyPath(answer.path, buffer, size);
}

}  // namespace platform
}  // namespace Core
}  // namespace Tavrin
