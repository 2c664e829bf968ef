#include "platform/linux/Mounts.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/auxv.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>

#include "platform/linux/Answer.h"
#include "platform/linux/Line.h"
#include "platform/linux/RunningFile.h"

namespace Tavrin {
namespace Core {
namespace platform {

namespace {

// The mount that holds the entry `path` leads to; false where the kernel does not say.
bool MountOf(const char* path, std::uint64_t& mount) {
    struct statx status {};
    if (statx(AT_FDCWD, path, 0, STATX_MNT_ID, &status) != 0 ||
        (status.stx_mask & STATX_MNT_ID) == 0) {
        return false;
    }
    mount = status.stx_mnt_id;
    return true;
}

// The mount that holds the program: the file mapped at its program headers (under valgrind and
// through the loader too), or, where only a privileged process may follow the mapping's link
// (CAP_SYS_ADMIN), the kernel's record; false where the kernel does not say.
bool ProgramMount(std::uint64_t& mount) {
    char link[64];
    Identity ignored{};
    return (Listed(getauxval(AT_PHDR), link, ignored) && MountOf(link, mount)) ||
           MountOf(kKernelRecord, mount);
}

// The line of /proc/self/mountinfo for the mount `id`, read with cancellation disabled as the
// list of mappings is; false where the list holds no such mount, or with `error` set where it
// cannot be read.
bool MountInfoLine(std::uint64_t id, Line& line, int& error) {
    int cancelState = 0;
    pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &cancelState);
    std::FILE* list = std::fopen("/proc/self/mountinfo", "re");
    error = list == nullptr ? errno : 0;
    bool listed = false;
    while (list != nullptr && !listed && getline(&line.text, &line.capacity, list) > 0) {
        unsigned long long mount = 0;
        listed = std::sscanf(line.text, "%llu", &mount) == 1 && mount == id;
    }
    if (list != nullptr) std::fclose(list);
    pthread_setcancelstate(cancelState, nullptr);
    return listed;
}

// Where the mount `id` is mounted as this process sees it; false where the list holds no such
// mount: one detached, or one outside this process's root.
bool MountPoint(std::uint64_t id, std::string& point) {
    Line line;
    int error = 0;
    if (!MountInfoLine(id, line, error)) {
        if (error != 0) Fail(error, "/proc/self/mountinfo");
        return false;
    }
    return MountPointOfLine(line.text, point);
}

}  // namespace

bool MountPointOfLine(const char* line, std::string& point) {
    // "36 35 98:0 /root /mount/point rw,noatime master:1 - ext3 /dev/root rw"
    int at = 0;
    std::sscanf(line, "%*u %*u %*u:%*u %*s %n", &at);
    if (at == 0) return false;
    const auto octal = [](char c) { return c >= '0' && c <= '7'; };
    point.clear();
    for (const char* c = line + at; *c != ' ' && *c != '\n' && *c != '\0'; ++c) {
        if (c[0] == '\\' && octal(c[1]) && octal(c[2]) && octal(c[3])) {
            point += static_cast<char>((c[1] - '0') * 64 + (c[2] - '0') * 8 + (c[3] - '0'));
            c += 3;
        } else {
            point += *c;
        }
    }
    return true;
}

bool MayHoldTheRemovedProgram(const std::string& folder) {
    std::uint64_t program = 0;
    std::uint64_t there = 0;
    return !ProgramMount(program) || !MountOf(folder.c_str(), there) || program == there;
}

bool MayLieInTheProgramsMount(const std::string& record) {
    std::uint64_t program = 0;
    std::string point;
    if (!ProgramMount(program)) return true;
    if (!MountPoint(program, point)) {
        // The mount that holds this process's root is not listed where the root is one of its
        // folders (a chroot): its mount point lies outside the root. Every record starts there.
        std::uint64_t root = 0;
        return MountOf("/", root) && root == program;
    }
    return point == "/" || (record.compare(0, point.size(), point) == 0 &&
                            record.size() > point.size() && record[point.size()] == '/');
}

}  // namespace platform
}  // namespace Core
}  // namespace Tavrin
