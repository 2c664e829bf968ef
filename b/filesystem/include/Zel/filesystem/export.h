
/*
 * Sets which names the library's shared object shows to other modules: nothing is marked in a
 * static build, otherwise exported names get default visibility and the rest can be hidden.
 * Outside the static case, a macro the build has already defined keeps its value.
 */
#ifndef ZEL_FILESYSTEM_EXPORT_H
#define ZEL_FILESYSTEM_EXPORT_H

#ifdef ZEL_FILESYSTEM_STATIC_DEFINE
#  define ZEL_FILESYSTEM_EXPORT
#  define ZEL_FILESYSTEM_NO_EXPORT
#else
#  ifndef ZEL_FILESYSTEM_EXPORT
#    ifdef ZelFilesystem_EXPORTS
        /* We are building this library */
#      define ZEL_FILESYSTEM_EXPORT __attribute__((visibility("default")))
#    else
        /* We are using this library */
#      define ZEL_FILESYSTEM_EXPORT __attribute__((visibility("default")))
#    endif
#  endif

#  ifndef ZEL_FILESYSTEM_NO_EXPORT
#    define ZEL_FILESYSTEM_NO_EXPORT __attribute__((visibility("hidden")))
#  endif
#endif

#ifndef ZEL_FILESYSTEM_DEPRECATED
#  define ZEL_FILESYSTEM_DEPRECATED __attribute__ ((__deprecated__))
#endif

#ifndef ZEL_FILESYSTEM_DEPRECATED_EXPORT
/* Expanded where it is used, so a static build is left with the deprecation attribute alone. */
#  define ZEL_FILESYSTEM_DEPRECATED_EXPORT ZEL_FILESYSTEM_EXPORT ZEL_FILESYSTEM_DEPRECATED
#endif

#ifndef ZEL_FILESYSTEM_DEPRECATED_NO_EXPORT
#  define ZEL_FILESYSTEM_DEPRECATED_NO_EXPORT ZEL_FILESYSTEM_NO_EXPORT ZEL_FILESYSTEM_DEPRECATED
#endif

#if 0 /* DEFINE_NO_DEPRECATED */
#  ifndef ZEL_FILESYSTEM_NO_DEPRECATED
#    define ZEL_FILESYSTEM_NO_DEPRECATED
#  endif
#endif

#endif /* ZEL_FILESYSTEM_EXPORT_H */
