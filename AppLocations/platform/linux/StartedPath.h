// The path by which the program was started, and the working folder a relative one was taken
// against.
#ifndef ZEL_APPLOCATIONS_PLATFORM_LINUX_STARTEDPATH_H
#define ZEL_APPLOCATIONS_PLATFORM_LINUX_STARTEDPATH_H

#include <string>

namespace Tavrin {
namespace Core {
namespace platform {

// The path that execve() was given (AT_EXECFN), or "" where the kernel gives none.
const char* StartedPath();

// `path` made absolute against the folder the process started in, where it is relative; false
// with errno set where that folder is not known (it could not be named, or the library was
// loaded after the start).
bool Absolute(const char* path, std::string& absolute);

}  // namespace platform
}  // namespace Core
}  // namespace Tavrin

#endif  // ZEL_APPLOCATIONS_PLATFORM_LINUX_STARTEDPATH_H
