/* What libc++ takes from macOS's <ctype.h> for std::ctype_base: the mask type and one bit per
   class. The bits are this stand-in's own (0x80 is libc++'s), not Apple's values: an object
   that tests characters through std::ctype masks would test the wrong bits on a Mac. */
#include_next <ctype.h>

#ifndef ZEL_MACOS_CHECK_SDK_CTYPE_H
#define ZEL_MACOS_CHECK_SDK_CTYPE_H

typedef unsigned int __uint32_t;

#define _CTYPE_S 0x100L
#define _CTYPE_R 0x200L
#define _CTYPE_C 0x400L
#define _CTYPE_U 0x800L
#define _CTYPE_L 0x1000L
#define _CTYPE_A 0x2000L
#define _CTYPE_D 0x4000L
#define _CTYPE_P 0x8000L
#define _CTYPE_X 0x10000L
#define _CTYPE_B 0x20000L

#endif
