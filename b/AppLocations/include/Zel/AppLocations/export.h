
/*
 * Marks which symbols a shared build of the library shows to its users; defining
 * ZEL_APPLOCATIONS_STATIC_DEFINE empties both visibility macros, since a static archive has no
 * such boundary.
 */
#ifndef ZEL_APPLOCATIONS_EXPORT_H
#define ZEL_APPLOCATIONS_EXPORT_H

#ifdef ZEL_APPLOCATIONS_STATIC_DEFINE
#  define ZEL_APPLOCATIONS_EXPORT
#  define ZEL_APPLOCATIONS_NO_EXPORT
#else
#  ifndef ZEL_APPLOCATIONS_EXPORT
#    ifdef ZelAppLocations_EXPORTS
        /* We are building this library */
#      define ZEL_APPLOCATIONS_EXPORT __attribute__((visibility("default")))
#    else
        /* We are using this library */
#      define ZEL_APPLOCATIONS_EXPORT __attribute__((visibility("default")))
#    endif
#  endif

#  ifndef ZEL_APPLOCATIONS_NO_EXPORT
/* Hidden symbols still link between the library's own object files, but not from outside the
   shared library. */
#    define ZEL_APPLOCATIONS_NO_EXPORT __attribute__((visibility("hidden")))
#  endif
#endif

#ifndef ZEL_APPLOCATIONS_DEPRECATED
/* Set outside the static branch, so static builds warn on use too. */
#  define ZEL_APPLOCATIONS_DEPRECATED __attribute__ ((__deprecated__))
#endif

#ifndef ZEL_APPLOCATIONS_DEPRECATED_EXPORT
/* In a static build this expands to the deprecation attribute alone. */
#  define ZEL_APPLOCATIONS_DEPRECATED_EXPORT ZEL_APPLOCATIONS_EXPORT ZEL_APPLOCATIONS_DEPRECATED
#endif

#ifndef ZEL_APPLOCATIONS_DEPRECATED_NO_EXPORT
#  define ZEL_APPLOCATIONS_DEPRECATED_NO_EXPORT ZEL_APPLOCATIONS_NO_EXPORT ZEL_APPLOCATIONS_DEPRECATED
#endif

#if 0 /* DEFINE_NO_DEPRECATED */
#  ifndef ZEL_APPLOCATIONS_NO_DEPRECATED
#    define ZEL_APPLOCATIONS_NO_DEPRECATED
#  endif
#endif

#endif /* ZEL_APPLOCATIONS_EXPORT_H */
