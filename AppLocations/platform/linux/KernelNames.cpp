#include "platform/linux/KernelNames.h"

#include <linux/magic.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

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

}  // namespace platform
}  // namespace Core
}  // namespace Tavrin
