/* Stand-in for the macOS SDK's <libproc.h>: only what this project calls, as its documentation
   gives it. */
#ifndef ZEL_MACOS_CHECK_SDK_LIBPROC_H
#define ZEL_MACOS_CHECK_SDK_LIBPROC_H

#include <stdint.h>

/* The size of a buffer that holds any process's path: four times MAXPATHLEN. */
#define PROC_PIDPATHINFO_MAXSIZE (4 * 1024)

#ifdef __cplusplus
extern "C" {
#endif

/* Copies the path of the executable of process pid, as the kernel knows it, into buffer, NUL
   included, and returns its length; returns 0 (or less) on failure, with errno set. */
int proc_pidpath(int pid, void* buffer, uint32_t buffersize);

#ifdef __cplusplus
}
#endif

#endif
