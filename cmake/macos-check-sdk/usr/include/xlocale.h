/* Stand-in for macOS's <xlocale.h>: the functions with an explicit locale that libc++'s headers
   call on macOS, each the standard function with a locale_t added, as xlocale(3) describes. */
#ifndef ZEL_MACOS_CHECK_SDK_XLOCALE_H
#define ZEL_MACOS_CHECK_SDK_XLOCALE_H

#include <locale.h>
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

long long strtoll_l(const char*, char**, int, locale_t);
unsigned long long strtoull_l(const char*, char**, int, locale_t);
float strtof_l(const char*, char**, locale_t);
double strtod_l(const char*, char**, locale_t);
long double strtold_l(const char*, char**, locale_t);
int snprintf_l(char*, size_t, locale_t, const char*, ...);
int asprintf_l(char**, locale_t, const char*, ...);
int sscanf_l(const char*, locale_t, const char*, ...);

#ifdef __cplusplus
}
#endif

#endif
