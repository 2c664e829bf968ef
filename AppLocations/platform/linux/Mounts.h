// The mounts that hold the program and its folders: statx(2)'s mount IDs, and where
// /proc/self/mountinfo says each is mounted.
#ifndef ZEL_APPLOCATIONS_PLATFORM_LINUX_MOUNTS_H
#define ZEL_APPLOCATIONS_PLATFORM_LINUX_MOUNTS_H

#include <string>

namespace Tavrin {
namespace Core {
namespace platform {

// The mount point in a line of /proc/self/mountinfo, with the octal escapes the kernel writes
// for a space, a tab, a newline and a backslash ("\\040") undone; false where the line has none.
bool MountPointOfLine(const char* line, std::string& point);

// Whether `folder` may be the one a removed program lay in: a file lies in its folder's mount.
// Where the kernel cannot say, nothing contradicts it.
bool MayHoldTheRemovedProgram(const std::string& folder);

// Why `record`, a path this user may not follow, cannot be taken as naming the program's folder:
// the program's mount must be mounted here, at a folder on the record's way or at the record
// itself (a file bind mount), with no other mount over its way below that point. Null where it
// can be taken.
const char* WhyTheWayIsUnchecked(const std::string& record);

}  // namespace platform
}  // namespace Core
}  // namespace Tavrin

#endif  // ZEL_APPLOCATIONS_PLATFORM_LINUX_MOUNTS_H
