/* Stand-in for the macOS SDK's <mach-o/dyld.h>: only what this project calls, as dyld(3)
   documents it. */
#ifndef ZEL_MACOS_CHECK_SDK_MACH_O_DYLD_H
#define ZEL_MACOS_CHECK_SDK_MACH_O_DYLD_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Copies the path of the main executable into buf and returns 0 when it fits in *bufsize bytes;
   otherwise returns -1 and sets *bufsize to the size needed. */
int _NSGetExecutablePath(char* buf, uint32_t* bufsize);

#ifdef __cplusplus
}
#endif

#endif
