# Builds for macOS 10.15 on x86_64 from Debian, to check the macOS configuration: clang 14 for
# the target, ld64.lld, libc++'s headers, and the stand-in SDK beside this folder (musl's headers
# for the C library, text stubs of libSystem and libc++ to link against). What it builds is for
# reading back, not for running: a real build uses Apple's SDK on a Mac.
set(CMAKE_SYSTEM_NAME Darwin)
set(CMAKE_SYSTEM_VERSION 19.0.0)  # macOS 10.15's kernel
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_OSX_ARCHITECTURES x86_64)
set(CMAKE_OSX_DEPLOYMENT_TARGET 10.15)
set(CMAKE_OSX_SYSROOT "${CMAKE_CURRENT_LIST_DIR}/../macos-check-sdk")

set(CMAKE_CXX_COMPILER clang++-14 -stdlib=libc++)
set(CMAKE_CXX_COMPILER_TARGET x86_64-apple-macos10.15)
find_program(ZEL_LD64_LLD NAMES ld64.lld-14 ld64.lld REQUIRED)
# clang 14 hands a linker older than ld64 520 -macosx_version_min, which ld64.lld refuses; from 520
# on it hands -platform_version, the minimum OS and the SDK's version, as Xcode's clang does.
set(zel_link "--ld-path=${ZEL_LD64_LLD} -mlinker-version=520")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${zel_link}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${zel_link}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${zel_link}")
find_program(CMAKE_INSTALL_NAME_TOOL
    NAMES llvm-install-name-tool-14 llvm-install-name-tool REQUIRED)
find_program(CMAKE_NM NAMES llvm-nm-14 llvm-nm REQUIRED)
find_program(CMAKE_AR NAMES llvm-ar-14 llvm-ar REQUIRED)
find_program(CMAKE_RANLIB NAMES llvm-ranlib-14 llvm-ranlib REQUIRED)
find_program(CMAKE_STRIP NAMES llvm-strip-14 llvm-strip REQUIRED)

# What CMake's Darwin platform files set on a Mac, read after them.
set(CMAKE_USER_MAKE_RULES_OVERRIDE "${CMAKE_CURRENT_LIST_DIR}/macos-check-rules.cmake")

# The SDK's folder first, then libc++'s headers ahead of the C library's, as on a Mac.
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES
    /usr/lib/llvm-14/include/c++/v1
    "${CMAKE_OSX_SYSROOT}/usr/include"
    /usr/include/x86_64-linux-musl)

# Nothing of this machine's own is found for the target.
set(CMAKE_FIND_ROOT_PATH "${CMAKE_OSX_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
