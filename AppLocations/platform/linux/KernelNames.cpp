#include "platform/linux/KernelNames.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <linux/openat2.h>
#include <pthread.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <utility>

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

// WayPassesAProcessesName where the kernel has no openat2(2): the way walked a component at a
// time, each link read and its target walked in its place, and a link that lies in a folder of
// /proc taken for one that jumps.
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
        const std::string next = walked + '/' + name;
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
        rest = target + '/' + rest;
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

bool WayPassesAProcessesName(const std::string& folder) {
    open_how how{};
    how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_NO_MAGICLINKS;
    // Uncancellable: a cancellation at close() would leave the descriptor open.
    int state = 0;
    pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &state);
    const int fd =
        static_cast<int>(syscall(SYS_openat2, AT_FDCWD, folder.c_str(), &how, sizeof how));
    const int error = errno;
    if (fd >= 0) close(fd);
    pthread_setcancelstate(state, nullptr);
    if (fd >= 0) return false;
    if (error == ELOOP) return true;
    // A kernel without openat2, or a filter that refuses it.
    if (error == ENOSYS || error == EPERM || error == EINVAL || error == E2BIG) {
        return WalkPassesAProcessesName(folder);
    }
    return false;
}

}  // namespace platform
}  // namespace Core
}  // namespace Tavrin
