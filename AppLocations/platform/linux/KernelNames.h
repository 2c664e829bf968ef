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

// Whether /proc is the kernel's proc file system, so that its names (/proc/self/exe, the lists of
// mappings and mounts) are the kernel's: false where it is missing, or where it is anything else
// (a tmpfs mounted over it, a plain folder in a chroot, with links planted in it), and the
// process then has no /proc as far as the library is concerned. /proc itself is asked, not
// /proc/self: a planted "self" may lead into a real proc, to another process's folder.
bool HasProc();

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

// What the way to a folder passes: nothing but folders and links, or a link of /proc's that jumps
// (to a process's working folder, root or descriptor, as /proc/self/cwd or /proc/self/fd/3 do, in
// any mount of /proc). What such a link leads to changes with the process, and names no folder of
// the program's.
enum class Way { plain, throughAProcessesName };

// The way to `folder`, an absolute path, and where it is plain and the kernel names the folder it
// leads to at once, that canonical name in `resolved` (else empty, for the caller to resolve). A
// way that leads nowhere counts as plain: the caller's resolution says why. Asked only where
// /proc is the kernel's.
Way ResolveWithoutProcessNames(const std::string& folder, std::string& resolved);

}  // namespace platform
}  // namespace Core
}  // namespace Tavrin

#endif  // ZEL_APPLOCATIONS_PLATFORM_LINUX_KERNELNAMES_H
