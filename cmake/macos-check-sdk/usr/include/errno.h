/* musl's error numbers, with macOS's errno: the value behind libSystem's __error(), as errno(3)
   has it thread-local (musl's __errno_location has no counterpart on a Mac). The numbers
   themselves are musl's, not macOS's. */
#include_next <errno.h>

#ifndef ZEL_MACOS_CHECK_SDK_ERRNO_H
#define ZEL_MACOS_CHECK_SDK_ERRNO_H

#ifdef __cplusplus
extern "C" {
#endif
int* __error(void);
#ifdef __cplusplus
}
#endif

#undef errno
#define errno (*__error())

#endif
