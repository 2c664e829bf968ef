// The platform query, as the kernel answers it, after a wait at a cancellation point: a thread
// asking for the first time can then be cancelled inside the library.
#include <limits.h>
#include <pthread.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

#include "platform/ExecutablePath.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>

namespace {
// AddressSanitizer clears the poison of the frames that an exception leaves when it is thrown,
// but knows nothing of a cancellation: the first frame up with something to destroy asks it to
// then, from a stack still poisoned below by the frames left, and its own check of that stack
// fails ("CHECK failed: asan_thread.cpp"). Asked here, where the unwinding starts, the stack
// below is clean, as it is for a throw.
void StackLeft(void*) { __asan_handle_no_return(); }
}  // namespace
#endif

namespace Tavrin::Core::platform {
int GetExecutablePath(char* buffer, std::uint32_t* size, bool* canonical) {
    const timespec wait{0, 500 * 1000};
#if defined(__SANITIZE_ADDRESS__)
    pthread_cleanup_push(StackLeft, nullptr);
    nanosleep(&wait, nullptr);
    pthread_cleanup_pop(0);
#else
    nanosleep(&wait, nullptr);
#endif
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length < 0) throw std::system_error(errno, std::generic_category(), "/proc/self/exe");
    path[length] = '\0';
    *canonical = true;
    return CopyPath(path, buffer, size);
}
}  // namespace Tavrin::Core::platform
