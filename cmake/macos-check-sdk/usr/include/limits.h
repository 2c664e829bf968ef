/* macOS's PATH_MAX is 1024 bytes (musl's, 4096): buffers sized by it are sized as on a Mac. */
#include_next <limits.h>
#undef PATH_MAX
#define PATH_MAX 1024
