#include "platform/linux/KernelNames.h"

#include <linux/magic.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

#include <string_view>
#include <utility>

#include "platform/linux/PathText.h"

namespace Tavrin {
namespace Core {
namespace platform {

namespace {

// Whether `folder`, whose entry lies on the device `device`, is a folder of /proc, wherever it is
// mounted (a second mount as /host/proc): its names are the kernel's whatever their text. A file
// system on a block device is none, and needs no asking.
bool OnProc(const std::string& folder, dev_t device) {
    struct statfs system {};
    return major(device) == 0 && statfs(folder.c_str(), &system) == 0 &&
           system.f_type == PROC_SUPER_MAGIC;
}

}  // namespace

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
    return ReadLink(path.c_str(), target) && TargetIsKernelName(folder, std::move(target));
}

}  // namespace platform
}  // namespace Core
}  // namespace Tavrin
