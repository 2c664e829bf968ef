# Debian's s390x: s390x-linux-gnu.
set(ZEL_DEBIAN_TRIPLET s390x-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(ZEL_QEMU qemu-s390x-static)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake")
