#include "platform/linux/KernelNames.h"

#include <fcntl.h>
#include <limits.h>
#include <linux/magic.h>
#include <linux/openat2.h>
#include <pthread.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string_view>
#include <utility>

#include "filesystem/internal/Cancellation.h"
#include "platform/linux/Answer.h"
#include "platform/linux/PathText.h"

namespace Tavrin {
namespace Core {
namespace platform {

namespace {

// Whether `folder`, whose entry lies on the device `device`, is a folder of /proc, wherever it is
// mounted (a second mount as /host/proc): its names are the kernel's whatever their text. A file
// system on a block device is none, and needs no asking. A look refused (a sandbox's EPERM, a
// folder this user may not search) cannot tell, and the question fails.
bool OnProc(const std::string& folder, dev_t device) {
    if (major(device) != 0) return false;
    struct statfs system {};
    if (statfs(folder.c_str(), &system) == 0) return system.f_type == PROC_SUPER_MAGIC;
    if (NamesNoFolder(errno) || errno == ENOSYS) return false;
    Fail(errno, "the file system of " + Quoted(folder));
}

// Whether the way to `rest` passes a process's name, where the kernel has no openat2(2): the way
// walked a component at a time, each link read and its target walked in its place, and a link that
// lies in a folder of /proc taken for one that jumps.
bool WalkPassesAProcessesName(std::string rest) {
    constexpr int kMostLinks = 40;  // where the kernel gives up (ELOOP)
    std::string walked;             // the way so far, with no link on it; "" is the root
    for (int links = 0; links <= kMostLinks;) {
        const std::size_t start = rest.find_first_not_of('/');
        if (start == std::string::npos) return false;
        std::size_t end = rest.find('/', start);
        if (end == std::string::npos) end = rest.size();
        const std::string name = rest.substr(start, end - start);
        rest.erase(0, end);
        if (name == ".") continue;
        if (name == "..") {
            walked.erase(walked.empty() ? 0 : walked.rfind('/'));
            continue;
        }
        std::string next = walked;
        next += '/';
        next += name;
        struct stat entry {};
        if (lstat(next.c_str(), &entry) != 0) return false;
        if (!S_ISLNK(entry.st_mode)) {
            walked = next;
            continue;
        }
        if (OnProc(walked.empty() ? "/" : walked, entry.st_dev)) return true;
        std::string target;
        if (!ReadLink(next.c_str(), target)) Fail(errno, "the link " + Quoted(next));
        if (target.compare(0, 1, "/") == 0) walked.clear();
        target += '/';
        rest.insert(0, target);
        ++links;
    }
    return false;
}

}  // namespace

bool HasProc() {
    struct statfs system {};
    if (statfs("/proc", &system) == 0) return system.f_type == PROC_SUPER_MAGIC;
    if (NamesNoFolder(errno)) return false;
    Fail(errno, "the file system of /proc");
}

bool IsKernelName(const std::string& path) {
    const auto is = [](const std::string& text) {
        if (text.compare(0, 1, "/") != 0) return false;
        const auto under = [&text](std::string_view folder) {
            return text.compare(0, folder.size(), folder) == 0 &&
                   (text.size() == folder.size() || text[folder.size()] == '/');
        };
        return under("/proc") || under("/dev/fd") || text == "/dev/stdin" ||
               text == "/dev/stdout" || text == "/dev/stderr";
    };
    return is(Lexical(path, false)) || is(Lexical(path, true));
}

bool TargetIsKernelName(const std::string& folder, std::string target) {
    const bool beside = target.find('/') == std::string::npos;
    if (target.compare(0, 1, "/") != 0) target = (folder == "/" ? "" : folder) + '/' + target;
    return IsKernelName(target) || (!beside && OnProc(FolderOf(target), makedev(0, 0)));
}

bool LeadsToKernelName(const std::string& path, const struct stat& entry) {
    if (IsKernelName(path)) return true;
    if (!S_ISLNK(entry.st_mode)) return false;
    const std::string folder = FolderOf(path);
    if (OnProc(folder, entry.st_dev)) return true;
    std::string target;
    if (!ReadLink(path.c_str(), target)) Fail(errno, "the link " + Quoted(path));
    return TargetIsKernelName(folder, std::move(target));
}

Way ResolveWithoutProcessNames(const std::string& folder, std::string& resolved) {
    resolved.clear();
    open_how how{};
    how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_NO_MAGICLINKS;
    char name[PATH_MAX];
    ssize_t size = -1;
    // Uncancellable, and allocating nothing, while the descriptor is open: a cancellation at
    // close(), or an exception, would leave it open. The walk is then one cancellation point, as
    // canonical_path's is.
    int state = 0;
    pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &state);
    const int fd =
        static_cast<int>(syscall(SYS_openat2, AT_FDCWD, folder.c_str(), &how, sizeof how));
    const int error = errno;
    if (fd >= 0) {
        char link[32];
        std::snprintf(link, sizeof link, "/proc/thread-self/fd/%d", fd);
        size = readlink(link, name, sizeof name);
        close(fd);
    }
    pthread_setcancelstate(state, nullptr);
    internal::ActOnCancellation();
    if (fd >= 0) {
        // A name too long to say, or an entry removed meanwhile, is left to the caller.
        const std::string_view text(name, size > 0 ? static_cast<std::size_t>(size) : 0);
        constexpr std::string_view kDeleted = " (deleted)";
        if (!text.empty() && text.size() < sizeof name && text[0] == '/' &&
            (text.size() < kDeleted.size() ||
             text.substr(text.size() - kDeleted.size()) != kDeleted)) {
            resolved.assign(text);
        }
        return Way::plain;
    }
    if (error == ELOOP) return Way::throughAProcessesName;
    // A kernel without openat2, or a filter that refuses it.
    if (error == ENOSYS || error == EPERM || error == EINVAL || error == E2BIG) {
        return WalkPassesAProcessesName(folder) ? Way::throughAProcessesName : Way::plain;
    }
    return Way::plain;
}

}  // namespace platform
}  // namespace Core
}  // namespace Tavrin
