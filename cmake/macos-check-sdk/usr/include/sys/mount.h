/* Stand-in for the macOS SDK's <sys/mount.h>: only what this project calls, as statfs(2)
   documents it. */
#ifndef ZEL_MACOS_CHECK_SDK_SYS_MOUNT_H
#define ZEL_MACOS_CHECK_SDK_SYS_MOUNT_H

#include <stdint.h>
#include <sys/types.h>

#define MFSTYPENAMELEN 16
#define ZEL_MACOS_MAXPATHLEN 1024

typedef struct {
    int32_t val[2];
} zel_macos_fsid_t;

/* The file system a path lies on; f_fstypename names its type ("apfs", "devfs", "fdesc"...). */
struct statfs {
    uint32_t f_bsize;
    int32_t f_iosize;
    uint64_t f_blocks;
    uint64_t f_bfree;
    uint64_t f_bavail;
    uint64_t f_files;
    uint64_t f_ffree;
    zel_macos_fsid_t f_fsid;
    uid_t f_owner;
    uint32_t f_type;
    uint32_t f_flags;
    uint32_t f_fssubtype;
    char f_fstypename[MFSTYPENAMELEN];
    char f_mntonname[ZEL_MACOS_MAXPATHLEN];
    char f_mntfromname[ZEL_MACOS_MAXPATHLEN];
    uint32_t f_flags_ext;
    uint32_t f_reserved[7];
};

#ifdef __cplusplus
extern "C" {
#endif

/* Describes the file system that path lies on; 0, or -1 with errno set. */
int statfs(const char* path, struct statfs* buf);

#ifdef __cplusplus
}
#endif

#endif
