// The platform query, as the kernel answers it, after a wait at a cancellation point: a thread
// asking for the first time can then be cancelled inside the library.
#include <limits.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

#include "platform/ExecutablePath.h"

namespace Tavrin::Core::platform {
int GetExecutablePath(char* buffer, std::uint32_t* size, bool* canonical) {
    const timespec wait{0, 500 * 1000};
    nanosleep(&wait, nullptr);
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length < 0) throw std::system_error(errno, std::generic_category(), "/proc/self/exe");
    path[length] = '\0';
    *canonical = true;
    return CopyPath(path, buffer, size);
}
}  // namespace Tavrin::Core::platform
