// A program whose path is longer than PATH_MAX, which the kernel cannot name.
#ifndef ZEL_APPLOCATIONS_PLATFORM_LINUX_LONGPATH_H
#define ZEL_APPLOCATIONS_PLATFORM_LINUX_LONGPATH_H

#include "platform/linux/Answer.h"

namespace Tavrin {
namespace Core {
namespace platform {

// The kernel names no path longer than PATH_MAX, so a program whose path is longer has no record
// to read. A folder that fits is still named: the started path, taken where the file it names
// in that folder is the running one, and neither a folder of /proc (through a link to
// /proc/self/fd) nor a link whose first step leads to a kernel's name: with no record to fall
// back on, the question fails there.
ExecutablePath LongerThanPathMax(const char* started);

}  // namespace platform
}  // namespace Core
}  // namespace Tavrin

#endif  // ZEL_APPLOCATIONS_PLATFORM_LINUX_LONGPATH_H
