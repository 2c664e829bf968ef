// Whether this build runs under a sanitizer, which valgrind cannot run.
#ifndef ZEL_TESTS_SUPPORT_SANITIZED_H
#define ZEL_TESTS_SUPPORT_SANITIZED_H

namespace zeltest {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

}  // namespace zeltest

#endif  // ZEL_TESTS_SUPPORT_SANITIZED_H
