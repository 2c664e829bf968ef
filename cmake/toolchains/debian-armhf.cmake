# Debian's armhf: arm-linux-gnueabihf.
set(ZEL_DEBIAN_TRIPLET arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(ZEL_QEMU qemu-arm-static)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake")
