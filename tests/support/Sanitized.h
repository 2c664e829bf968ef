// Whether this build runs under a sanitizer, which valgrind cannot run; whether it is
// AddressSanitizer, which without /proc cannot find the main thread's stack and then takes the
// unwinding of a thrown exception for a use of the stack after its scope; and whether it is
// ThreadSanitizer, which follows a fork only through fork() itself.
#ifndef ZEL_TESTS_SUPPORT_SANITIZED_H
#define ZEL_TESTS_SUPPORT_SANITIZED_H

namespace zeltest {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitized = true;
#else
constexpr bool kAddressSanitized = false;
#endif
#else
constexpr bool kAddressSanitized = false;
#endif

#if defined(__SANITIZE_THREAD__)
constexpr bool kThreadSanitized = true;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr bool kThreadSanitized = true;
#else
constexpr bool kThreadSanitized = false;
#endif
#else
constexpr bool kThreadSanitized = false;
#endif

constexpr bool kSanitized = kAddressSanitized || kThreadSanitized;

}  // namespace zeltest

#endif  // ZEL_TESTS_SUPPORT_SANITIZED_H
