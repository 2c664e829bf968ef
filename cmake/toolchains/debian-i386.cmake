# Debian's i386: i686-linux-gnu.
# Runs natively on an x86_64 kernel.
set(ZEL_DEBIAN_TRIPLET i686-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR i686)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake")
