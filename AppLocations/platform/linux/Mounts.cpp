#include "platform/linux/Mounts.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/auxv.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "platform/linux/Answer.h"
#include "platform/linux/Line.h"
#include "platform/linux/RunningFile.h"

namespace Tavrin {
namespace Core {
namespace platform {

namespace {

// The mount that holds the entry `path` leads to: 0, or why the kernel did not say. A kernel that
// gives no mount IDs (ENOSYS, EINVAL, no STATX_MNT_ID in the answer) answers kNotGiven.
constexpr int kNotGiven = -1;

int MountOf(const char* path, std::uint64_t& mount) {
    struct statx status {};
    if (statx(AT_FDCWD, path, 0, STATX_MNT_ID, &status) != 0) {
        return errno == ENOSYS || errno == EINVAL ? kNotGiven : errno;
    }
    if ((status.stx_mask & STATX_MNT_ID) == 0) return kNotGiven;
    mount = status.stx_mnt_id;
    return 0;
}

// MountOf, where only "not given" and `allowed` may leave the mount unknown (false); any other
// failure fails the question.
bool KnownMountOf(const char* path, std::uint64_t& mount, int allowed = kNotGiven) {
    const int error = MountOf(path, mount);
    if (error == 0) return true;
    if (error == kNotGiven || error == allowed) return false;
    Fail(error, "the mount of " + Quoted(path));
}

// The mount that holds the program: the file mapped at its program headers (under valgrind and
// through the loader too), or, where only a privileged process may follow the mapping's link
// (CAP_SYS_ADMIN: EPERM), the kernel's record; false where the kernel does not say.
bool ProgramMount(std::uint64_t& mount) {
    char link[64];
    Identity ignored{};
    return (Listed(getauxval(AT_PHDR), link, ignored) && KnownMountOf(link, mount, EPERM)) ||
           KnownMountOf(kKernelRecord, mount);
}

struct Mount {
    std::uint64_t id;
    std::uint64_t parent;
    std::string point;
};

// The mounts /proc/self/mountinfo lists: those this process sees, from its root. Read with
// cancellation disabled, as the list of mappings is, and the list closed before it is enabled
// again, also where an allocation throws.
std::vector<Mount> ListedMounts() {
    struct Uncancellable {
        int state = 0;
        Uncancellable() { pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &state); }
        Uncancellable(const Uncancellable&) = delete;
        Uncancellable& operator=(const Uncancellable&) = delete;
        ~Uncancellable() { pthread_setcancelstate(state, nullptr); }
    } uncancellable;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> list(
        std::fopen("/proc/self/mountinfo", "re"), &std::fclose);
    if (list == nullptr) Fail(errno, "/proc/self/mountinfo");
    std::vector<Mount> mounts;
    Line line;
    while (getline(&line.text, &line.capacity, list.get()) > 0) {
        unsigned long long id = 0;
        unsigned long long parent = 0;
        Mount mount;
        if (std::sscanf(line.text, "%llu %llu", &id, &parent) == 2 &&
            MountPointOfLine(line.text, mount.point)) {
            mount.id = id;
            mount.parent = parent;
            mounts.push_back(std::move(mount));
        }
    }
    return mounts;
}

// Whether `point` is `path` or one of the folders on its way.
bool OnTheWay(const std::string& point, const std::string& path) {
    return point == "/" || path == point ||
           (path.compare(0, point.size(), point) == 0 && path[point.size()] == '/');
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
    // A folder that is not there is the caller's to report, as it resolves it.
    if (!ProgramMount(program)) return true;
    const int error = MountOf(folder.c_str(), there);
    if (error == kNotGiven || NamesNoFolder(error)) return true;
    if (error != 0) Fail(error, "the mount of " + Quoted(folder));
    return program == there;
}

// The record's text is the way through the mounts to the file, as the kernel walks it up from
// the file to this process's root (or, for a file outside that root, to the namespace's). A
// listed mount is one whose root this process's root reaches, so a file in it lies within that
// root too, and its text starts at the mount's listed point. Walked down again, that text leads
// to the same file unless another mount now lies over a folder on its way below that point, or
// over the point itself (mounted there after, on top).
const char* WhyTheWayIsUnchecked(const std::string& record) {
    std::uint64_t program = 0;
    if (!ProgramMount(program)) return "this kernel gives no mount IDs";
    const std::vector<Mount> mounts = ListedMounts();
    const Mount* own = nullptr;
    for (const Mount& mount : mounts) {
        if (mount.id == program) own = &mount;
    }
    // Not listed: detached, or outside this process's root (a chroot below the mount's root).
    if (own == nullptr || !OnTheWay(own->point, record)) {
        return "the program's mount is not on its way here (a mount detached, another root, a "
               "chroot)";
    }
    for (const Mount& mount : mounts) {
        const bool over = mount.point == own->point ? mount.parent == own->id
                                                    : mount.point.size() > own->point.size() &&
                                                          OnTheWay(mount.point, record);
        if (mount.id != own->id && over) return "another mount lies over its way here";
    }
    return nullptr;
}

}  // namespace platform
}  // namespace Core
}  // namespace Tavrin
