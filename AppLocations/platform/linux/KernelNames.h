// The names the kernel gives a descriptor or a process (/dev/fd/3, /proc/self/exe): what
// fexecve() and execveat() leave as the started path. Such a name is no folder of the
// application, and names something else once the number is reused.
#ifndef ZEL_APPLOCATIONS_PLATFORM_LINUX_KERNELNAMES_H
#define ZEL_APPLOCATIONS_PLATFORM_LINUX_KERNELNAMES_H

#include <sys/stat.h>

#include <string>

namespace Tavrin {
namespace Core {
namespace platform {

// Whether `path`'s text is a kernel's name (/dev/fd/3, /dev/fd/3/MacOS/X, /dev/stdin,
// /proc/self/fd/3, /proc/self/exe), read with and without its ".." taken lexically, so that
// "/dev/../dev/fd/3" is no way around.
bool IsKernelName(const std::string& path);

// Whether `target`, read from a link in `folder`, leads to a kernel's name. A bare name lies in
// the link's own folder, whose file system the caller asks about.
bool TargetIsKernelName(const std::string& folder, std::string target);

// Whether `path` is a kernel's name, or a link whose first step leads to one (/dev/stdin names
// /proc/self/fd/0): either way the name says which descriptor, not where the program lies.
// `entry` is its lstat(2).
bool LeadsToKernelName(const std::string& path, const struct stat& entry);

}  // namespace platform
}  // namespace Core
}  // namespace Tavrin

#endif  // ZEL_APPLOCATIONS_PLATFORM_LINUX_KERNELNAMES_H
