// Where a pending cancellation is acted on, once a step that held a descriptor has closed it:
// the path type's canonical form, and the executable-path query, which builds on it.
#ifndef ZEL_FILESYSTEM_INTERNAL_CANCELLATION_H
#define ZEL_FILESYSTEM_INTERNAL_CANCELLATION_H

#include <pthread.h>

#if defined(__SANITIZE_ADDRESS__)
#define ZEL_ADDRESS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZEL_ADDRESS_SANITIZED 1
#endif
#endif
#ifdef ZEL_ADDRESS_SANITIZED
#include <sanitizer/asan_interface.h>
#endif

namespace Tavrin {
namespace internal {

#ifdef ZEL_ADDRESS_SANITIZED
inline void ClearStackMarks(void*) { __asan_handle_no_return(); }
#endif

// The address sanitizer clears the marks of the frames that an unwinding leaves at a throw, which
// a cancellation's unwinding makes none of: left marked, they trip the sanitizer's own check in
// the first cleanup that runs above, so they are cleared as the unwinding starts here.
inline void ActOnCancellation() {
#ifdef ZEL_ADDRESS_SANITIZED
    pthread_cleanup_push(ClearStackMarks, nullptr);
    pthread_testcancel();
    pthread_cleanup_pop(0);
#else
    pthread_testcancel();
#endif
}

}  // namespace internal
}  // namespace Tavrin

#endif  // ZEL_FILESYSTEM_INTERNAL_CANCELLATION_H
