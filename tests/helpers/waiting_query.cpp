// The platform query, as the kernel answers it, after a wait at a cancellation point: a thread
// asking for the first time can then be cancelled inside the library.
#include <limits.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <system_error>

#include "platform/ExecutablePath.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace {

#if defined(__SANITIZE_ADDRESS__)
// A cancellation unwinds without the throw at which the address sanitizer clears the marks of the
// frames that an unwinding leaves. Left marked, the first cleanup that runs above them, in the
// library, trips the sanitizer's own check of the stack ("CHECK failed: ...
// kCurrentStackFrameMagic"): they are cleared here, where the unwinding starts, as a throw would
// clear them.
void ClearStackMarks(void*) { __asan_handle_no_return(); }
#endif

// Waits at pthread_testcancel rather than in a sleep: the thread sanitizer's hold on a blocking
// call is never released when a cancellation unwinds out of one, and the thread's unlocks after it
// then go unseen, which it reports as races with whoever takes the lock next.
void WaitAtACancellationPoint() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::microseconds(500);
#if defined(__SANITIZE_ADDRESS__)
    pthread_cleanup_push(ClearStackMarks, nullptr);
#endif
    while (std::chrono::steady_clock::now() < end) pthread_testcancel();
#if defined(__SANITIZE_ADDRESS__)
    pthread_cleanup_pop(0);
#endif
}

}  // namespace

namespace Tavrin::Core::platform {
int GetExecutablePath(char* buffer, std::uint32_t* size, bool* canonical) {
    WaitAtACancellationPoint();
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length < 0) throw std::system_error(errno, std::generic_category(), "/proc/self/exe");
    path[length] = '\0';
    *canonical = true;
    return CopyPath(path, buffer, size);
}
}  // namespace Tavrin::Core::platform
