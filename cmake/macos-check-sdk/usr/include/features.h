/* The C library's headers here are musl's, read after this folder. macOS's headers declare their
   BSD and POSIX extensions (issetugid, realpath, ...) unless a standard is asked for by name;
   musl does that only without -std=c++17's __STRICT_ANSI__, so it is told to. */
#ifndef _BSD_SOURCE
#define _BSD_SOURCE 1
#endif
#include_next <features.h>
